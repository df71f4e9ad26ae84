// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of the delta bands for any type of the x87 extended format.
// The calculator instantiates it once for its Extended type; the tests also
// instantiate it for the software type to prove that both give the same bits.

#include <cmath>
#include <cstdint>

#include "core/chancen.h"

namespace kessomat::rechnung {

// E = n*k / 37. The product is exact in 64 bits, the quotient is rounded to
// the extended format and then once more to a double: the value the window
// keeps and shows.
template <class X>
double Erwartung(int index, std::int32_t n)
{
    const std::int64_t treffer = std::int64_t{n} * ChanceFelder[static_cast<std::size_t>(index)];
    const X e = X(treffer) / X(Taschen);
    return static_cast<double>(e);
}

// Variance n*p*(1-p), p = k/37, in exactly this order of steps:
// k/37, times (37-k), over 37, times n. Negative for a negative count.
template <class X>
X Varianz(int index, std::int32_t n)
{
    const int k = ChanceFelder[static_cast<std::size_t>(index)];
    X q = X(k) / X(Taschen);
    q = q * X(Taschen - k);
    q = q / X(Taschen);
    return X(n) * q;
}

// Square root of a non-negative variance, rounded once more to a double.
template <class X>
double Wurzel(const X &varianz)
{
    using std::sqrt;
    return static_cast<double>(X(sqrt(varianz)));
}

// One band from the stored doubles: d = f*sigma, lower E - d, upper E + d,
// each in extended precision.
template <class X>
struct Band {
    X Unten;       // E - d, may be below zero
    X Oben;        // E + d
    X Abweichung;  // d = faktor * delta
};

template <class X>
Band<X> Bereich(double erwartung, double delta, int faktor)
{
    const X d = X(faktor) * X(delta);
    return {X(erwartung) - d, X(erwartung) + d, d};
}

} // namespace kessomat::rechnung
