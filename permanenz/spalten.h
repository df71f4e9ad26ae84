// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The columns of the permanence rows, in their order: the one list that the
// table tool's text, CSV and TSV and the page's table are made from.

#include <span>

#include "permanenz/auswertung.h"
#include "permanenz/darstellung.h"

namespace kessomat::permanenz {

std::span<const Spalte<Zeile>> Spalten();

// The text of the Lage column.
std::string_view LageText(Lage lage);

} // namespace kessomat::permanenz
