// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A permanence held against the delta bands of every bet: one row per bet,
// as numbers. The columns (permanenz/spalten.h) make texts of them.

#include <cstdint>
#include <vector>

#include "core/delta.h"
#include "permanenz/jederzeitgenau.h"
#include "permanenz/saetze.h"
#include "permanenz/strichliste.h"
#include "permanenz/wahrscheinlichkeit.h"

namespace kessomat::permanenz {

// Where the hits lie: within the 1-delta band, within the 3-delta band, or
// outside both.
enum class Lage { Bereich1, Bereich3, Ausserhalb };

struct Zeile {
    const permanenz::Satz *Satz = nullptr;
    std::int32_t Coups = 0;
    std::uint64_t Treffer = 0;
    // The calculator's values for the bet's chance over the coups; its Texte
    // stay empty, the columns form them with their own separator.
    kessomat::Rechnung Rechnung;
    double Ecart = 0;  // (Treffer - Erwartung) / Delta, as computed
    // The exact two-sided p-value, and the same after Holm's adjustment over
    // all rows.
    statistik::Wahrscheinlichkeit PWert = statistik::Wahrscheinlichkeit::Sicher();
    statistik::Wahrscheinlichkeit PWertHolm = statistik::Wahrscheinlichkeit::Sicher();
    permanenz::Lage Lage = Lage::Bereich1;
    std::uint64_t Ausbleiben = 0;  // coups since the bet last hit
    // The p-value that holds however often one looks (permanenz/jederzeit.h):
    // the least over every spin so far, and the same after Holm's
    // adjustment over all rows.
    double PWertJederzeit = 1;
    double PWertJederzeitHolm = 1;
    // The same two as the columns print them, every digit right.
    Jederzeitwert JederzeitZiffern, JederzeitHolmZiffern;
};

// A row for every bet of the chosen chances (indices into the chance list),
// in the order of the chance list, with Holm's adjustment over all of them.
// The permanence holds at least one coup.
std::vector<Zeile> Auswerten(const Strichliste &liste, const std::vector<int> &chancen);

// The order of --sort ecart and of the picture: the larger absolute Ecart
// first.
bool GroessererEcart(const Zeile &a, const Zeile &b);

// Rows in that order; rows of equal distance keep theirs.
void OrdneNachEcart(std::vector<Zeile> &zeilen);

} // namespace kessomat::permanenz
