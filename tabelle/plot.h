// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The picture of a permanence: the running Ecart of up to eight bets after
// each coup, against the lines of one and three deltas, as SVG.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tabelle/permanenz.h"

namespace kessomat::tabelle {

inline constexpr std::size_t KurvenHoechstens = 8;

// The rows drawn: all of them up to eight, else the eight with the largest
// absolute Ecart.
std::vector<const Permanenzzeile *> Gezeichnet(const std::vector<Permanenzzeile> &zeilen);

void ZeichneEcart(std::ostream &svg, const std::vector<const Permanenzzeile *> &kurven, const Verlauf &verlauf,
                  std::string_view quelle);

// The same into a file; a file that cannot be written is an Eingabefehler.
void ZeichneDatei(const std::string &datei, const std::vector<Permanenzzeile> &zeilen, const Verlauf &verlauf,
                  std::string_view quelle);

} // namespace kessomat::tabelle
