// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/trennschaerfe.h"

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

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

// The level a bet's value must reach, log 1 / (0.05 w), and the error of
// its computed log E_n after n spins: the mixture's terms h a_j + m b_j
// hold n units of a log of at most 0.56, each rounded (log1p's, the
// product's and the sum's roundings, the log-sum-exp), well within 2^-49
// (n + 8). Compared against the level raised by it, a value counts as
// reaching the level only where it certainly does, so that the chances
// below are at least what they say.
double Grenze(const Ziel &z)
{
    return -std::log(Niveau * z.Gewicht);
}

double LogFehler(std::int64_t n)
{
    return 0x1p-49 * (static_cast<double>(n) + 8);
}

// The relative error of Boost's tails in double for n coups: measured
// against MPFR as at most n + 8 units in the last place, allowed 32 times
// that and 2^-36 more, as statistik.h's bound for the same functions.
double TailFehler(std::int64_t n)
{
    return 0x1p-36 + 32 * 0x1p-52 * (static_cast<double>(n) + 8);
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

double Wahrscheinlichkeit(const Ziel &z, double faktor)
{
    return std::clamp(faktor * z.Felder / static_cast<double>(Taschen), 0.0, 1.0);
}

// P(H >= h) and P(H <= h) for H binomial (n, p).
double AbTreffer(std::int64_t n, double p, std::int64_t h)
{
    if (h > n)
        return 0;
    return h <= 0 || p >= 1 ? 1.0 : boost::math::ibeta(static_cast<double>(h), n - h + 1.0, p, InDouble());
}

double BisTreffer(std::int64_t n, double p, std::int64_t h)
{
    if (h < 0)
        return 0;
    return h >= n || p <= 0 ? 1.0 : boost::math::ibetac(h + 1.0, static_cast<double>(n - h), p, InDouble());
}

double Trennschaerfe(const Ziel &z, double faktor, std::int64_t n)
{
    const double p0 = z.Felder / static_cast<double>(Taschen);
    const double p = Wahrscheinlichkeit(z, faktor);
    if (n <= 0 || (faktor < 1 && z.Seiten == Richtung::Aufwaerts))
        return 0;
    const double grenze = Grenze(z) + LogFehler(n);
    const auto mitte = static_cast<std::int64_t>(std::floor(n * p0));
    if (faktor >= 1)
        return AbTreffer(n, p, ErsterTreffer(z, n, mitte, grenze));
    return BisTreffer(n, p, LetzterTreffer(z, n, mitte, grenze));
}

// At least the chance of any count in [von, bis]. Upwards the search for
// the hits starts at the mean's floor, at least floor(von p0); there the
// upward half of the mixture is largest at von, the downward half at bis
// and at those least hits, so no count of the range reaches the level
// below the first h where these two together do. The tail beyond those
// hits at bis holds the chance of every count. Downwards the same
// mirrored: the downward half is largest at bis, the upward half at von
// and at the most hits floor(bis p0), and the tail below at von holds it.
double Schranke(const Ziel &z, double faktor, std::int64_t von, std::int64_t bis)
{
    const double p0 = z.Felder / static_cast<double>(Taschen);
    const double p = Wahrscheinlichkeit(z, faktor);
    if (faktor < 1 && z.Seiten == Richtung::Aufwaerts)
        return 0;
    const double grenze = Grenze(z) - LogFehler(bis);
    const auto summe = [](double a, double b) {
        const double g = std::max(a, b);
        return g == -std::numeric_limits<double>::infinity() ? g : g + std::log(std::exp(a - g) + std::exp(b - g));
    };
    if (faktor >= 1) {
        const auto unten = static_cast<std::int64_t>(std::floor(von * p0));
        const double ab = LogMischungsteile(z.Felder, z.Seiten, bis, unten).Ab;
        std::int64_t lo = unten, hi = bis + 1;
        while (lo < hi) {
            const std::int64_t mitte = lo + (hi - lo) / 2;
            if (summe(LogMischungsteile(z.Felder, z.Seiten, von, mitte).Auf, ab) >= grenze)
                hi = mitte;
            else
                lo = mitte + 1;
        }
        return AbTreffer(bis, p, lo);
    }
    const auto oben = static_cast<std::int64_t>(std::floor(bis * p0));
    const double auf = LogMischungsteile(z.Felder, z.Seiten, von, oben).Auf;
    std::int64_t lo = -1, hi = oben;
    while (lo < hi) {
        const std::int64_t mitte = hi - (hi - lo) / 2;
        if (summe(LogMischungsteile(z.Felder, z.Seiten, bis, mitte).Ab, auf) >= grenze)
            lo = mitte;
        else
            hi = mitte - 1;
    }
    return BisTreffer(von, p, lo);
}

// The first count in [von, bis] whose chance certainly reaches 80 %:
// ranges whose bound stays below are passed over, the others halved.
std::optional<std::int64_t> ErsterGenug(const Ziel &z, double faktor, std::int64_t von, std::int64_t bis)
{
    if (Schranke(z, faktor, von, bis) * (1 + TailFehler(bis)) < Gewuenscht)
        return std::nullopt;
    if (von == bis) {
        if (Trennschaerfe(z, faktor, von) * (1 - TailFehler(von)) >= Gewuenscht)
            return von;
        return std::nullopt;
    }
    const std::int64_t mitte = von + (bis - von) / 2;
    if (const auto erster = ErsterGenug(z, faktor, von, mitte))
        return erster;
    return ErsterGenug(z, faktor, mitte + 1, bis);
}

std::optional<std::int64_t> CoupsNoetig(const Ziel &z, double faktor)
{
    if (faktor * z.Felder / Taschen > 1)
        return std::nullopt;  // no pocket hits more often than always
    // The chance moves in a saw: it grows while the hits needed stay, and
    // drops when one more hit is needed; above the first count that reaches
    // 80 % it may dip below again, but the verdict's value never rises, so
    // the first is enough. Doubling finds a count that reaches it, then the
    // ranges below it are searched for the first.
    std::int64_t genug = 16;
    while (Trennschaerfe(z, faktor, genug) * (1 - TailFehler(genug)) < Gewuenscht) {
        if (genug >= GroessteZahlCoups)
            return std::nullopt;
        genug = std::min(GroessteZahlCoups, genug * 2);
    }
    return ErsterGenug(z, faktor, 1, genug);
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
