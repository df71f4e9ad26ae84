// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// What is kept of the spins of a permanence: the tally the rows are counted
// from, and, for the picture and for taking spins back, every spin in order.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/chancen.h"
#include "permanenz/jederzeit.h"

namespace kessomat::permanenz {

class Verlauf;

// The evidence as it stood every so many spins, the last few of them: taking
// a spin back replays only the spins since the newest that is still valid,
// not the whole permanence (a running maximum cannot be undone).
class Beweisspeicher {
public:
    // After a spin is entered: the evidence after `coups` spins.
    void Merke(std::uint64_t coups, const Beweislage &beweis);
    // The evidence after the first `coups` spins of verlauf; forgets what
    // stood later.
    Beweislage Stand(std::uint64_t coups, const Verlauf &verlauf);

private:
    static constexpr std::uint64_t Abstand = 2048;
    static constexpr std::size_t Hoechstens = 4;
    std::vector<std::pair<std::uint64_t, Beweislage>> staende_;
};

// Per number its hits and the coup of its last hit (counted from 1; 0 when
// it never fell); and the evidence that needs every spin in turn, with the
// states it is taken back to.
struct Strichliste {
    std::uint64_t Coups = 0;
    std::array<std::uint64_t, Taschen> Treffer{};
    std::array<std::uint64_t, Taschen> Zuletzt{};
    Beweislage Beweis;
    Beweisspeicher Staende;
    // Whether spins may be taken back: a reader that only counts (the
    // table tool) keeps no states, each a copy of the evidence.
    bool Zuruecknehmbar = true;

    void Coup(int zahl)
    {
        ++Coups;
        ++Treffer[static_cast<std::size_t>(zahl)];
        Zuletzt[static_cast<std::size_t>(zahl)] = Coups;
        Beweis.Coup(zahl);
        if (Zuruecknehmbar)
            Staende.Merke(Coups, Beweis);
    }
    // A change of croupier: only the throw's evidence hears of it.
    void Wechsel() { Beweis.Wechsel(); }
};

// The spins in order, one byte each, in blocks of a mebibyte: no copy of the
// whole when it grows.
class Verlauf {
public:
    void Anhaengen(std::uint8_t zahl);
    // Takes the last spin off and returns it; there is one.
    std::uint8_t Entfernen();
    std::uint64_t Groesse() const { return groesse_; }
    std::uint8_t operator[](std::uint64_t i) const { return bloecke_[i >> BlockBits][i & (BlockGroesse - 1)]; }
    // The coup (counted from 1) of the last spin of zahl among the first
    // `bis` spins; 0 when zahl is not among them.
    std::uint64_t Zuletzt(std::uint8_t zahl, std::uint64_t bis) const;

    // Changes of croupier, kept beside the spins: each as the number of
    // spins before it, in order. A change right after another is the same
    // change; one before the first spin breaks no chain but is kept, as
    // it was entered. Whether the change was entered.
    bool Wechsel();
    const std::vector<std::uint64_t> &Wechselstellen() const { return wechsel_; }
    // Whether the last thing entered is a change (after the last spin).
    bool EndetMitWechsel() const { return !wechsel_.empty() && wechsel_.back() == groesse_; }

private:
    static constexpr int BlockBits = 20;
    static constexpr std::uint64_t BlockGroesse = std::uint64_t{1} << BlockBits;
    std::vector<std::unique_ptr<std::uint8_t[]>> bloecke_;
    std::uint64_t groesse_ = 0;
    std::vector<std::uint64_t> wechsel_;

    friend int Zuruecknehmen(Strichliste &liste, Verlauf &verlauf);
};

// What Zuruecknehmen returns when it took back a change of croupier.
inline constexpr int WechselZurueck = Taschen;

// Takes the last spin back: the tally is then exactly that of the spins
// before it, its number's last hit found again among them, the evidence
// gathered anew from the spins before it, from the newest state kept.
// verlauf holds every spin the tally counted. Returns the spin, or -1 when
// there is none. When the last thing entered was a change of croupier, it
// is that which is taken back (WechselZurueck), and the spins stay.
int Zuruecknehmen(Strichliste &liste, Verlauf &verlauf);

// A change of croupier entered: into the evidence, and beside the spins.
// False when the spins kept already end with a change: it is the same
// change, and nothing is entered.
bool WechselEintragen(Strichliste &liste, Verlauf *verlauf);

} // namespace kessomat::permanenz
