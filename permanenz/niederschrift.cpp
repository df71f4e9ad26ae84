// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/niederschrift.h"

#include <algorithm>

#include "permanenz/wurf.h"

namespace kessomat::permanenz {

std::string Niederschrift(const Verlauf &verlauf, std::uint64_t von, std::uint64_t anzahl)
{
    const std::uint64_t bis = von + std::min(anzahl, verlauf.Groesse() - std::min(von, verlauf.Groesse()));
    std::string text;
    text.reserve(static_cast<std::size_t>(bis - von) * 3);
    // A change of croupier is written before the spin it precedes, and one
    // after the last spin with the piece that ends the permanence.
    const auto &wechsel = verlauf.Wechselstellen();
    auto naechster = std::lower_bound(wechsel.begin(), wechsel.end(), von);
    for (std::uint64_t i = von; i <= bis; ++i) {
        if (naechster != wechsel.end() && *naechster == i && (i < bis || bis == verlauf.Groesse())) {
            text += Croupierwechsel;
            text += '\n';
            ++naechster;
        }
        if (i == bis)
            break;
        const int zahl = verlauf[i];
        if (zahl >= 10)
            text += static_cast<char>('0' + zahl / 10);
        text += static_cast<char>('0' + zahl % 10);
        text += '\n';
    }
    return text;
}

} // namespace kessomat::permanenz
