// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/auswertung.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "permanenz/holm.h"
#include "permanenz/kessel.h"

namespace kessomat::permanenz {
namespace {

// A bet's hits and its last hit, from the tally of its numbers.
void Zaehle(const Strichliste &liste, Zeile &zeile)
{
    std::uint64_t zuletzt = 0;
    // Any of its numbers hits the bet, so their hits add up, while its last hit is the latest
    // among theirs.
    for (int z = 0; z < Taschen; ++z) {
        if (zeile.Satz->Trifft(z)) {
            zeile.Treffer += liste.Treffer[static_cast<std::size_t>(z)];
            zuletzt = std::max(zuletzt, liste.Zuletzt[static_cast<std::size_t>(z)]);
        }
    }
    // Unsigned, so no last hit may lie beyond Coups. With 100 coups and a last hit at 97, the
    // result is 3.
    zeile.Ausbleiben = liste.Coups - zuletzt;
}

} // namespace

// Builds a row for each bet of the chosen chances, in the order of Saetze(), then fills in the
// values that depend on all rows together. zeilen, pWerte, tests and jederzeit grow in step, so
// one index means the same bet in each.
std::vector<Zeile> Auswerten(const Strichliste &liste, const std::vector<int> &chancen)
{
    const auto coups = static_cast<std::int32_t>(liste.Coups);
    // Flags make duplicates in chancen harmless and its order irrelevant; each entry must be a
    // valid index into Chancen.
    std::vector<bool> gewaehlt(Chancen.size());
    for (const int chance : chancen)
        gewaehlt[static_cast<std::size_t>(chance)] = true;

    std::vector<Zeile> zeilen;
    std::vector<statistik::Ereignis> pWerte;
    std::vector<std::size_t> tests;
    std::optional<Rechnung> r;  // one calculation per chance
    for (const Satz &satz : Saetze()) {
        if (!gewaehlt[static_cast<std::size_t>(satz.Chance)])
            continue;
        // r is empty only before the first row, so zeilen.back() always has a row to return. Bets
        // of one chance must be adjacent in Saetze() to share a calculation.
        if (!r || zeilen.back().Satz->Chance != satz.Chance)
            r = BerechneWerte(satz.Chance, coups);
        Zeile zeile;
        // The row points into Saetze() and holds no copy of the bet.
        zeile.Satz = &satz;
        tests.push_back(ErsterSatztest + static_cast<std::size_t>(&satz - Saetze().data()));
        zeile.PWertJederzeit = liste.Beweis.PWert(tests.back());
        zeile.Coups = coups;
        zeile.Rechnung = *r;
        Zaehle(liste, zeile);
        const auto h = static_cast<std::int64_t>(zeile.Treffer);
        zeile.Ecart = r->Ecart(h);
        pWerte.push_back(statistik::Ereignis::PWert(coups, ChanceFelder[static_cast<std::size_t>(satz.Chance)], h));
        // The first range is asked first, so a count lying in both is reported as Bereich1.
        zeile.Lage = r->Spanne1().Enthaelt(h) ? Lage::Bereich1 : r->Spanne3().Enthaelt(h) ? Lage::Bereich3
                                                                                           : Lage::Ausserhalb;
        zeilen.push_back(std::move(zeile));
    }

    // Holm's adjustment depends on how many p-values are tested together, so it has to wait until
    // the loop has collected them.
    const auto werte = statistik::Wahrscheinlichkeit::Holm(pWerte);
    std::vector<double> jederzeit;
    for (const Zeile &zeile : zeilen)
        jederzeit.push_back(zeile.PWertJederzeit);
    // Holm over the least p-values so far: each never rises, and Holm never
    // rises when no p-value does, so the adjusted values hold at any look
    // and never rise either.
    const auto jederzeitHolm = Holm(jederzeit);
    const auto ziffern = Jederzeitwerte(liste.Beweis, tests, false);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        zeilen[i].JederzeitZiffern = ziffern.Roh[i];
        zeilen[i].JederzeitHolmZiffern = ziffern.Angepasst[i];
        zeilen[i].PWert = werte.Roh[i];
        zeilen[i].PWertHolm = werte.Angepasst[i];
        zeilen[i].PWertJederzeitHolm = jederzeitHolm[i];
    }
    return zeilen;
}

// Compares distance from zero: -2.5 goes before 2.0, while -2.5 and 2.5 rank equal. The comparison
// must stay strict, as std::stable_sort requires.
bool GroessererEcart(const Zeile &a, const Zeile &b)
{
    return std::abs(a.Ecart) > std::abs(b.Ecart);
}

void OrdneNachEcart(std::vector<Zeile> &zeilen)
{
    // Stable, so rows of equal distance keep their previous order.
    std::stable_sort(zeilen.begin(), zeilen.end(), GroessererEcart);
}

} // namespace kessomat::permanenz
