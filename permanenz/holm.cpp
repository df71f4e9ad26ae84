// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/holm.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace kessomat::permanenz {

std::vector<double> Holm(const std::vector<double> &p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> rang(m);
    std::iota(rang.begin(), rang.end(), std::size_t{0});
    std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> angepasst(m);
    double bisher = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const double wert = std::min(1.0, static_cast<double>(m - i) * p[rang[i]]);
        bisher = std::max(bisher, wert);
        angepasst[rang[i]] = bisher;
    }
    return angepasst;
}

} // namespace kessomat::permanenz
