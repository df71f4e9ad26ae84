// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// One permanence's spins and what the library makes of them: the rows of
// every bet and the wheel's verdict, each worked out once for each state of
// the spins, on demand. It computes and formats nothing of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/darstellung.h"
#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenzfenster {

class Urteilsstand {
public:
    std::uint64_t Coups() const { return liste_.Coups; }
    const permanenz::Verlauf &Spins() const { return spins_; }
    const permanenz::Strichliste &Liste() const { return liste_; }

    // All spins at once (a permanence read or switched to).
    void Setze(permanenz::Strichliste liste, permanenz::Verlauf spins);
    // One spin, 0 to 36; throws the reader's Permanenzfehler otherwise.
    void Tippe(int zahl);
    // A change of croupier: the next spin has no throw length. Nothing,
    // and false, when the last thing entered is one already (it would be
    // the same).
    bool Wechsel();
    // Whether the last thing entered is a change of croupier.
    bool EndetMitWechsel() const { return spins_.EndetMitWechsel(); }
    // Takes the last spin or change of croupier back; returns the spin,
    // permanenz::WechselZurueck for a change, or -1 when there is none.
    int Zurueck();

    // The rows, in the order of the chance list; none without spins.
    const std::vector<permanenz::Zeile> &Zeilen();
    const permanenz::Kesselurteil &Urteil();
    // The verdict in words, "Noch keine Coups." without spins.
    std::string Satz(const permanenz::Darstellung &darstellung);
    std::vector<permanenz::Auffaelligkeit> Auffaelligste(const permanenz::Darstellung &darstellung);
    // The pictures as SVG, "" without spins.
    std::string Kesselbild(const permanenz::Darstellung &darstellung);
    std::string Ecartbild(const std::string &quelle, const permanenz::Darstellung &darstellung);
    std::string Wurfbild(const permanenz::Darstellung &darstellung);

private:
    permanenz::Strichliste liste_;
    permanenz::Verlauf spins_;
    std::uint64_t stand_ = 0;
    std::uint64_t zeilenStand_ = ~std::uint64_t{0}, urteilStand_ = ~std::uint64_t{0};
    std::vector<permanenz::Zeile> zeilen_;
    permanenz::Kesselurteil urteil_;
};

// The texts of the table tool's text format, with the decimal separator.
permanenz::Darstellung TextDarstellung(const std::string &trenner);

// A permanence text (any the tool reads) read whole: its spins; throws the
// reader's Permanenzfehler naming `quelle`.
struct Eingelesen {
    permanenz::Strichliste Liste;
    permanenz::Verlauf Spins;
};
Eingelesen LiesText(const std::string &text, const std::string &quelle);

} // namespace kessomat::permanenzfenster
