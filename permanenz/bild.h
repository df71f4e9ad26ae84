// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The picture of a permanence: the running Ecart of up to eight bets after
// each coup, against the lines of one and three deltas, as SVG.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenz {

inline constexpr std::size_t KurvenHoechstens = 8;

// The rows drawn: all of them up to eight, else the eight with the largest
// absolute Ecart.
std::vector<const Zeile *> Gezeichnet(const std::vector<Zeile> &zeilen);

// The picture's SVG text. quelle names the permanence in the subtitle;
// trenner is the decimal separator of the Ecart each curve ends at, in the
// legend.
std::string ZeichneEcart(const std::vector<const Zeile *> &kurven, const Verlauf &verlauf, std::string_view quelle,
                         std::string_view trenner);

} // namespace kessomat::permanenz
