// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/holm.h"

namespace kessomat::permanenz {

std::vector<double> Holm(const std::vector<double> &p)
{
    return Holm(p, 1.0, [](std::size_t c, double x) { return static_cast<double>(c) * x; });
}

} // namespace kessomat::permanenz
