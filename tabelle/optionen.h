// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// kessomat-table's command line: the arguments sorted to their options, then
// each option's text checked and read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fehler.h"
#include "tabelle/ausgabeformat.h"

namespace kessomat::tabelle {

// A wrong argument; the message is German and names the offending text.
class Eingabefehler : public Fehler {
public:
    using Fehler::Fehler;
};

// Counts from Von to Bis, Schritt apart (a single count: Von == Bis).
struct Zaehlung {
    std::int64_t Von = 0;
    std::int64_t Bis = 0;
    std::int64_t Schritt = 1;
};

// The arguments as given: each option's text, not yet checked.
struct Argumente {
    std::optional<std::string> Chancen, Coups, Format, Trenner, Dezimalen, Beobachtet, Permanenz, Sortierung, Plot;
    std::optional<std::string> KesselBild, Faktor, Vorteil;
    std::optional<std::string> Wurf, WurfBild;  // --throw, --plot-throw
    bool Hilfe = false;
    bool Version = false;
    bool Kessel = false;       // --wheel
    bool CoupsNoetig = false;  // --spins-needed
};

struct Optionen {
    std::vector<int> Chancen;
    std::vector<Zaehlung> Coups;
    Format Ausgabeformat = Format::Text;
    std::string Trenner;
    int Dezimalen = 2;
    std::optional<std::int64_t> Beobachtet;
    std::optional<std::string> Permanenz;  // a file, or "-" for standard input
    bool NachEcart = false;                // --sort ecart
    std::optional<std::string> Plot;       // the SVG file to draw
    bool Kessel = false;                   // --wheel: the wheel's verdict instead of the bets
    std::optional<std::string> KesselBild; // --plot-wheel: the wheel as SVG
    bool CoupsNoetig = false;              // --spins-needed
    std::optional<double> Faktor;          // --bias, or --edge as a factor
    std::optional<int> Wurf;               // --throw: the spins for an arc of so many throw lengths
    std::optional<std::string> WurfBild;   // --plot-throw: the throw lengths as SVG
    bool Hilfe = false;
    bool Version = false;
};

// Sorts the arguments (without the program name) to their options; refuses
// unknown options and a missing value.
Argumente LiesArgumente(const std::vector<std::string> &argumente);

// Checks each option's text and how the options go together. standardTrenner
// is the user's decimal separator, used unless --decimal-separator gives one.
Optionen PruefeOptionen(const Argumente &argumente, std::string_view standardTrenner);

// Both steps at once.
Optionen LiesOptionen(const std::vector<std::string> &argumente, std::string_view standardTrenner);

} // namespace kessomat::tabelle
