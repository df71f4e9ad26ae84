// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/svg.h"

#include <cstdio>

#include "permanenz/darstellung.h"

namespace kessomat::permanenz {
namespace {

// printf's digits of x, with a point, which SVG reads, whatever the C
// locale writes.
std::string MitPunkt(const char *format, double x)
{
    char text[400];
    std::snprintf(text, sizeof text, format, x);
    return MitTrenner(text, ".");
}

} // namespace

std::string Xml(std::string_view text)
{
    std::string ergebnis;
    for (const char c : text) {
        switch (c) {
        case '&': ergebnis += "&amp;"; break;
        case '<': ergebnis += "&lt;"; break;
        case '>': ergebnis += "&gt;"; break;
        case '"': ergebnis += "&quot;"; break;
        default: ergebnis += c;
        }
    }
    return ergebnis;
}

std::string Koordinate(double x)
{
    return MitPunkt("%.1f", x);
}

Svgtext &Svgtext::operator<<(double zahl)
{
    text_ += MitPunkt("%g", zahl);
    return *this;
}

} // namespace kessomat::permanenz
