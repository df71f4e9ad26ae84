// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Columns: what a table shows of its rows. Each column is its header, its
// alignment and how a row gives its text for a presentation; a table is an
// array of them, and whoever shows it (text, CSV, TSV, a page's table) takes
// the headers, texts and alignments from there.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/befehl.h"
#include "core/delta.h"
#include "permanenz/wahrscheinlichkeit.h"

namespace kessomat::permanenz {

// How texts are formed, independent of the format that carries them.
struct Darstellung {
    std::string Trenner = ".";  // the decimal separator
    int Dezimalen = 2;          // decimals of the probabilities in percent
    // A band cut below zero starts at the number zero, so that a spreadsheet
    // reads every number column as numbers (CSV, TSV); otherwise it shows the
    // window's fixed "0.00".
    bool UntenAlsZahl = false;
};

// Names left, numbers right.
enum class Ausrichtung { Links, Rechts };

template <class Zeile>
struct Spalte {
    std::string_view Kopf;
    permanenz::Ausrichtung Ausrichtung = Ausrichtung::Rechts;
    std::string (*Text)(const Zeile &zeile, const Darstellung &darstellung) = nullptr;
};

// A probability in percent, every digit the right rounding of its exact
// value.
std::string Prozent(const statistik::Wahrscheinlichkeit &wahrscheinlichkeit, const Darstellung &darstellung);

// A number with `dezimalen` decimals, as printf rounds it, with the
// separator of the presentation.
std::string Dezimal(double wert, int dezimalen, const Darstellung &darstellung);

// A number as printf wrote it, its decimal point written as trenner. printf
// writes the point of the C locale: a program that took the user's locale
// for its numbers (a desktop window) may have a comma there.
std::string MitTrenner(std::string text, std::string_view trenner);

// A whole number with `zwischen` between groups of three digits.
std::string Gruppiert(std::uint64_t zahl, std::string_view zwischen);

// A probability computed in double (the evidence that holds at any look),
// in percent: the rounding of the computed value.
std::string Prozent(double wahrscheinlichkeit, const Darstellung &darstellung);

// One of the calculator's seven texts of a calculation, formed from its value
// as the window forms it.
std::string Rechnertext(const Rechnung &rechnung, Ausgabe ausgabe, const Darstellung &darstellung);

// The headers of the seven texts, in the order of Ausgabe.
inline constexpr std::array<std::string_view, AnzahlAusgaben> Rechnerkoepfe{
    "Erwartungswert", "1-Delta unten", "1-Delta oben", "1-Delta Abweichung",
    "3-Delta unten",  "3-Delta oben",  "3-Delta Abweichung"};

// The column of one of the seven texts, for rows that hold their calculation
// as a member Rechnung.
template <class Zeile, Ausgabe A>
constexpr Spalte<Zeile> Rechnerspalte()
{
    return {Rechnerkoepfe[static_cast<std::size_t>(A)], Ausrichtung::Rechts,
            [](const Zeile &zeile, const Darstellung &d) { return Rechnertext(zeile.Rechnung, A, d); }};
}

template <class Zeile>
std::vector<std::string> Koepfe(std::span<const Spalte<Zeile>> spalten)
{
    std::vector<std::string> koepfe;
    for (const auto &spalte : spalten)
        koepfe.emplace_back(spalte.Kopf);
    return koepfe;
}

template <class Zeile>
std::vector<Ausrichtung> Ausrichtungen(std::span<const Spalte<Zeile>> spalten)
{
    std::vector<Ausrichtung> ausrichtungen;
    for (const auto &spalte : spalten)
        ausrichtungen.push_back(spalte.Ausrichtung);
    return ausrichtungen;
}

// A row's texts, column by column.
template <class Zeile>
std::vector<std::string> Texte(std::span<const Spalte<Zeile>> spalten, const Zeile &zeile, const Darstellung &d)
{
    std::vector<std::string> texte;
    texte.reserve(spalten.size());
    for (const auto &spalte : spalten)
        texte.push_back(spalte.Text(zeile, d));
    return texte;
}

} // namespace kessomat::permanenz
