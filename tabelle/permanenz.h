// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A permanence: the numbers 0 to 36 in the order they fell, separated by
// white space, commas or semicolons over any number of lines; empty lines and
// text after "#" are ignored. It is read in pieces and counted as it passes,
// so that its length costs no memory (apart from the picture's one byte per
// spin, when one is asked for).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/chancen.h"
#include "permanenz/saetze.h"
#include "tabelle/tabelle.h"

namespace kessomat::tabelle {

using permanenz::Satz;

// What is kept of the spins: per number its hits and the coup of its last
// hit (counted from 1; 0 when it never fell).
struct Strichliste {
    std::uint64_t Coups = 0;
    std::array<std::uint64_t, Taschen> Treffer{};
    std::array<std::uint64_t, Taschen> Zuletzt{};

    void Coup(int zahl)
    {
        ++Coups;
        ++Treffer[static_cast<std::size_t>(zahl)];
        Zuletzt[static_cast<std::size_t>(zahl)] = Coups;
    }
};

// The spins in order, one byte each, in blocks of a mebibyte: no copy of the
// whole when it grows.
class Verlauf {
public:
    void Anhaengen(std::uint8_t zahl);
    std::uint64_t Groesse() const { return groesse_; }
    std::uint8_t operator[](std::uint64_t i) const { return bloecke_[i >> BlockBits][i & (BlockGroesse - 1)]; }

private:
    static constexpr int BlockBits = 20;
    static constexpr std::uint64_t BlockGroesse = std::uint64_t{1} << BlockBits;
    std::vector<std::unique_ptr<std::uint8_t[]>> bloecke_;
    std::uint64_t groesse_ = 0;
};

// Reads a permanence piece by piece. Every fault is an Eingabefehler whose
// message names the source, the line and the offending text.
class Permanenzleser {
public:
    // name: as the messages call the source. verlauf may be null.
    Permanenzleser(std::string name, Strichliste &liste, Verlauf *verlauf);

    void Lies(std::string_view stueck);
    // The end of the input: a number still open is complete, and an empty
    // permanence is refused.
    void Ende();

private:
    void Verarbeite(std::string_view stueck);
    void Schliesse();
    [[noreturn]] void Falsch(const std::string &was) const;

    std::string name_;
    Strichliste &liste_;
    Verlauf *verlauf_;
    std::uint64_t zeile_ = 1;
    bool kommentar_ = false;
    std::size_t bomStand_ = 0;  // bytes of a byte order mark seen at the start

    // The number being read.
    bool offen_ = false;
    bool nurZiffern_ = true;
    bool vorzeichen_ = false;
    int ziffern_ = 0;
    int wert_ = 0;
    std::string text_;  // its first bytes, for the message
};

// Reads the permanence from a file, or from eingabe when datei is "-".
void LiesPermanenz(const std::string &datei, std::istream &eingabe, Strichliste &liste, Verlauf *verlauf);

// How a source is named in messages.
std::string Quellname(const std::string &datei);

// One row of the permanence mode.
struct Permanenzzeile {
    const Satz *Was;
    std::uint64_t Treffer;
    double Ecart;  // as computed, for the order and the picture
    std::vector<std::string> Felder;
};

inline constexpr std::size_t HolmSpalte = 14;

std::vector<std::string> PermanenzKopf();

// A row for every bet of the chosen chances, in the order of the chance list
// (or by the absolute Ecart, largest first), with Holm's adjustment over all
// of them.
std::vector<Permanenzzeile> PermanenzZeilen(const Optionen &o, const Strichliste &liste);

// Holm's step-down adjustment over all p-values given, in their order: the
// i-th smallest of m is multiplied by m - i + 1 (at most 1), and none is
// adjusted below a smaller p-value's adjustment.
std::vector<double> Holm(const std::vector<double> &p);

} // namespace kessomat::tabelle
