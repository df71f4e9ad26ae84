// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace kessomat::permanenz {

// Holm's step-down adjustment over all p-values given, in their order: the
// i-th smallest of m is multiplied by m - i + 1 (at most 1), and none is
// adjusted below a smaller p-value's adjustment. Among 159 bets one p-value
// of 1 % is to be expected by chance alone; the adjusted value is what a
// player may still trust after looking at every row.
std::vector<double> Holm(const std::vector<double> &p);

} // namespace kessomat::permanenz
