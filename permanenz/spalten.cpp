// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/spalten.h"

namespace kessomat::permanenz {
namespace {

using D = const Darstellung &;

// Each entry holds a heading, an alignment and a function that turns a row into its cell's text.
// The functions capture nothing: all they use comes from the row and the display settings, and
// z.Satz is followed unchecked, so a row must point to a bet before it is printed. Of the entries
// written out here, the Ecart and the p-values depend on the settings; names and counts come out
// the same under any of them.
constexpr Spalte<Zeile> Tabelle[] = {
    {"Chance", Ausrichtung::Links,
     [](const Zeile &z, D) { return std::string(Chancen[static_cast<std::size_t>(z.Satz->Chance)].Name); }},
    {"Satz", Ausrichtung::Links, [](const Zeile &z, D) { return z.Satz->Name; }},
    {"Zahlen", Ausrichtung::Links, [](const Zeile &z, D) { return ZahlenText(z.Satz->Zahlen); }},
    {"Coups", Ausrichtung::Rechts, [](const Zeile &z, D) { return std::to_string(z.Coups); }},
    {"Treffer", Ausrichtung::Rechts, [](const Zeile &z, D) { return std::to_string(z.Treffer); }},
    Rechnerspalte<Zeile, Ausgabe::Erwartungswert>(),
    Rechnerspalte<Zeile, Ausgabe::Unten1>(),
    Rechnerspalte<Zeile, Ausgabe::Oben1>(),
    Rechnerspalte<Zeile, Ausgabe::Abweichung1>(),
    Rechnerspalte<Zeile, Ausgabe::Unten3>(),
    Rechnerspalte<Zeile, Ausgabe::Oben3>(),
    Rechnerspalte<Zeile, Ausgabe::Abweichung3>(),
    {"Ecart", Ausrichtung::Rechts,
     [](const Zeile &z, D d) { return z.Rechnung.EcartText(static_cast<std::int64_t>(z.Treffer), d.Trenner); }},
    {"p-Wert", Ausrichtung::Rechts, [](const Zeile &z, D d) { return Prozent(z.PWert, d); }},
    {"p-Wert (Holm)", Ausrichtung::Rechts, [](const Zeile &z, D d) { return Prozent(z.PWertHolm, d); }},
    {"Lage", Ausrichtung::Rechts, [](const Zeile &z, D) { return std::string(LageText(z.Lage)); }},
    {"Ausbleiben", Ausrichtung::Rechts, [](const Zeile &z, D) { return std::to_string(z.Ausbleiben); }},
    // New columns go after the others, so that scripts that read the
    // columns by position keep working.
    {"p-Wert (jederzeit)", Ausrichtung::Rechts, [](const Zeile &z, D d) { return Prozent(z.JederzeitZiffern, d); }},
    {"p-Wert (jederzeit, Holm)", Ausrichtung::Rechts,
     [](const Zeile &z, D d) { return Prozent(z.JederzeitHolmZiffern, d); }},
};

} // namespace

// The span refers to the constant table itself, so it copies nothing and stays valid after the
// call.
std::span<const Spalte<Zeile>> Spalten()
{
    return Tabelle;
}

std::string_view LageText(Lage lage)
{
    // Without a default, a compiler that checks switches over enumerations can report a Lage added
    // later but not named here; until then such a value would reach the end and give an empty
    // text.
    switch (lage) {
    case Lage::Bereich1: return "1-Delta";
    case Lage::Bereich3: return "3-Delta";
    case Lage::Ausserhalb: return "au\u00dferhalb";
    }
    return {};
}

} // namespace kessomat::permanenz
