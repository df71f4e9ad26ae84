// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/urteil.h"

#include <algorithm>
#include <numeric>

#include <cmath>
#include <cstdio>

#include "core/format.h"
#include "permanenz/trennschaerfe.h"
#include "permanenz/ursachen.h"
#include "permanenz/wahrscheinlichkeit.h"

namespace kessomat::permanenz {
namespace {

// Holm's adjustment with weights: in the order of p_i / w_i, the i-th value
// is p_i times the weight of the tests not yet passed over w_i, at most 1,
// and never below the one before.
std::vector<double> GewichteterHolm(const std::vector<double> &p, const std::vector<double> &w,
                                    std::vector<std::size_t> &rang)
{
    rang.resize(p.size());
    std::iota(rang.begin(), rang.end(), std::size_t{0});
    // The order is by p / w, not by p: with p 0.01 at weight 0.1 and p 0.02 at weight 0.5 the
    // second goes first, 0.04 against 0.1. Ties keep the order of the tests. Every weight must be
    // above zero, since it is a divisor here and below.
    std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) { return p[a] / w[a] < p[b] / w[b]; });
    std::vector<double> angepasst(p.size());
    double uebrig = std::accumulate(w.begin(), w.end(), 0.0);
    double bisher = 0;
    for (const std::size_t i : rang) {
        // With p 0.01 and 0.015 at weight 0.5 each, the first becomes 0.01 * 1 / 0.5 = 0.02; the
        // second would be 0.015 * 0.5 / 0.5 = 0.015 and is raised to 0.02, so the adjusted values
        // never fall along rang.
        bisher = std::max(bisher, std::min(1.0, p[i] * uebrig / w[i]));
        angepasst[i] = bisher;
        // Rounding in the repeated subtraction could leave a tiny negative remainder, and with it
        // a negative product; hence the floor at zero.
        uebrig = std::max(0.0, uebrig - w[i]);
    }
    return angepasst;
}

// Adds up the hits of the pockets whose bit is set in Zahlen. It suits only tests on pockets: a
// throw test's bits are throw lengths, so Urteile takes those hits from Beweis instead.
std::uint64_t TrefferVon(const Strichliste &liste, const Test &test)
{
    std::uint64_t h = 0;
    for (int z = 0; z < Taschen; ++z)
        h += ((test.Zahlen >> z) & 1u) ? liste.Treffer[static_cast<std::size_t>(z)] : 0;
    return h;
}

// False for the verdict's row, whose Test is null, so a caller that goes on to use the test must
// check the pointer as well.
bool AlleWerte(const permanenz::Test *t)
{
    return t && (t->Art == Testart::AlleZahlen || t->Art == Testart::Wurfweiten);
}

std::string Erwartungstext(const Urteilszeile &z, const Darstellung &d)
{
    if (!z.Test || AlleWerte(z.Test))
        return {};
    // The count becomes Extended before the product, so the division keeps its fraction: 100 spins
    // on one pocket give 100 / 37, about 2.7, not 2.
    return FormatWert(Extended(z.Coups) * z.Test->Felder / Taschen, d.Trenner);
}

using D = const Darstellung &;

constexpr Spalte<Urteilszeile> Tabelle[] = {
    {"Test", Ausrichtung::Links, [](const Urteilszeile &z, D) { return z.Test ? z.Test->Name : std::string("Kessel"); }},
    {"Zahlen", Ausrichtung::Links,
     [](const Urteilszeile &z, D) { return z.Test ? ZahlenImKessel(*z.Test) : std::string(); }},
    {"Coups", Ausrichtung::Rechts, [](const Urteilszeile &z, D) { return std::to_string(z.Coups); }},
    {"Treffer", Ausrichtung::Rechts,
     [](const Urteilszeile &z, D) {
         return z.Test && !AlleWerte(z.Test) ? std::to_string(z.Treffer) : std::string();
     }},
    {"Erwartungswert", Ausrichtung::Rechts, Erwartungstext},
    {"p-Wert (jederzeit)", Ausrichtung::Rechts, [](const Urteilszeile &z, D d) { return Prozent(z.Ziffern, d); }},
    {"p-Wert (Kessel)", Ausrichtung::Rechts, [](const Urteilszeile &z, D d) { return Prozent(z.ZiffernKessel, d); }},
    {"Befund", Ausrichtung::Links, [](const Urteilszeile &z, D) { return z.Befund; }},
};

} // namespace

// Collects each test's p-value and weight, adjusts them together, and builds the rows, the ranking
// and the standouts before OrdneUrsachen sorts these into causes. Decisions rest on the double
// values; the Ziffern are carried along for printing.
Kesselurteil Urteile(const Strichliste &liste)
{
    const auto &tests = KesselTests();
    std::vector<double> p, w;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        p.push_back(liste.Beweis.PWert(i));
        w.push_back(tests[i].Gewicht);
    }
    std::vector<std::size_t> rang;
    const auto angepasst = GewichteterHolm(p, w, rang);
    std::vector<std::size_t> alle(tests.size());
    std::iota(alle.begin(), alle.end(), std::size_t{0});
    const auto ziffern = Jederzeitwerte(liste.Beweis, alle, true);

    Kesselurteil u;
    // The adjusted values do not fall along rang, so its first test holds the least one.
    u.PWert = rang.empty() ? 1.0 : angepasst[rang.front()];
    u.Ziffern = ziffern.Kleinster;
    // The verdict must be row 0: test i then sits at i + 1, and an Ursache of 0 can mean that no
    // other row explains this one.
    u.Zeilen.push_back({nullptr, liste.Coups, liste.Coups, u.PWert, u.PWert, {}, u.Ziffern, u.Ziffern});
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const bool auffaellig = angepasst[i] < Niveau;
        // A throw test counts the throws of its stream, not the spins.
        const bool wurf = tests[i].Strom != Strom::Zahlen;
        const std::uint64_t coups = wurf ? liste.Beweis.Werte(tests[i].Strom) : liste.Coups;
        const std::uint64_t treffer = wurf ? static_cast<std::uint64_t>(liste.Beweis.Treffer(i)) : TrefferVon(liste, tests[i]);
        // The row keeps a pointer into the list of KesselTests(), which must outlive the verdict.
        u.Zeilen.push_back({&tests[i], coups, treffer, p[i], angepasst[i], auffaellig ? "auff\u00e4llig" : "",
                            ziffern.Roh[i], ziffern.Angepasst[i]});
    }
    // rang counts tests and the lists count rows, hence the + 1. Since adjusted values do not fall
    // along rang, Auffaellig is the leading part of Rangfolge.
    for (const std::size_t i : rang) {
        u.Rangfolge.push_back(i + 1);
        if (angepasst[i] < Niveau)
            u.Auffaellig.push_back(i + 1);
    }
    // The verdict names the causes; what they explain is listed under them.
    OrdneUrsachen(u, liste.Beweis);
    return u;
}

std::span<const Spalte<Urteilszeile>> Urteilsspalten()
{
    return Tabelle;
}

std::string Urteilssatz(const Kesselurteil &urteil, std::uint64_t coups, const Darstellung &d)
{
    const std::string nach = "Nach " + Gruppiert(coups, ".") + " Coups ";
    const std::string wert = "p-Wert (Kessel) " + Prozent(urteil.Ziffern, d) + " %";
    std::string satz;
    // The first standout has no cause above it and becomes one itself, so Ursachen is empty only
    // when nothing stands out.
    if (urteil.Ursachen.empty()) {
        satz = nach + "f\u00e4llt nichts auf (" + wert + ").";
    } else {
        // Causes, not rows: the bets and sectors a cause explains are not
        // counted again.
        satz = nach + "f\u00e4llt auf: " + Bezeichnung(*urteil.Zeilen[urteil.Ursachen.front()].Test);
        if (urteil.Ursachen.size() > 1)
            satz += " und " + std::to_string(urteil.Ursachen.size() - 1) + " weitere";
        satz += " (" + wert + ").";
    }
    // Indices into the chance list, as KleinsterFaktor expects them.
    constexpr int Zahl = 6, EinfacheChance = 0;
    const auto zahl = KleinsterFaktor(Zahl, static_cast<std::int64_t>(coups));
    const auto einfach = KleinsterFaktor(EinfacheChance, static_cast<std::int64_t>(coups));
    if (!zahl && !einfach)
        return satz + " So wenige Coups finden noch keine Abweichung sicher.";
    satz += " Diese Coups finden mit 80 % ";
    if (zahl)
        satz += "eine Zahl, die " + Dezimal(*zahl, 2, d) + "-mal so oft f\u00e4llt wie fair";
    if (zahl && einfach)
        satz += ", und ";
    if (einfach)
        satz += "eine einfache Chance ab dem " + Dezimal(*einfach, 2, d) + "-Fachen";
    return satz + ".";
}

// Walks the ranking from the least adjusted value. Tests that do not stand out can fill the
// remaining places, told apart by the flag Auffaellig.
std::vector<Auffaelligkeit> Auffaelligste(const Kesselurteil &urteil, const std::vector<Zeile> &zeilen,
                                          std::size_t hoechstens, const Darstellung &d)
{
    std::vector<Auffaelligkeit> liste;
    for (const std::size_t i : urteil.Rangfolge) {
        if (liste.size() == hoechstens)
            break;
        const Urteilszeile &u = urteil.Zeilen[i];
        const Test &t = *u.Test;
        // Skipped rows use up no place, because the limit counts finished entries.
        if (AlleWerte(&t) || u.Ursache != 0)
            continue;  // no hits to show, or listed under its cause
        Auffaelligkeit a;
        a.Name = Bezeichnung(t);
        a.Zahlen = ZahlenImKessel(t);
        a.Treffer = std::to_string(u.Treffer);
        const auto n = static_cast<std::int64_t>(u.Coups);
        const auto h = static_cast<std::int64_t>(u.Treffer);
        a.Erwartet = Erwartungstext(u, d);
        // A bet's values are its row's; a sector's are worked out here, its
        // Ecart in double.
        const auto zeile = t.Satz ? std::find_if(zeilen.begin(), zeilen.end(),
                                                 [&](const Zeile &z) { return z.Satz == t.Satz; })
                                  : zeilen.end();
        if (zeile != zeilen.end()) {
            a.Ecart = zeile->Rechnung.EcartText(h, d.Trenner);
            a.PWert = Prozent(zeile->PWert, d);
            a.PWertJederzeitHolm = Prozent(zeile->JederzeitHolmZiffern, d);
        } else {
            // The standard deviation sqrt(n k (37 - k)) / 37. For one pocket and 1369 spins it is
            // 6 around an expected 37, so 49 hits give an Ecart of 2.
            const double delta = std::sqrt(static_cast<double>(n) * t.Felder * (Taschen - t.Felder)) / Taschen;
            a.Ecart = FormatWert(
                Extended((static_cast<double>(h) - static_cast<double>(n) * t.Felder / Taschen) / delta), d.Trenner);
            a.PWert = Prozent(statistik::Wahrscheinlichkeit(statistik::Ereignis::PWert(n, t.Felder, h)), d);
        }
        a.PWertKessel = Prozent(u.ZiffernKessel, d);
        a.Auffaellig = u.PWertKessel < Niveau;
        for (const std::size_t j : urteil.Auffaellig) {
            const Urteilszeile &e = urteil.Zeilen[j];
            // i is never 0 here, so causes, whose Ursache is 0, do not match. The text after the
            // first ", " of Befund is the relation OrdneUrsachen wrote: "auffällig, enthält Zahl
            // 17" leaves "enthält Zahl 17". Changing that form there breaks this cut.
            if (e.Ursache == i && !AlleWerte(e.Test))
                a.Erklaert.push_back(Bezeichnung(*e.Test) + " (" + e.Befund.substr(e.Befund.find(", ") + 2) + ")");
        }
        liste.push_back(std::move(a));
    }
    return liste;
}

} // namespace kessomat::permanenz
