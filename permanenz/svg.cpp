// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/svg.h"

#include <clocale>
#include <cstdio>
#include <cstring>

namespace kessomat::permanenz {
namespace {

// printf's digits of x, with a point where the C locale has it: a program
// that took the user's locale for its numbers (a desktop window) may have a
// comma there, which SVG does not read.
std::string MitPunkt(const char *format, double x)
{
    char text[400];
    std::snprintf(text, sizeof text, format, x);
    std::string ergebnis = text;
    const char *punkt = std::localeconv()->decimal_point;
    if (std::strcmp(punkt, ".") != 0) {
        if (const auto stelle = ergebnis.find(punkt); stelle != std::string::npos)
            ergebnis.replace(stelle, std::strlen(punkt), ".");
    }
    return ergebnis;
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
