// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/trennschaerfe.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>

#include "core/chancen.h"
#include "permanenz/jederzeit.h"
#include "permanenz/kessel.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenz {
namespace {

constexpr std::int64_t GroessteZahlCoups = kessomat::GroessteAnzahlCoups;

// The tails in double: promoted to long double (a software quad in the
// page's WebAssembly) Boost's incomplete beta came out wrong there for
// thousands of hits, and a bound on the chance needs no more digits.
using InDouble = boost::math::policies::policy<boost::math::policies::promote_double<false>>;

// What the verdict tests: pockets, share, and which way.
struct Ziel {
    int Felder = 1;
    double Gewicht = 0;
    Richtung Seiten = Richtung::Beide;
};

Ziel ZielDerChance(int chance)
{
    for (const Test &t : KesselTests()) {
        if (t.Satz && t.Satz->Chance == chance)
            return {t.Felder, t.Gewicht, RichtungDes(t)};
    }
    return {};
}

Ziel ZielDesSektors(int laenge)
{
    for (const Test &t : KesselTests()) {
        if (t.Art == Testart::Sektor && t.Felder == laenge)
            return {t.Felder, t.Gewicht, RichtungDes(t)};
    }
    return {};
}

Ziel ZielDesWurfs(int laenge)
{
    for (const Test &t : KesselTests()) {
        if (t.Art == Testart::Wurf && t.Strom == Strom::Wechsel && t.Felder == laenge)
            return {t.Felder, t.Gewicht, RichtungDes(t)};
    }
    return {};
}

// The first h in [von, n] where the bet's value reaches log `grenze`, or
// n + 1: above the fair mean the mixture only grows with h.
std::int64_t ErsterTreffer(const Ziel &z, std::int64_t n, std::int64_t von, double grenze)
{
    std::int64_t lo = von, hi = n + 1;
    while (lo < hi) {
        const std::int64_t mitte = lo + (hi - lo) / 2;
        if (LogMischung(z.Felder, z.Seiten, n, mitte) >= grenze)
            hi = mitte;
        else
            lo = mitte + 1;
    }
    return lo;
}

// The last h in [0, bis] where it does, or -1: below the mean it only
// grows as h falls.
std::int64_t LetzterTreffer(const Ziel &z, std::int64_t n, std::int64_t bis, double grenze)
{
    std::int64_t lo = -1, hi = bis;
    while (lo < hi) {
        const std::int64_t mitte = hi - (hi - lo) / 2;
        if (LogMischung(z.Felder, z.Seiten, n, mitte) >= grenze)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    return lo;
}

double Trennschaerfe(const Ziel &z, double faktor, std::int64_t n)
{
    const double p0 = z.Felder / static_cast<double>(Taschen);
    const double p = std::clamp(faktor * p0, 0.0, 1.0);
    if (n <= 0 || (faktor < 1 && z.Seiten == Richtung::Aufwaerts))
        return 0;
    const double grenze = -std::log(Niveau * z.Gewicht);
    const auto mitte = static_cast<std::int64_t>(std::floor(n * p0));
    if (faktor >= 1) {
        const std::int64_t h = ErsterTreffer(z, n, mitte, grenze);
        if (h > n)
            return 0;
        return h == 0 || p >= 1 ? 1.0 : boost::math::ibeta(static_cast<double>(h), n - h + 1.0, p, InDouble());
    }
    const std::int64_t h = LetzterTreffer(z, n, mitte, grenze);
    if (h < 0)
        return 0;
    return h >= n || p <= 0 ? 1.0 : boost::math::ibetac(h + 1.0, static_cast<double>(n - h), p, InDouble());
}

std::optional<std::int64_t> CoupsNoetig(const Ziel &z, double faktor)
{
    if (faktor * z.Felder / Taschen > 1)
        return std::nullopt;  // no pocket hits more often than always
    // Doubling until the chance is reached, then halving the step between
    // the last two counts. The tail moves in steps of whole hits, so the
    // count found reaches 80 % without being sure that no smaller one does
    // by a hair.
    std::int64_t zuWenig = 0, genug = 16;
    while (Trennschaerfe(z, faktor, genug) < Gewuenscht) {
        if (genug >= GroessteZahlCoups)
            return std::nullopt;
        zuWenig = genug;
        genug = std::min(GroessteZahlCoups, genug * 2);
    }
    while (genug - zuWenig > 1) {
        const std::int64_t mitte = zuWenig + (genug - zuWenig) / 2;
        (Trennschaerfe(z, faktor, mitte) >= Gewuenscht ? genug : zuWenig) = mitte;
    }
    return genug;
}

} // namespace

double Trennschaerfe(int chance, double faktor, std::int64_t n)
{
    return Trennschaerfe(ZielDerChance(chance), faktor, n);
}

double TrennschaerfeSektor(int laenge, double faktor, std::int64_t n)
{
    return Trennschaerfe(ZielDesSektors(laenge), faktor, n);
}

std::optional<std::int64_t> CoupsNoetigSektor(int laenge, double faktor)
{
    return CoupsNoetig(ZielDesSektors(laenge), faktor);
}

double TrennschaerfeWurf(int laenge, double faktor, std::int64_t n)
{
    return Trennschaerfe(ZielDesWurfs(laenge), faktor, n);
}

std::optional<std::int64_t> CoupsNoetigWurf(int laenge, double faktor)
{
    const auto wuerfe = CoupsNoetig(ZielDesWurfs(laenge), faktor);
    if (!wuerfe || *wuerfe >= GroessteZahlCoups)
        return std::nullopt;
    return *wuerfe + 1;
}

std::optional<std::int64_t> CoupsNoetig(int chance, double faktor)
{
    return CoupsNoetig(ZielDerChance(chance), faktor);
}

std::optional<double> KleinsterFaktor(int chance, std::int64_t n)
{
    const int felder = Chancen[static_cast<std::size_t>(chance)].Felder;
    double zuKlein = 1, genug = Taschen / static_cast<double>(felder);
    if (Trennschaerfe(chance, genug, n) < Gewuenscht)
        return std::nullopt;
    // For a fixed n the chance grows with the factor: the bound on the hits
    // stays, the binomial tail beyond it grows.
    for (int i = 0; i < 60; ++i) {
        const double mitte = (zuKlein + genug) / 2;
        (Trennschaerfe(chance, mitte, n) >= Gewuenscht ? genug : zuKlein) = mitte;
    }
    return genug;
}

double FaktorAusVorteil(double vorteil)
{
    return (1 + vorteil) * Taschen / (Taschen - 1);
}

} // namespace kessomat::permanenz
