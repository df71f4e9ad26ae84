// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The wheel's verdict: one answer to "is this wheel fair?", chosen by no
// bet in advance. Each test of KesselTests() has its p-value that holds at
// any look (permanenz/jederzeit.h); Holm's weighted adjustment over all of
// them (the test with the least p / w first, each multiplied by the weight
// still in play over its own) keeps the chance that a fair wheel is ever
// called unfair below the level, however often one looks. The verdict is
// the least adjusted value, min(1, min p_i / w_i); the tests whose adjusted
// value is below 5 % are what stands out.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/darstellung.h"
#include "permanenz/jederzeitgenau.h"
#include "permanenz/kessel.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenz {

// Below this an adjusted value stands out.
inline constexpr double Niveau = 0.05;

// A row of the verdict: the verdict itself (Test null) or one test.
struct Urteilszeile {
    const permanenz::Test *Test = nullptr;
    std::uint64_t Coups = 0;
    std::uint64_t Treffer = 0;
    double PWert = 1;        // the test's own, at any look
    double PWertKessel = 1;  // adjusted over every test of the wheel
    std::string Befund;      // "auffällig", or for the verdict what stands out
    // PWert and PWertKessel as the columns print them, every digit right.
    Jederzeitwert Ziffern, ZiffernKessel;
    // A standout explained by another (permanenz/ursachen.h): that one's
    // index in Zeilen; 0 for a cause of its own or no standout.
    std::size_t Ursache = 0;
};

struct Kesselurteil {
    double PWert = 1;
    Jederzeitwert Ziffern;  // PWert as printed, every digit right
    // The verdict first, then every test in the order of KesselTests().
    std::vector<Urteilszeile> Zeilen;
    // Indices into Zeilen of the tests that stand out, the least adjusted
    // value first.
    std::vector<std::size_t> Auffaellig;
    // Indices into Zeilen of all tests, the least adjusted value first.
    std::vector<std::size_t> Rangfolge;
    // Indices into Zeilen of the standouts that are causes of their own,
    // in the order of Auffaellig (permanenz/ursachen.h).
    std::vector<std::size_t> Ursachen;
};

Kesselurteil Urteile(const Strichliste &liste);

// The columns of the verdict's rows.
std::span<const Spalte<Urteilszeile>> Urteilsspalten();

// The verdict in two sentences, for the player at the table: what stands
// out after so many spins (or that nothing does), with the verdict's value;
// and what these spins can find, as the least factor of a number and of a
// simple chance found with 80 %.
std::string Urteilssatz(const Kesselurteil &urteil, std::uint64_t coups, const Darstellung &darstellung);

// What stands out most, at most `hoechstens` tests, the least adjusted
// value first, one place for each cause (a standout explained by another is
// listed under it, not in a place of its own): name, numbers, hits against expected, Ecart, the exact
// p-value, the bets' anytime Holm value (empty for a sector or all
// pockets) and the verdict's adjusted value, as the tool writes them.
struct Auffaelligkeit {
    std::string Name, Zahlen, Treffer, Erwartet, Ecart, PWert, PWertJederzeitHolm, PWertKessel;
    bool Auffaellig = false;  // its adjusted value is below 5 %
    // The standouts it explains, each with how: "Cheval 17-18 (enthält
    // Zahl 17)".
    std::vector<std::string> Erklaert;
};
std::vector<Auffaelligkeit> Auffaelligste(const Kesselurteil &urteil, const std::vector<Zeile> &zeilen,
                                          std::size_t hoechstens, const Darstellung &darstellung);

} // namespace kessomat::permanenz
