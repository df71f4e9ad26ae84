// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/niederschrift.h"

#include <algorithm>

namespace kessomat::permanenz {

std::string Niederschrift(const Verlauf &verlauf, std::uint64_t von, std::uint64_t anzahl)
{
    const std::uint64_t bis = von + std::min(anzahl, verlauf.Groesse() - std::min(von, verlauf.Groesse()));
    std::string text;
    text.reserve(static_cast<std::size_t>(bis - von) * 3);
    for (std::uint64_t i = von; i < bis; ++i) {
        const int zahl = verlauf[i];
        if (zahl >= 10)
            text += static_cast<char>('0' + zahl / 10);
        text += static_cast<char>('0' + zahl % 10);
        text += '\n';
    }
    return text;
}

} // namespace kessomat::permanenz
