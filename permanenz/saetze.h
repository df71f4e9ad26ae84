// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Every concrete bet of the single-zero table, grouped by the chance it
// belongs to, in the order of the chance list.

#include <cstdint>
#include <string>
#include <vector>

namespace kessomat::permanenz {

struct Satz {
    int Chance;          // index into the chance list
    std::string Name;    // the bet's usual German name, UTF-8
    std::uint64_t Zahlen;  // bit z set: the bet wins when z falls

    bool Trifft(int zahl) const { return (Zahlen >> zahl) & 1u; }
};

// All 159 bets: the six simple chances, dozens and columns, transversales
// simples, carrés, transversales pleines, chevals, numbers, and the three
// series.
const std::vector<Satz> &Saetze();

// The numbers of a bet, ascending, separated by one space.
std::string ZahlenText(std::uint64_t zahlen);

} // namespace kessomat::permanenz
