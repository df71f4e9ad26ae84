// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The croupier's throw. A croupier who spins the ball the same way each
// time lands it about as many pockets on from where it last fell: such a
// wheel gives every pocket equally often, and only the distances show it.
//
// The throw length of a spin is the distance on the wheel from the pocket
// before it to its own, counted clockwise (Kesselfolge's order): 0 to 36.
// The first spin of a permanence, and the first after a change of croupier
// (Croupierwechsel), has none. Two streams of lengths are tested:
//
// - one way round (Strom::Einweg): the lengths L as they are. A croupier
//   who always throws S pockets counter-clockwise gives L = 37 - S, so a
//   test of the arc of lengths A covers "A clockwise or 37 - A
//   counter-clockwise";
// - alternating (Strom::Wechsel): live tables change the ball's direction
//   every spin. The k-th throw of a chain (k = 0, 1, ... from the first
//   spin that has a length) counts L for even k and (37 - L) mod 37 for odd
//   k. A croupier who throws S pockets with alternating direction gives S
//   in every spin when the chain's first throw went clockwise, and 37 - S
//   in every spin when it went the other way: one test of the arc A covers
//   both phases, "A in one phase or 37 - A in the other".
//
// So an arc and its mirror (37 - each length) are one test and one
// finding. One way round, "12-18 clockwise" and "19-25 counter-clockwise"
// are one croupier: the test is named by the one of the two whose middle is
// the shorter throw (at most 18.5 pockets), with its direction, the other
// given beside it. Alternating, the test of the arc 12-18 is "12-18 when
// the chain's first throw went clockwise, 19-25 when it went the other
// way", and the arc 19-25 the same with the directions swapped: two tests,
// named in the Test column by the arc counted; in a player's words both
// are "Wurfweite 12–18 oder 19–25 Fächer, im Wechsel", the arc with the
// shorter middle first, since the spins do not tell the first throw's
// direction. An arc that is its own mirror (its middle at 0 or at 18.5) is
// named by itself.
//
// On a fair wheel with independent spins each throw length is equally
// likely, 1/37, whatever came before (the pocket after is, and the pocket
// before is given): both streams are sequences of uniform values in the
// sense the pockets are, and the evidence of permanenz/jederzeit.h holds
// for them unchanged, at any look. The tests on each stream: all 37
// lengths together (the Dirichlet mixture of the pockets), each single
// length and each arc of 2 to 18 neighbouring lengths (wrapping from 36 to
// 0), all upwards: a croupier's signature is a hot throw, and a cold arc
// of 19 lengths or more is a hot arc's complement. A cold single length or
// cold short arc is seen only by the all-lengths test.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chancen.h"
#include "permanenz/kessel.h"

namespace kessomat::permanenz {

// The throw's share of the verdict, split evenly between the two streams;
// within a stream most goes to the arcs, where a croupier's spread of a few
// pockets shows (measured with bench/jederzeit: an arc of seven lengths at
// 1.3 times its rate is found in 80 % of sessions well before 2 500
// throws, while a biased pocket and sector lose few spins).
inline constexpr double WurfAnteil = 0.15;
inline constexpr double WurfAnteilAlleWeiten = 0.005;  // each stream
inline constexpr double WurfAnteilWeiten = 0.02;       // each stream, the 37 single lengths
inline constexpr double WurfAnteilBoegen = 0.05;       // each stream, the 629 arcs

// In a permanence file a change of croupier is this word, on its own
// between numbers.
inline constexpr std::string_view Croupierwechsel = "W";

// Each pocket's place in Kesselfolge.
inline constexpr std::array<int, Taschen> Plaetze = [] {
    std::array<int, Taschen> p{};
    for (int i = 0; i < Taschen; ++i)
        p[static_cast<std::size_t>(Kesselfolge[static_cast<std::size_t>(i)])] = i;
    return p;
}();

// The clockwise distance in pockets from `von` to `nach` (pockets 0-36);
// inline, as the evidence takes one at every spin.
inline int Wurfweite(int von, int nach)
{
    const int weite = Plaetze[static_cast<std::size_t>(nach)] - Plaetze[static_cast<std::size_t>(von)];
    return weite < 0 ? weite + Taschen : weite;
}

// A length mirrored: counted the other way round.
inline int Gespiegelt(int weite)
{
    return (Taschen - weite) % Taschen;
}

// Appends the throw tests to KesselTests(): for each stream all lengths
// together, the 37 single lengths, then the arcs by length and first length.
void WurftestsAnhaengen(std::vector<Test> &tests);

// A throw test's lengths and direction, as the verdict's Zahlen column
// writes them: "12-18 im Uhrzeigersinn oder 19-25 gegen ihn", "12-18 im
// Wechsel ab einem Wurf im Uhrzeigersinn, 19-25 ab einem gegen ihn".
std::string WeitenText(const Test &test);

// A throw test in a player's words: "Wurfweite 12–18 Fächer im
// Uhrzeigersinn", "Wurfweite 12–18 oder 19–25 Fächer, im Wechsel".
std::string Wurfname(const Test &test);

// The first length and the number of lengths of a throw test's named arc
// (the one of it and its mirror that the names use).
struct Weitenbogen {
    int Anfang = 0;
    int Laenge = 1;
    bool Gespiegelt = false;  // the mirror of the arc the test counts
};
Weitenbogen GenannterBogen(const Test &test);

} // namespace kessomat::permanenz
