// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Exact probabilities of the number of hits X of n coups, binomial with
// p = k/37, through Boost.Math's incomplete beta function: no sums over
// outcomes, accurate far beyond ten digits for every count.

#include <cstdint>

namespace kessomat::statistik {

// P(von <= X <= bis); 0 when bis < von.
double Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis);

// P(X = 0).
double KeinTreffer(std::int64_t n, int felder);

// The exact two-sided p-value of h hits: the sum of P(X = x) over every x
// with P(X = x) <= P(X = h) * (1 + 1e-7), as common statistics packages
// define it.
double PWert(std::int64_t n, int felder, std::int64_t h);

} // namespace kessomat::statistik
