// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The spins kept of a permanence written down again as the reader
// (permanenz/leser.h) reads it, for saving what was entered.

#include <cstdint>
#include <string>

#include "permanenz/strichliste.h"

namespace kessomat::permanenz {

// The spins von .. von + anzahl - 1 (counted from 0; as far as there are
// any), one a line. Written one piece after the other, the pieces of a long
// permanence are the text of the whole.
std::string Niederschrift(const Verlauf &verlauf, std::uint64_t von, std::uint64_t anzahl);

} // namespace kessomat::permanenz
