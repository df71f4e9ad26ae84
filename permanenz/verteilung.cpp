// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/verteilung.h"

#include <algorithm>

#include "core/chancen.h"

namespace kessomat::statistik {
namespace {

// 1 + 1e-7 as a fraction: P(X = x) <= P(X = h) (1 + 1e-7) exactly when
// x's term times Zehnmillionen is at most h's times Zehnmillionen + 1.
constexpr std::uint64_t Zehnmillionen = 10'000'000;

// Whether t_x <= t_h (1 + 1e-7) for sure, and whether t_x > t_h (1 + 1e-7)
// for sure, from the bounds of both terms.
bool SicherHoechstens(const Summe &x, const Summe &h)
{
    return x.Oben * Zehnmillionen <= h.Unten * (Zehnmillionen + 1);
}

bool SicherMehr(const Summe &x, const Summe &h)
{
    return x.Unten * Zehnmillionen > h.Oben * (Zehnmillionen + 1);
}

// From GenugBits on an outcome the bounds leave open within KurzeSpanne of
// h is decided in integers, from GleichBits on any is taken as equal.
constexpr int GenugBits = 1024;
constexpr int GleichBits = 8192;
constexpr std::int64_t KurzeSpanne = 4096;

} // namespace

bool HoechstensSoWahrscheinlich(std::int64_t n, int felder, std::int64_t x, std::int64_t h)
{
    // P(X = x) / P(X = h) is the product over the steps from h to x of the
    // ratios of neighbouring terms; compared with 1 + 1e-7 cross-multiplied.
    Ganzzahl zaehler = Zehnmillionen, nenner = Zehnmillionen + 1;
    const std::uint64_t k = static_cast<std::uint64_t>(felder), q = static_cast<std::uint64_t>(Taschen - felder);
    for (std::int64_t i = std::min(x, h) + 1; i <= std::max(x, h); ++i) {
        const auto hoch = static_cast<std::uint64_t>(n - i + 1) * k, runter = static_cast<std::uint64_t>(i) * q;
        zaehler *= x > h ? hoch : runter;
        nenner *= x > h ? runter : hoch;
    }
    return zaehler <= nenner;
}

Ganzzahl Zweihoch(int bits)
{
    // Shifted in place: the expression GCC would see in Ganzzahl(1) << bits
    // makes it warn of uninitialised limbs that are none.
    Ganzzahl eins = 1;
    eins <<= bits;
    return eins;
}

Verteilung::Verteilung(std::int64_t n, int felder, int bits)
    : n_(n), k_(felder), bits_(bits), m_(std::min(n, (n + 1) * felder / Taschen))
{
    unten_.Abwaerts = true;
    Gehe(unten_);
    Gehe(oben_);
}

std::uint64_t Verteilung::Zaehler(const Arm &arm, std::int64_t s) const
{
    return static_cast<std::uint64_t>(arm.Abwaerts ? (m_ - s + 1) * (Taschen - k_) : (n_ - m_ - s + 1) * k_);
}

std::uint64_t Verteilung::Nenner(const Arm &arm, std::int64_t s) const
{
    return static_cast<std::uint64_t>(arm.Abwaerts ? (n_ - m_ + s) * k_ : (m_ + s) * (Taschen - k_));
}

void Verteilung::Gehe(Arm &arm) const
{
    const std::int64_t schritte = arm.Abwaerts ? m_ : n_ - m_;
    Ganzzahl term = Zweihoch(bits_), summe = 0;
    arm.Terme.push_back(term);
    arm.Summen.push_back(summe);
    for (std::int64_t s = 1; s <= schritte; ++s) {
        term *= Zaehler(arm, s);
        term /= Nenner(arm, s);
        summe += term;
        if (s % Abstand == 0) {
            arm.Terme.push_back(term);
            arm.Summen.push_back(summe);
        }
        arm.Laenge = s;
        if (term.is_zero() && s < schritte) {
            // Every term from here on is below s units, and the ratios only
            // fall: the rest is at most s r / (1 - r) with the next ratio r.
            const std::uint64_t z = Zaehler(arm, s + 1), nn = Nenner(arm, s + 1);
            if (z < nn) {
                arm.Rest = (Ganzzahl(s) * z + (nn - z - 1)) / (nn - z);
                return;
            }
        }
    }
    arm.Vollstaendig = true;
}

Verteilung::Stelle Verteilung::An(const Arm &arm, std::int64_t s) const
{
    const auto stuetze = static_cast<std::size_t>(s / Abstand);
    Stelle stelle{arm.Terme[stuetze], arm.Summen[stuetze]};
    for (std::int64_t i = static_cast<std::int64_t>(stuetze) * Abstand + 1; i <= s; ++i) {
        stelle.Term *= Zaehler(arm, i);
        stelle.Term /= Nenner(arm, i);
        stelle.Summe += stelle.Term;
    }
    return stelle;
}

Summe Verteilung::Schritte(const Arm &arm, std::int64_t von, std::int64_t bis) const
{
    if (von > arm.Laenge)
        return {0, arm.Rest};
    const std::int64_t ende = std::min(bis, arm.Laenge);
    Summe summe;
    summe.Unten = An(arm, ende).Summe - An(arm, von - 1).Summe;
    // The term at step s is low by less than s units.
    summe.Oben = summe.Unten + Ganzzahl(von + ende) * (ende - von + 1) / 2;
    if (bis > arm.Laenge)
        summe.Oben += arm.Rest;
    return summe;
}

Summe Verteilung::Term(std::int64_t j) const
{
    if (j == m_)
        return {Zweihoch(bits_), Zweihoch(bits_)};
    const Arm &arm = j < m_ ? unten_ : oben_;
    const std::int64_t s = j < m_ ? m_ - j : j - m_;
    if (s > arm.Laenge)
        return {0, arm.Rest};
    Ganzzahl term = An(arm, s).Term;
    return {term, term + s};
}

Summe Verteilung::Spanne(std::int64_t von, std::int64_t bis) const
{
    von = std::max<std::int64_t>(von, 0);
    bis = std::min(bis, n_);
    Summe summe{0, 0};
    if (von > bis)
        return summe;
    const auto dazu = [&](const Summe &teil) {
        summe.Unten += teil.Unten;
        summe.Oben += teil.Oben;
    };
    if (von < m_)
        dazu(Schritte(unten_, m_ - std::min(bis, m_ - 1), m_ - von));
    if (von <= m_ && m_ <= bis)
        dazu(Term(m_));
    if (bis > m_)
        dazu(Schritte(oben_, std::max(von, m_ + 1) - m_, bis - m_));
    return summe;
}

Festschranken Verteilung::Quotient(const Summe &menge, const Summe &rest) const
{
    // The probability is menge / (menge + rest); it grows with menge and
    // falls with rest.
    Festschranken p;
    p.Bits = bits_;
    p.Unten = (menge.Unten << bits_) / (menge.Unten + rest.Oben);
    const Ganzzahl nenner = menge.Oben + rest.Unten;
    p.Oben = ((menge.Oben << bits_) + nenner - 1) / nenner;
    return p;
}

Festschranken Verteilung::Bereich(std::int64_t von, std::int64_t bis) const
{
    von = std::max<std::int64_t>(von, 0);
    bis = std::min(bis, n_);
    if (von > bis)
        return {0, 0, bits_};
    Summe rest = Spanne(0, von - 1);
    const Summe oberhalb = Spanne(bis + 1, n_);
    rest.Unten += oberhalb.Unten;
    rest.Oben += oberhalb.Oben;
    return Quotient(Spanne(von, bis), rest);
}

template <class Bedingung>
std::int64_t Verteilung::Erste(const Arm &arm, std::int64_t von, std::int64_t bis, Bedingung bedingung) const
{
    // A bisection over the stored terms narrows it to one stretch between
    // two of them, walked step by step. Any step found to hold is a valid
    // answer, even where the rounding makes the condition waver.
    const auto schranken = [&](std::int64_t s, const Ganzzahl &term) {
        return s == 0 ? Summe{term, term} : Summe{term, term + s};
    };
    if (bis < von)
        return bis + 1;
    std::size_t lo = static_cast<std::size_t>((von + Abstand - 1) / Abstand);
    std::size_t hi = std::min(arm.Terme.size(), static_cast<std::size_t>(bis / Abstand) + 1);
    const std::size_t erste = lo;
    while (lo < hi) {
        const std::size_t mitte = lo + (hi - lo) / 2;
        if (bedingung(schranken(static_cast<std::int64_t>(mitte) * Abstand, arm.Terme[mitte])))
            hi = mitte;
        else
            lo = mitte + 1;
    }
    // The stretch ends at the stored term found, or at the end of the walk.
    const bool gefunden = lo < std::min(arm.Terme.size(), static_cast<std::size_t>(bis / Abstand) + 1);
    const std::int64_t ende = std::min(bis, gefunden ? static_cast<std::int64_t>(lo) * Abstand : arm.Laenge);
    std::int64_t s = lo > erste ? static_cast<std::int64_t>(lo - 1) * Abstand + 1 : von;
    const auto stuetze = static_cast<std::size_t>((s - 1) / Abstand);
    Ganzzahl term = arm.Terme[stuetze];
    for (std::int64_t i = static_cast<std::int64_t>(stuetze) * Abstand + 1; i < s; ++i) {
        term *= Zaehler(arm, i);
        term /= Nenner(arm, i);
    }
    if (s == 0 && bedingung(schranken(0, term)))
        return 0;
    for (s = std::max<std::int64_t>(s, 1); s <= ende; ++s) {
        term *= Zaehler(arm, s);
        term /= Nenner(arm, s);
        if (bedingung(schranken(s, term)))
            return s;
    }
    // Beyond the walk every term has the same bounds: one step stands for all.
    if (ende == arm.Laenge && arm.Laenge < bis && bedingung(Summe{0, arm.Rest}))
        return arm.Laenge + 1;
    return bis + 1;
}

Verteilung::Grenze Verteilung::Jenseits(const Summe &schwelle, bool aufwaerts) const
{
    // Beyond the mean the terms fall with every step away from it: the
    // outcomes that belong to the p-value are those from some step on. A step
    // found to be at most the threshold for sure bounds it from above, one
    // found to be above it for sure from below.
    const std::int64_t nk = n_ * k_;
    const std::int64_t anfang = aufwaerts ? (nk + Taschen - 1) / Taschen : nk / Taschen;
    const Arm &arm = aufwaerts ? oben_ : unten_;
    const std::int64_t erster = aufwaerts ? anfang - m_ : m_ - anfang;  // the step of the first outcome
    const std::int64_t letzter = aufwaerts ? n_ - m_ : m_;
    const std::int64_t sicher =
        Erste(arm, erster, letzter, [&](const Summe &term) { return SicherHoechstens(term, schwelle); });
    std::int64_t vielleicht =
        Erste(arm, erster, sicher - 1, [&](const Summe &term) { return !SicherMehr(term, schwelle); });
    // The step before it must be above the threshold for sure; where the
    // rounding wavered it may not have been looked at.
    if (vielleicht > erster && !SicherMehr(Term(aufwaerts ? m_ + vielleicht - 1 : m_ - vielleicht + 1), schwelle))
        vielleicht = erster;
    return {vielleicht - erster, sicher - erster};
}

Festschranken Verteilung::PWert(std::int64_t h) const
{
    const std::int64_t h37 = h * Taschen, nk = n_ * k_;
    if (h37 == nk)
        return {Zweihoch(bits_), Zweihoch(bits_), bits_};
    const bool darunter = h37 < nk;
    const std::int64_t anfang = darunter ? (nk + Taschen - 1) / Taschen : nk / Taschen;
    Grenze g = Jenseits(Term(h), darunter);
    // Only a term equal to the threshold stays undecided however many bits
    // are spent; the definition counts it. Close to h it is decided in
    // integers, and from GleichBits on one still undecided is taken as equal.
    while (bits_ >= GenugBits && g.Vielleicht < g.Sicher) {
        const std::int64_t x = darunter ? anfang + g.Vielleicht : anfang - g.Vielleicht;
        if (bits_ < GleichBits && (x > h ? x - h : h - x) > KurzeSpanne)
            break;
        if (bits_ >= GleichBits || HoechstensSoWahrscheinlich(n_, k_, x, h))
            g.Sicher = g.Vielleicht;
        else
            ++g.Vielleicht;
    }
    Summe menge, rest;
    if (darunter) {
        const Summe eigene = Spanne(0, h), sicher = Spanne(anfang + g.Sicher, n_),
                    vielleicht = Spanne(anfang + g.Vielleicht, n_);
        menge = {eigene.Unten + sicher.Unten, eigene.Oben + vielleicht.Oben};
        rest = {Spanne(h + 1, anfang + g.Vielleicht - 1).Unten, Spanne(h + 1, anfang + g.Sicher - 1).Oben};
    } else {
        const Summe eigene = Spanne(h, n_), sicher = Spanne(0, anfang - g.Sicher),
                    vielleicht = Spanne(0, anfang - g.Vielleicht);
        menge = {eigene.Unten + sicher.Unten, eigene.Oben + vielleicht.Oben};
        rest = {Spanne(anfang - g.Vielleicht + 1, h - 1).Unten, Spanne(anfang - g.Sicher + 1, h - 1).Oben};
    }
    return Quotient(menge, rest);
}

} // namespace kessomat::statistik
