// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/svg.h"

#include <sstream>

namespace kessomat::permanenz {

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
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << x;
    return text.str();
}

} // namespace kessomat::permanenz
