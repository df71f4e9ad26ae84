// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// What the pictures share in writing SVG.

#include <string>
#include <string_view>

namespace kessomat::permanenz {

// Text for an SVG element or attribute, with XML's special characters
// escaped.
std::string Xml(std::string_view text);

// A coordinate, to a tenth of a unit.
std::string Koordinate(double x);

} // namespace kessomat::permanenz
