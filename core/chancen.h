// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kessomat {

// Pockets of the single-zero wheel: the divisor of every probability.
inline constexpr int Taschen = 37;

// The most coups the calculator counts: it takes their number in 32 bits.
inline constexpr std::int32_t GroessteAnzahlCoups = 2147483647;

struct Chance {
    std::string_view Name;  // the text of the chance list, UTF-8
    std::uint8_t Felder;    // pockets the chance covers
};

// The one table of the chances, in the order of the chance list.
inline constexpr std::array<Chance, 10> Chancen{{
    {"Einf. Chance", 18},
    {"Kol./Dutzend", 12},
    {"Transv. simple", 6},
    {"Carr\u00e9", 4},
    {"Transv. pleine", 3},
    {"Cheval", 2},
    {"Zahl", 1},
    {"Gro\u00dfe Serie", 17},
    {"Kleine Serie", 12},
    {"Orphelins", 8},
}};

inline constexpr int AnzahlChancen = static_cast<int>(Chancen.size());

// Pockets per chance index, read-only.
inline constexpr std::array<std::uint8_t, Chancen.size()> ChanceFelder = [] {
    std::array<std::uint8_t, Chancen.size()> felder{};
    for (std::size_t i = 0; i < Chancen.size(); ++i)
        felder[i] = Chancen[i].Felder;
    return felder;
}();

} // namespace kessomat
