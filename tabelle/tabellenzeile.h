// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The rows of the table mode (--coups): a chance and a count, the
// calculator's values and the exact probabilities behind its bands.

#include <cstdint>
#include <optional>
#include <span>

#include "core/delta.h"
#include "permanenz/darstellung.h"
#include "permanenz/wahrscheinlichkeit.h"

namespace kessomat::tabelle {

struct Tabellenzeile {
    int Chance = 0;  // index into the chance list
    std::int32_t Coups = 0;
    // The calculator's values; its Texte stay empty, the columns form them.
    kessomat::Rechnung Rechnung;
    statistik::Wahrscheinlichkeit Abdeckung1;   // P(the hits lie within the 1-delta band)
    statistik::Wahrscheinlichkeit Abdeckung3;   // the same for the 3-delta band
    statistik::Wahrscheinlichkeit KeinTreffer;  // P(no hit at all)
    std::optional<std::int64_t> Beobachtet;     // hits observed (--observed)
    // Their exact two-sided p-value.
    statistik::Wahrscheinlichkeit PWert = statistik::Wahrscheinlichkeit::Sicher();
};

Tabellenzeile BildeTabellenzeile(int chance, std::int32_t coups, std::optional<std::int64_t> beobachtet);

// The columns in their order; those of the observed hits only with them.
std::span<const permanenz::Spalte<Tabellenzeile>> Tabellenspalten(bool mitBeobachtet);

} // namespace kessomat::tabelle
