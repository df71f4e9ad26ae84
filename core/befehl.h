// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculate command, once for every program that offers it: the desktop
// window, the page's WebAssembly binding and the page's reference program.
// Each caller hands in what the user typed and chose, and says where a text
// goes; the steps and their order are here.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kessomat {

// The seven texts of a calculation, in the order the command writes them.
enum class Ausgabe { Erwartungswert, Unten1, Oben1, Abweichung1, Unten3, Oben3, Abweichung3 };

inline constexpr std::size_t AnzahlAusgaben = 7;

// The result panel of the window that shows each text, in the same order:
// the one list of them that the window, the page and their tests read.
inline constexpr std::array<std::string_view, AnzahlAusgaben> AusgabePanels{
    "Panel3", "Panel4", "Panel2", "Panel8", "Panel5", "Panel7", "Panel9"};

inline constexpr std::string_view PanelVon(Ausgabe ausgabe)
{
    return AusgabePanels[static_cast<std::size_t>(ausgabe)];
}

// Shows one text where the caller keeps it.
using Anzeige = std::function<void(Ausgabe ausgabe, const std::string &text)>;

// The calculate command:
//  1. An empty count text: nothing happens.
//  2. The strict conversion of the text; a text that is no count throws
//     Konvertierungsfehler before anything is shown.
//  3. The expected value of the chance (0 to 9), shown at once.
//  4. The delta; a negative count throws Gleitkommafehler here, the expected
//     value already shown.
//  5. The 1-delta and the 3-delta band, their six texts shown in order.
// trenner is the user's decimal separator as Dezimaltrenner gives it.
void BefehlBerechnen(int chance, std::string_view anzahl, std::string_view trenner, const Anzeige &zeige);

} // namespace kessomat
