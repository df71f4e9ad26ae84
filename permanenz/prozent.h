// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A probability in percent, rounded to a number of decimals, from bounds
// that hold it: the text when every value between the bounds rounds to it,
// nothing when a rounding boundary lies between them and only narrower
// bounds can tell. No probability of the columns lies on a boundary (it is
// a fraction with denominator 37^n, and 37 is prime to 10), so narrower
// bounds always tell in the end.

#include <optional>
#include <string>
#include <string_view>

#include "permanenz/statistik.h"
#include "permanenz/verteilung.h"

namespace kessomat::statistik {

// The decimals a percentage can have: every one of them is right.
inline constexpr int GroessteDezimalen = 15;

std::optional<std::string> ProzentText(const Schranken &schranken, int dezimalen, std::string_view trenner);
std::optional<std::string> ProzentText(const Festschranken &schranken, int dezimalen, std::string_view trenner);

} // namespace kessomat::statistik
