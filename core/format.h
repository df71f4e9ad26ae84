// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace kessomat {

// A finite binary value, sign and magnitude: (-1)^Negativ * Mantisse * 2^Exponent.
// Every extended value, native or software, is brought into this form before
// it is written as decimal text, so both give the very same digits.
struct BinaerWert {
    bool Negativ = false;
    std::uint64_t Mantisse = 0;
    int Exponent = 0;
};

// The separator the caller hands in is the user's setting; only a single
// well-formed UTF-8 character is used as it is, anything else gives ".".
std::string Dezimaltrenner(std::string_view einstellung);

// Text of a value by the pattern "0.00": at least one integer digit, exactly
// two decimals, no grouping, "-" only when something non-zero remains. The
// magnitude is first brought to 18 significant digits (ties to even), then
// cut after the second decimal and raised by one unit when the first digit
// cut is 5 or more. Infinite and NaN values, which the calculator never
// forms, read "INF", "-INF" and "NAN".
std::string FormatWert(Extended x, std::string_view trenner);
std::string FormatBinaer(const BinaerWert &wert, std::string_view trenner);

template <class X>
BinaerWert Zerlege(const X &x)
{
    using std::frexp;
    using std::ldexp;
    BinaerWert w;
    if (x == 0)
        return w;
    int exponent = 0;
    X bruch = frexp(x, &exponent);  // |bruch| in [0.5, 1)
    w.Negativ = bruch < 0;
    if (w.Negativ)
        bruch = -bruch;
    // 64 bits hold every mantissa of the format exactly.
    w.Mantisse = static_cast<std::uint64_t>(ldexp(bruch, 64));
    w.Exponent = exponent - 64;
    return w;
}

} // namespace kessomat
