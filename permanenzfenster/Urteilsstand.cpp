// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenzfenster/Urteilsstand.h"

#include <numeric>

#include "core/chancen.h"
#include "permanenz/bild.h"
#include "permanenz/kesselbild.h"
#include "permanenz/leser.h"
#include "permanenz/wurfbild.h"

namespace kessomat::permanenzfenster {

using namespace kessomat::permanenz;

// Only the decimal separator varies; two decimals and the other setting are fixed, so texts formed
// with the same separator agree wherever they are compared.
Darstellung TextDarstellung(const std::string &trenner)
{
    return {.Trenner = trenner, .Dezimalen = 2, .UntenAlsZahl = false};
}

Eingelesen LiesText(const std::string &text, const std::string &quelle)
{
    Eingelesen eingelesen;
    // The reader fills the two members of eingelesen in place through a reference and a pointer,
    // so eingelesen has to be declared first. An exception from Lies or Ende discards what was
    // read so far.
    Permanenzleser leser(quelle, eingelesen.Liste, &eingelesen.Spins);
    leser.Lies(text);
    leser.Ende();
    return eingelesen;
}

void Urteilsstand::Setze(Strichliste liste, Verlauf spins)
{
    liste_ = std::move(liste);
    spins_ = std::move(spins);
    // Raising stand_ is what makes the cached rows and verdict stale. Every path that changes the
    // spins has to do it, or Zeilen and Urteil go on returning the old results.
    ++stand_;
}

void Urteilsstand::Tippe(int zahl)
{
    // When Eintragen throws, the increment below is skipped and the cached results stay in use.
    Eintragen(zahl, liste_, &spins_);
    ++stand_;
}

bool Urteilsstand::Wechsel()
{
    if (!WechselEintragen(liste_, &spins_))
        return false;
    ++stand_;
    return true;
}

int Urteilsstand::Zurueck()
{
    const int zahl = Zuruecknehmen(liste_, spins_);
    // With nothing to take back the result is -1, and the caches stay valid.
    if (zahl >= 0)
        ++stand_;
    return zahl;
}

const std::vector<Zeile> &Urteilsstand::Zeilen()
{
    // zeilenStand_ starts with all bits set and stand_ at 0, so the first call computes even
    // before a spin. After that the rows are worked out again only once stand_ has moved on.
    if (zeilenStand_ != stand_) {
        static const std::vector<int> alle = [] {
            std::vector<int> chancen(kessomat::AnzahlChancen);
            std::iota(chancen.begin(), chancen.end(), 0);
            return chancen;
        }();
        // The same vector object is assigned anew, so a pointer to it stays good while its
        // contents and size change.
        zeilen_ = liste_.Coups > 0 ? Auswerten(liste_, alle) : std::vector<Zeile>{};
        zeilenStand_ = stand_;
    }
    return zeilen_;
}

const Kesselurteil &Urteilsstand::Urteil()
{
    if (urteilStand_ != stand_) {
        urteil_ = Urteile(liste_);
        urteilStand_ = stand_;
    }
    return urteil_;
}

std::string Urteilsstand::Satz(const Darstellung &darstellung)
{
    if (liste_.Coups == 0)
        return "Noch keine Coups.";
    return Urteilssatz(Urteil(), liste_.Coups, darstellung);
}

std::vector<Auffaelligkeit> Urteilsstand::Auffaelligste(const Darstellung &darstellung)
{
    if (liste_.Coups == 0)
        return {};
    constexpr std::size_t Hoechstens = 5;
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the library's.
    return permanenz::Auffaelligste(Urteil(), Zeilen(), Hoechstens, darstellung);
}

std::string Urteilsstand::Kesselbild(const Darstellung &darstellung)
{
    if (liste_.Coups == 0)
        return {};
    return ZeichneKessel(liste_, Urteil(), darstellung.Trenner);
}

std::string Urteilsstand::Ecartbild(const std::string &quelle, const Darstellung &darstellung)
{
    if (liste_.Coups == 0)
        return {};
    return ZeichneEcart(Gezeichnet(Zeilen()), spins_, quelle, darstellung.Trenner);
}

std::string Urteilsstand::Wurfbild(const Darstellung &darstellung)
{
    if (liste_.Coups == 0)
        return {};
    return ZeichneWurf(liste_, Urteil(), darstellung.Trenner);
}

} // namespace kessomat::permanenzfenster
