// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/statistik.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "core/chancen.h"

namespace kessomat::statistik {
namespace {

// Boost's incomplete beta loses digits as the counts grow, about n units of
// the last place, and every value comes with its bound (Fehlerschranke), so
// that a text the bound leaves open is worked out in finer arithmetic
// (wahrscheinlichkeit.h). Every value is computed in double, whose series
// may stop at 12 digits: in the page long double is software, 40 times
// slower, and a tap at a million spins took 160 ms in it. Above a million
// coups the double's bound, up to 1.5e-5 of the value, leaves a text open
// now and then; such a value is worked out again in long double, whose
// bound is a thousand times narrower, before exact arithmetic is needed.
using Schnell = boost::math::binomial_distribution<
    double, boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                          boost::math::policies::digits10<12>>>;
using Genau = boost::math::binomial_distribution<long double>;
constexpr std::int64_t GrenzeSchnell = 1'000'000;

// The bound on the relative error of a value computed with V.
template <class V>
double FehlerIn(std::int64_t n)
{
    if constexpr (std::is_same_v<V, Genau>)
        return FehlerschrankeGenau(n);
    else
        return Fehlerschranke(n);
}

// Values below this may come out as zero where a tiny intermediate
// underflows; no column shows a digit of them.
constexpr double Winzig = 1e-150;

template <class V>
V Trefferverteilung(std::int64_t n, int felder)
{
    using T = typename V::value_type;
    return V(static_cast<T>(n), static_cast<T>(felder) / Taschen);
}

template <class V>
double Bis(const V &v, std::int64_t x)  // P(X <= x)
{
    using T = typename V::value_type;
    return x < 0 ? 0.0 : static_cast<double>(boost::math::cdf(v, static_cast<T>(x)));
}

template <class V>
double AbHier(const V &v, std::int64_t x)  // P(X >= x)
{
    using T = typename V::value_type;
    return x <= 0 ? 1.0 : static_cast<double>(boost::math::cdf(boost::math::complement(v, static_cast<T>(x - 1))));
}

template <class V>
typename V::value_type Einzelwahrscheinlichkeit(const V &v, std::int64_t x)  // P(X = x)
{
    using T = typename V::value_type;
    return boost::math::pdf(v, static_cast<T>(x));
}

// A value and a bound on its absolute error.
struct Naeherung {
    double Wert;
    double Fehler;
};

template <class V>
Naeherung AbdeckungMit(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    const V v = Trefferverteilung<V>(n, felder);
    const double eps = FehlerIn<V>(n);
    // Whichever side is smaller is subtracted, so that no digits cancel.
    if (von == 0) {
        const double p = Bis(v, bis);
        return {p, eps * p + Winzig};
    }
    if (bis == n) {
        const double p = AbHier(v, von);
        return {p, eps * p + Winzig};
    }
    const double oben = Bis(v, bis), unten = Bis(v, von - 1);
    return {std::max(0.0, oben - unten), eps * (oben + unten) + 2 * Winzig};
}

template <class V>
Naeherung PWertMit(std::int64_t n, int felder, std::int64_t h)
{
    using T = typename V::value_type;
    const std::int64_t h37 = h * Taschen;
    const std::int64_t nk = n * felder;
    const V v = Trefferverteilung<V>(n, felder);
    const T grenze = Einzelwahrscheinlichkeit(v, h) * (1 + static_cast<T>(1e-7L));

    // The distribution is unimodal: on the far side of the mean the outcomes
    // at most as likely as h form one tail, found by bisection. It starts at
    // jenseits, steps by richtung and ends before ende.
    const bool darunter = h37 < nk;
    const std::int64_t richtung = darunter ? 1 : -1;
    const std::int64_t jenseits = darunter ? (nk + Taschen - 1) / Taschen : nk / Taschen;
    const std::int64_t ende = darunter ? n + 1 : -1;
    std::int64_t lo = 0, hi = (ende - jenseits) * richtung;  // steps from jenseits
    while (lo < hi) {
        const std::int64_t mitte = lo + (hi - lo) / 2;
        if (Einzelwahrscheinlichkeit(v, jenseits + mitte * richtung) <= grenze)
            hi = mitte;
        else
            lo = mitte + 1;
    }
    const std::int64_t erster = jenseits + lo * richtung;

    // Whether the tail begins there is certain only when the outcomes on
    // either side of its first one are clearly on their side of the limit;
    // otherwise only finer arithmetic can tell.
    const double eps = FehlerIn<V>(n);
    const T marge = 3 * static_cast<T>(eps);
    const bool drin = erster == ende || Einzelwahrscheinlichkeit(v, erster) <= grenze * (1 - marge);
    const bool davor = erster == jenseits || Einzelwahrscheinlichkeit(v, erster - richtung) > grenze * (1 + marge);

    double p = 0;
    if (darunter)
        p = Bis(v, h) + (erster <= n ? AbHier(v, erster) : 0.0);
    else
        p = Bis(v, erster) + AbHier(v, h);
    return {std::min(1.0, p), drin && davor ? eps * p + 2 * Winzig : 1.0};
}

template <class V>
Naeherung AbdeckungNaeherung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    von = std::max<std::int64_t>(von, 0);
    bis = std::min(bis, n);
    if (bis < von)
        return {0.0, 0.0};
    if (von == 0 && bis == n)
        return {1.0, 0.0};
    return AbdeckungMit<V>(n, felder, von, bis);
}

template <class V>
Naeherung PWertNaeherung(std::int64_t n, int felder, std::int64_t h)
{
    // Exactly the expected value, compared in integers: p = 1.
    if (h * Taschen == n * felder)
        return {1.0, 0.0};
    const Naeherung w = PWertMit<V>(n, felder, h);
    // Near the mean, where neighbouring outcomes are nearly as likely, the
    // double may not tell where the far tail begins.
    if (std::is_same_v<V, Schnell> && w.Fehler >= 1 && n > GrenzeSchnell)
        return PWertMit<Genau>(n, felder, h);
    return w;
}

Schranken Eingeschlossen(const Naeherung &w)
{
    return {w.Wert, std::max(0.0, w.Wert - w.Fehler), std::min(1.0, w.Wert + w.Fehler)};
}

} // namespace

double Fehlerschranke(std::int64_t n)
{
    // Measured against MPFR over random counts up to 2^31 - 1, every chance
    // and hits from the mean to 40 deltas away (bench/fehlerschranke.cpp):
    // Boost's relative error in double stays below n + 8 units in the last
    // place (at most half of it in 3 000 samples above a million coups).
    // The bound allows 32 times that, and for the series, cut at 12 digits,
    // 2^-36 more.
    return 0x1p-36 + 32 * 0x1p-52 * (static_cast<double>(n) + 8);
}

double FehlerschrankeGenau(std::int64_t n)
{
    // The same measurement in long double (with p itself in long double):
    // below n + 8 units in its last place, 2^-63, plus the rounding to double.
    return 32 * 0x1p-63 * (static_cast<double>(n) + 8) + 8 * 0x1p-53;
}

double Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return AbdeckungNaeherung<Schnell>(n, felder, von, bis).Wert;
}

double KeinTreffer(std::int64_t n, int felder)
{
    return Abdeckung(n, felder, 0, 0);
}

double PWert(std::int64_t n, int felder, std::int64_t h)
{
    return PWertNaeherung<Schnell>(n, felder, h).Wert;
}

Schranken AbdeckungSchranken(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return Eingeschlossen(AbdeckungNaeherung<Schnell>(n, felder, von, bis));
}

Schranken PWertSchranken(std::int64_t n, int felder, std::int64_t h)
{
    return Eingeschlossen(PWertNaeherung<Schnell>(n, felder, h));
}

bool FeinerRechnen(std::int64_t n)
{
    return n > GrenzeSchnell;
}

Schranken AbdeckungSchrankenFein(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return Eingeschlossen(AbdeckungNaeherung<Genau>(n, felder, von, bis));
}

Schranken PWertSchrankenFein(std::int64_t n, int felder, std::int64_t h)
{
    return Eingeschlossen(PWertNaeherung<Genau>(n, felder, h));
}

} // namespace kessomat::statistik
