// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Positive reals held between two 128-bit binary bounds. The decimal digits
// of a huge or tiny value need the power of ten that scales it; computed with
// every rounding directed outward, the true value is known to lie between the
// bounds, so a digit decided from them is certain.

#include <cstdint>

namespace kessomat {

__extension__ using U128 = unsigned __int128;

// Mantisse * 2^Exponent, the mantissa with its top bit set.
struct Schranke {
    U128 Mantisse = 0;
    int Exponent = 0;
};

// Unten <= x <= Oben.
struct Einschluss {
    Schranke Unten;
    Schranke Oben;
};

// The exact value wert * 2^exponent (wert > 0) as an enclosure of no width.
Einschluss Punkteinschluss(std::uint64_t wert, int exponent);

// Encloses the product of the enclosed values.
Einschluss Mal(const Einschluss &a, const Einschluss &b);

// Encloses 5^j, for negative j as well. The bounds are exact for 0 <= j <= 27
// and lie within about 2^-118 of each other, relatively, for |j| up to 5000.
Einschluss FuenferPotenz(int j);

// The bounds as fixed-point numbers with 64 fraction bits: the lower one
// rounded down, the upper one up, both saturating at the largest U128.
struct Festkomma {
    U128 Unten = 0;
    U128 Oben = 0;
};
Festkomma AlsFestkomma(const Einschluss &x);

} // namespace kessomat
