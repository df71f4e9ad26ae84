// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/tabellenzeile.h"

#include "core/chancen.h"

namespace kessomat::tabelle {
namespace {

using permanenz::Ausrichtung;
using permanenz::Prozent;
using Z = const Tabellenzeile &;
using D = const permanenz::Darstellung &;

// Binds the shared calculator column to this row type, so that an entry in the table below names
// only its Ausgabe.
template <Ausgabe A>
constexpr permanenz::Spalte<Tabellenzeile> Rechnerspalte()
{
    return permanenz::Rechnerspalte<Tabellenzeile, A>();
}

// The columns of the observed hits come last.
constexpr std::size_t OhneBeobachtet = 13;

// The order here is the order of output, and Tabellenspalten cuts the list by position. A column
// that needs no observed hits therefore belongs before "Beobachtet", with OhneBeobachtet raised by
// one.
constexpr permanenz::Spalte<Tabellenzeile> Tabelle[] = {
    {"Chance", Ausrichtung::Links, [](Z z, D) { return std::string(Chancen[static_cast<std::size_t>(z.Chance)].Name); }},
    {"Coups", Ausrichtung::Rechts, [](Z z, D) { return std::to_string(z.Coups); }},
    Rechnerspalte<Ausgabe::Erwartungswert>(),
    Rechnerspalte<Ausgabe::Unten1>(),
    Rechnerspalte<Ausgabe::Oben1>(),
    Rechnerspalte<Ausgabe::Abweichung1>(),
    Rechnerspalte<Ausgabe::Unten3>(),
    Rechnerspalte<Ausgabe::Oben3>(),
    Rechnerspalte<Ausgabe::Abweichung3>(),
    {"Abdeckung 1-Delta", Ausrichtung::Rechts, [](Z z, D d) { return Prozent(z.Abdeckung1, d); }},
    {"Abdeckung 3-Delta", Ausrichtung::Rechts, [](Z z, D d) { return Prozent(z.Abdeckung3, d); }},
    {"P(0 Treffer)", Ausrichtung::Rechts, [](Z z, D d) { return Prozent(z.KeinTreffer, d); }},
    // The bands rest on the normal approximation, which is fair from a
    // delta of three on.
    {"Normaln\u00e4herung", Ausrichtung::Rechts,
     [](Z z, D) { return std::string(z.Rechnung.Delta > 3 ? "ja" : "nein"); }},
    {"Beobachtet", Ausrichtung::Rechts, [](Z z, D) { return std::to_string(z.Beobachtet.value_or(0)); }},
    // No coups, no delta: no distance to measure in it.
    {"Ecart", Ausrichtung::Rechts,
     [](Z z, D d) {
         return z.Rechnung.Delta == 0 ? std::string() : z.Rechnung.EcartText(z.Beobachtet.value_or(0), d.Trenner);
     }},
    {"p-Wert", Ausrichtung::Rechts, [](Z z, D d) { return Prozent(z.PWert, d); }},
};

// Two leading columns, seven from the calculator, three probabilities and the "ja"/"nein" column
// make 13; the three for observed hits make 16. This catches a wrong count, not a wrong order.
static_assert(std::size(Tabelle) == OhneBeobachtet + 3);

} // namespace

// Computes the row's values once, so that the columns mostly just format them. The chance indexes
// ChanceFelder unchecked, so the caller must pass a valid index.
Tabellenzeile BildeTabellenzeile(int chance, std::int32_t coups, std::optional<std::int64_t> beobachtet)
{
    const int felder = ChanceFelder[static_cast<std::size_t>(chance)];
    Tabellenzeile z;
    z.Chance = chance;
    z.Coups = coups;
    z.Rechnung = BerechneWerte(chance, coups);
    // The coverages below are computed for these same limits, so they tell how much probability
    // the bands shown in the row really hold.
    const Trefferspanne s1 = z.Rechnung.Spanne1(), s3 = z.Rechnung.Spanne3();
    using statistik::Ereignis;
    using statistik::Wahrscheinlichkeit;
    z.Abdeckung1 = Wahrscheinlichkeit(Ereignis::Abdeckung(coups, felder, s1.Von, s1.Bis));
    z.Abdeckung3 = Wahrscheinlichkeit(Ereignis::Abdeckung(coups, felder, s3.Von, s3.Bis));
    z.KeinTreffer = Wahrscheinlichkeit(Ereignis::KeinTreffer(coups, felder));
    // Tests whether a count was given, not its value: 0 observed hits still get a p-value. Without
    // a count, Beobachtet stays empty.
    if (beobachtet) {
        z.Beobachtet = beobachtet;
        z.PWert = Wahrscheinlichkeit(Ereignis::PWert(coups, felder, *beobachtet));
    }
    return z;
}

// Returns a view of the static table, the first 13 columns or all 16. Nothing is copied, and the
// view stays valid while the program runs. Header and rows must use the same choice to line up.
std::span<const permanenz::Spalte<Tabellenzeile>> Tabellenspalten(bool mitBeobachtet)
{
    return std::span<const permanenz::Spalte<Tabellenzeile>>(Tabelle).first(mitBeobachtet ? std::size(Tabelle)
                                                                                         : OhneBeobachtet);
}

} // namespace kessomat::tabelle
