// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Probabilities of the number of hits X of n coups, binomial with p = k/37,
// through Boost.Math's incomplete beta function: no sums over outcomes, fast
// for every count, and each with bounds that hold it. The bounds are what
// the columns need: they say whether a double already decides the digits
// asked for (permanenz/wahrscheinlichkeit.h takes it from there).

#include <cstdint>

namespace kessomat::statistik {

// P(von <= X <= bis); 0 when bis < von.
double Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis);

// P(X = 0).
double KeinTreffer(std::int64_t n, int felder);

// The exact two-sided p-value of h hits, as common statistics packages
// define it: for h below the mean n k / 37, P(X <= h) plus the sum of
// P(X = x) over every x above the mean with P(X = x) <= P(X = h) (1 + 1e-7);
// above the mean the same mirrored; 1 for exactly the mean.
double PWert(std::int64_t n, int felder, std::int64_t h);

// A probability as computed in double, and an interval that holds it.
struct Schranken {
    double Wert = 0;
    double Unten = 0;
    double Oben = 1;
};

// The same as intervals: the double computed and its error bound.
Schranken AbdeckungSchranken(std::int64_t n, int felder, std::int64_t von, std::int64_t bis);
Schranken PWertSchranken(std::int64_t n, int felder, std::int64_t h);

// The bound on the relative error of every probability and every single
// outcome's probability Boost gives in double for n coups, beyond values too
// small to matter (below 1e-150); and in long double.
double Fehlerschranke(std::int64_t n);
double FehlerschrankeGenau(std::int64_t n);

// Whether, for n coups, a value whose text the double's bounds leave open is
// worth computing again in long double before exact arithmetic: above a
// million coups, where the double's bound grows wide.
bool FeinerRechnen(std::int64_t n);
// The same as AbdeckungSchranken and PWertSchranken in long double, with
// the narrower bound; in the page about 40 times slower (software).
Schranken AbdeckungSchrankenFein(std::int64_t n, int felder, std::int64_t von, std::int64_t bis);
Schranken PWertSchrankenFein(std::int64_t n, int felder, std::int64_t h);

} // namespace kessomat::statistik
