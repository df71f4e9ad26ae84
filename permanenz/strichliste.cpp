// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/strichliste.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace kessomat::permanenz {

void Verlauf::Anhaengen(std::uint8_t zahl)
{
    if ((groesse_ & (BlockGroesse - 1)) == 0)
        bloecke_.push_back(std::make_unique<std::uint8_t[]>(BlockGroesse));
    bloecke_.back()[groesse_ & (BlockGroesse - 1)] = zahl;
    ++groesse_;
}

std::uint8_t Verlauf::Entfernen()
{
    assert(groesse_ > 0);
    --groesse_;
    const std::uint8_t zahl = bloecke_.back()[groesse_ & (BlockGroesse - 1)];
    // An emptied block goes at once, so that appending after it starts a
    // fresh one, as Anhaengen expects.
    if ((groesse_ & (BlockGroesse - 1)) == 0)
        bloecke_.pop_back();
    return zahl;
}

std::uint64_t Verlauf::Zuletzt(std::uint8_t zahl, std::uint64_t bis) const
{
    bis = std::min(bis, groesse_);
    // Block by block from the end: a number falls every 37 spins on
    // average, so the search seldom goes far.
    while (bis > 0) {
        const std::uint8_t *block = bloecke_[(bis - 1) >> BlockBits].get();
        const std::uint64_t anfang = (bis - 1) & ~(BlockGroesse - 1);
        const auto ende = std::make_reverse_iterator(block);
        const auto fund = std::find(std::make_reverse_iterator(block + (bis - anfang)), ende, zahl);
        if (fund != ende)
            return anfang + static_cast<std::uint64_t>(std::distance(fund, ende));
        bis = anfang;
    }
    return 0;
}

bool Verlauf::Wechsel()
{
    if (EndetMitWechsel())
        return false;
    wechsel_.push_back(groesse_);
    return true;
}

void Beweisspeicher::Merke(std::uint64_t coups, const Beweislage &beweis)
{
    if (coups % Abstand != 0)
        return;
    if (staende_.size() == Hoechstens)
        staende_.erase(staende_.begin());
    staende_.emplace_back(coups, beweis);
}

Beweislage Beweisspeicher::Stand(std::uint64_t coups, const Verlauf &verlauf)
{
    while (!staende_.empty() && staende_.back().first > coups)
        staende_.pop_back();
    Beweislage beweis = staende_.empty() ? Beweislage() : staende_.back().second;
    // A state was kept right after its spin, before any change of croupier
    // that followed it: the changes from its spin on are replayed.
    const auto &wechsel = verlauf.Wechselstellen();
    auto naechster = std::lower_bound(wechsel.begin(), wechsel.end(), std::uint64_t{beweis.Coups()});
    for (std::uint64_t i = beweis.Coups();; ++i) {
        if (naechster != wechsel.end() && *naechster == i) {
            beweis.Wechsel();
            ++naechster;
        }
        if (i >= coups)
            break;
        beweis.Coup(verlauf[i]);
    }
    return beweis;
}

int Zuruecknehmen(Strichliste &liste, Verlauf &verlauf)
{
    assert(liste.Zuruecknehmbar && verlauf.Groesse() == liste.Coups);
    if (verlauf.EndetMitWechsel()) {
        verlauf.wechsel_.pop_back();
        liste.Beweis = liste.Staende.Stand(liste.Coups, verlauf);
        return WechselZurueck;
    }
    if (liste.Coups == 0)
        return -1;
    const std::uint8_t zahl = verlauf.Entfernen();
    --liste.Coups;
    --liste.Treffer[zahl];
    liste.Zuletzt[zahl] = verlauf.Zuletzt(zahl, liste.Coups);
    liste.Beweis = liste.Staende.Stand(liste.Coups, verlauf);
    return zahl;
}

bool WechselEintragen(Strichliste &liste, Verlauf *verlauf)
{
    if (verlauf && !verlauf->Wechsel())
        return false;
    liste.Wechsel();
    return true;
}

} // namespace kessomat::permanenz
