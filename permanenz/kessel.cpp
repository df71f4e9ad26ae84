// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/kessel.h"

#include "permanenz/wurf.h"

namespace kessomat::permanenz {
namespace {

// The shares of the verdict. Single pockets and sectors are what a worn or
// tilted wheel shows, so they get most of it; the bets of the table's
// layout (a carré, a cheval) only gather pockets that lie apart on the
// wheel. Measured with bench/jederzeit: moving weight from the sectors to
// the pockets buys a biased pocket about as many spins as it costs a biased
// sector, and these shares meet both goals with room. The croupier's throw
// (permanenz/wurf.h) takes WurfAnteil; the pockets keep 85 % of the shares
// they had before, which costs a biased pocket or sector about 0.16 in the
// log of its bound, a few hundred spins.
constexpr double Uebrig = 1 - WurfAnteil;
constexpr double AnteilAlleZahlen = 0.05 * Uebrig;
constexpr double AnteilZahlen = 0.35 * Uebrig;
constexpr double AnteilSektoren = 0.40 * Uebrig;
constexpr double AnteilAndereSaetze = 0.20 * Uebrig;

constexpr int Zahlchance = 6;

std::vector<Test> AlleTests()
{
    std::vector<Test> tests;
    tests.push_back({Testart::AlleZahlen, "Alle Zahlen", (std::uint64_t{1} << Taschen) - 1, Taschen, 0, nullptr,
                     AnteilAlleZahlen});
    int zahlen = 0;
    for (const Satz &satz : Saetze())
        zahlen += satz.Chance == Zahlchance;
    const int andere = static_cast<int>(Saetze().size()) - zahlen;
    for (const Satz &satz : Saetze()) {
        const double anteil = satz.Chance == Zahlchance ? AnteilZahlen / zahlen : AnteilAndereSaetze / andere;
        tests.push_back({Testart::Satz, satz.Name, satz.Zahlen, Chancen[static_cast<std::size_t>(satz.Chance)].Felder,
                         0, &satz, anteil});
    }
    constexpr int laengen = LaengsterSektor - KuerzesterSektor + 1;
    for (int laenge = KuerzesterSektor; laenge <= LaengsterSektor; ++laenge) {
        for (int anfang = 0; anfang < Taschen; ++anfang) {
            std::uint64_t zahlen = 0;
            for (int i = 0; i < laenge; ++i)
                zahlen |= std::uint64_t{1} << Kesselfolge[static_cast<std::size_t>((anfang + i) % Taschen)];
            const int letzte = Kesselfolge[static_cast<std::size_t>((anfang + laenge - 1) % Taschen)];
            tests.push_back({Testart::Sektor,
                             "Sektor " + std::to_string(Kesselfolge[static_cast<std::size_t>(anfang)]) + "-"
                                 + std::to_string(letzte),
                             zahlen, laenge, anfang, nullptr, AnteilSektoren / (laengen * Taschen)});
        }
    }
    WurftestsAnhaengen(tests);
    return tests;
}

} // namespace

const std::vector<Test> &KesselTests()
{
    static const std::vector<Test> tests = AlleTests();
    return tests;
}

std::string Bezeichnung(const Test &test)
{
    if (test.Strom != Strom::Zahlen)
        return Wurfname(test);
    return test.Art == Testart::Sektor ? test.Name + " (" + std::to_string(test.Felder) + " Zahlen)" : test.Name;
}

std::string ZahlenImKessel(const Test &test)
{
    if (test.Strom != Strom::Zahlen)
        return WeitenText(test);
    if (test.Art == Testart::AlleZahlen)
        return "0-36";
    if (test.Art != Testart::Sektor)
        return ZahlenText(test.Zahlen);
    std::string text;
    for (int i = 0; i < test.Felder; ++i) {
        if (i > 0)
            text += ' ';
        text += std::to_string(Kesselfolge[static_cast<std::size_t>((test.Anfang + i) % Taschen)]);
    }
    return text;
}

} // namespace kessomat::permanenz
