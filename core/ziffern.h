// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The first step of every display text: a binary value brought to 18
// significant decimal digits, exactly, for every finite extended value.

#include <cstdint>

namespace kessomat {

constexpr int SignifikanteStellen = 18;

// Ziffern * 10^Exponent, with Ziffern in [10^17, 10^18).
struct Dezimalwert {
    std::uint64_t Ziffern = 0;
    int Exponent = 0;

    friend bool operator==(const Dezimalwert &, const Dezimalwert &) = default;
};

// mantisse * 2^exponent (mantisse > 0) rounded to 18 significant digits,
// to nearest, ties to even. Made for the exponents of the extended format
// (-16445 to 16320); the time it takes hardly depends on the magnitude.
Dezimalwert SignifikanteZiffern(std::uint64_t mantisse, int exponent);

} // namespace kessomat
