// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/statistik.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>

#include "core/chancen.h"

namespace kessomat::statistik {
namespace {

// Boost's incomplete beta loses digits as the counts grow, about n units of
// the last place: carried out in double it keeps better than 1e-10 up to a
// million coups, in long double (with p itself in long double) for every
// count. Long double costs four times the time, so it is taken only where
// it is needed; the double path may also stop its series at 12 digits.
using Schnell = boost::math::binomial_distribution<
    double, boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                          boost::math::policies::digits10<12>>>;
using Genau = boost::math::binomial_distribution<long double>;
constexpr std::int64_t GrenzeSchnell = 1'000'000;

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
    const double eps = Fehlerschranke(n);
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
    // otherwise only exact arithmetic can tell.
    const double eps = Fehlerschranke(n);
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

Naeherung AbdeckungNaeherung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    von = std::max<std::int64_t>(von, 0);
    bis = std::min(bis, n);
    if (bis < von)
        return {0.0, 0.0};
    if (von == 0 && bis == n)
        return {1.0, 0.0};
    return n <= GrenzeSchnell ? AbdeckungMit<Schnell>(n, felder, von, bis)
                              : AbdeckungMit<Genau>(n, felder, von, bis);
}

Naeherung PWertNaeherung(std::int64_t n, int felder, std::int64_t h)
{
    // Exactly the expected value, compared in integers: p = 1.
    if (h * Taschen == n * felder)
        return {1.0, 0.0};
    return n <= GrenzeSchnell ? PWertMit<Schnell>(n, felder, h) : PWertMit<Genau>(n, felder, h);
}

Schranken Eingeschlossen(const Naeherung &w)
{
    return {w.Wert, std::max(0.0, w.Wert - w.Fehler), std::min(1.0, w.Wert + w.Fehler)};
}

} // namespace

double Fehlerschranke(std::int64_t n)
{
    // Measured against MPFR over random counts up to 2^31 - 1, every chance
    // and hits from the mean to 38 deltas away: Boost's relative error stays
    // below n + 8 units in the last place of the type it computes in (2^-52
    // in double, up to a million coups; 2^-63 in long double above, plus the
    // rounding to double). The bound allows 32 times that, and for the double
    // path's series, cut at 12 digits, 2^-36 more.
    const auto n2 = static_cast<double>(n);
    if (n <= GrenzeSchnell)
        return 0x1p-36 + 32 * 0x1p-52 * (n2 + 8);
    return 32 * 0x1p-63 * (n2 + 8) + 8 * 0x1p-53;
}

double Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return AbdeckungNaeherung(n, felder, von, bis).Wert;
}

double KeinTreffer(std::int64_t n, int felder)
{
    return Abdeckung(n, felder, 0, 0);
}

double PWert(std::int64_t n, int felder, std::int64_t h)
{
    return PWertNaeherung(n, felder, h).Wert;
}

Schranken AbdeckungSchranken(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return Eingeschlossen(AbdeckungNaeherung(n, felder, von, bis));
}

Schranken PWertSchranken(std::int64_t n, int felder, std::int64_t h)
{
    return Eingeschlossen(PWertNaeherung(n, felder, h));
}

} // namespace kessomat::statistik
