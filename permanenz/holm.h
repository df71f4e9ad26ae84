// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace kessomat::permanenz {

// Holm's step-down adjustment over all p-values given, in their order: the
// i-th smallest of m is multiplied by m - i + 1 (at most 1), and none is
// adjusted below a smaller p-value's adjustment. Among 159 bets one p-value
// of 1 % is to be expected by chance alone; the adjusted value is what a
// player may still trust after looking at every row.
//
// eins is 1 in the type of the values, mal(c, p) forms c p. The adjustment
// never falls when a p-value grows; so with mal rounding down for lower
// bounds of the p-values and up for upper bounds, it gives bounds of the
// adjustments.
template <class T, class Mal>
std::vector<T> Holm(const std::vector<T> &p, const T &eins, Mal mal)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> rang(m);
    std::iota(rang.begin(), rang.end(), std::size_t{0});
    std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<T> angepasst(m);
    T bisher = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const T wert = std::min<T>(eins, mal(m - i, p[rang[i]]));
        bisher = std::max(bisher, wert);
        angepasst[rang[i]] = bisher;
    }
    return angepasst;
}

// In doubles, each product rounded to nearest.
std::vector<double> Holm(const std::vector<double> &p);

} // namespace kessomat::permanenz
