// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/chancen.h"
#include "core/extended.h"
#include "core/fehler.h"
#include "core/format.h"
#include "core/rechnung.h"

namespace kessomat {

// One band as the window shows it.
struct DeltaBereich {
    std::string Unten;       // lower bound, or the fixed "0.00" below zero
    std::string Oben;        // upper bound, never clamped
    std::string Abweichung;  // half-width: one or three deltas

    friend bool operator==(const DeltaBereich &, const DeltaBereich &) = default;
};

// The lower bound of a band that reaches below zero. It is a fixed text, not
// a formatted number, and so keeps its full stop under every separator: the
// player sees at a glance that the band was cut, not computed to zero.
inline constexpr std::string_view UntenAbgeschnitten = "0.00";

inline constexpr std::string_view MeldungUngueltigeOperation = "Invalid floating point operation";

// Expected number of hits of a chance over n coups. The index is 0 to 9.
double BerechneErwartung(int index, std::int32_t n);

// The delta (standard deviation) of the hits. Throws Gleitkommafehler with
// "Invalid floating point operation" for a negative n.
double BerechneDelta(int index, std::int32_t n);

// One band's values as computed, before they become texts.
using BandGrenzen = rechnung::Band<Extended>;

BandGrenzen BildeGrenzen(double erwartung, double delta, int faktor);

// The three texts of a band's values.
DeltaBereich BereichTexte(const BandGrenzen &band, std::string_view trenner);

// The first of them: the lower bound, or UntenAbgeschnitten below zero.
std::string UntenText(const BandGrenzen &band, std::string_view trenner);

// The band of faktor deltas (1 or 3) around the expected value.
DeltaBereich BildeBereich(double erwartung, double delta, int faktor, std::string_view trenner);

// The seven texts of one calculation, in the order the window reads them.
struct Ergebnis {
    std::string Erwartung;
    DeltaBereich Bereich1;
    DeltaBereich Bereich3;

    friend bool operator==(const Ergebnis &, const Ergebnis &) = default;
};

// The whole hit counts inside a band as computed: from the first at or above
// its lower bound (never below zero) to the last at or below its upper bound.
// Empty when Bis < Von.
struct Trefferspanne {
    std::int64_t Von = 0;
    std::int64_t Bis = -1;

    bool Enthaelt(std::int64_t treffer) const { return treffer >= Von && treffer <= Bis; }
};

// One calculation as every caller outside the window needs it: the values as
// computed, the bounds the texts are formatted from, and the seven texts.
struct Rechnung {
    double Erwartung = 0;
    double Delta = 0;
    BandGrenzen Grenzen1{};
    BandGrenzen Grenzen3{};
    Ergebnis Texte;

    Trefferspanne Spanne1() const;
    Trefferspanne Spanne3() const;

    // (treffer - E) / delta in extended precision, as a text and as a value.
    // The delta is not zero here (n > 0).
    std::string EcartText(std::int64_t treffer, std::string_view trenner) const;
    double Ecart(std::int64_t treffer) const;
};

// The steps of the calculate command in their order: BerechneErwartung,
// BerechneDelta, then both bands as BildeBereich forms them. Throws like
// BerechneDelta.
Rechnung Berechne(int index, std::int32_t n, std::string_view trenner);

// The same values without their texts (Texte stays empty), for callers that
// form only the texts they show, with a separator of their own.
Rechnung BerechneWerte(int index, std::int32_t n);

} // namespace kessomat
