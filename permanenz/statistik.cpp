// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/statistik.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>

#include "core/chancen.h"

namespace kessomat::statistik {
namespace {

// Boost's incomplete beta loses digits as the counts grow: carried out in
// double it keeps better than 1e-10 up to a million coups, in long double
// far beyond ten digits for every count. Long double costs four times the
// time, so it is taken only where it is needed; the double path may also
// stop its series at 12 digits, two more than the columns promise.
template <class Genauigkeit>
using VerteilungMit = boost::math::binomial_distribution<double, Genauigkeit>;
using Schnell = VerteilungMit<boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                                            boost::math::policies::digits10<12>>>;
using Genau = VerteilungMit<boost::math::policies::policy<>>;
constexpr std::int64_t GrenzeSchnell = 1'000'000;

template <class V>
V Treffer(std::int64_t n, int felder)
{
    return V(static_cast<double>(n), static_cast<double>(felder) / Taschen);
}

template <class V>
double Bis(const V &v, std::int64_t x)
{
    return x < 0 ? 0.0 : boost::math::cdf(v, static_cast<double>(x));
}

template <class V>
double AbHier(const V &v, std::int64_t x)  // P(X >= x)
{
    return x <= 0 ? 1.0 : boost::math::cdf(boost::math::complement(v, static_cast<double>(x - 1)));
}

template <class V>
double Punkt(const V &v, std::int64_t x)
{
    return boost::math::pdf(v, static_cast<double>(x));
}

template <class V>
double AbdeckungMit(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    const V v = Treffer<V>(n, felder);
    // Whichever side is smaller is subtracted, so that no digits cancel.
    if (von == 0)
        return Bis(v, bis);
    if (bis == n)
        return AbHier(v, von);
    return std::max(0.0, Bis(v, bis) - Bis(v, von - 1));
}

template <class V>
double PWertMit(std::int64_t n, int felder, std::int64_t h)
{
    const std::int64_t h37 = h * Taschen;
    const std::int64_t nk = n * felder;
    const V v = Treffer<V>(n, felder);
    const double grenze = Punkt(v, h) * (1 + 1e-7);

    // The distribution is unimodal: on the far side of the mean the outcomes
    // at most as likely as h form one tail, found by bisection.
    double p = 0;
    if (h37 < nk) {
        // First x >= ceil(mean) with P(X = x) <= grenze; P falls from there on.
        std::int64_t lo = (nk + Taschen - 1) / Taschen, hi = n + 1;
        while (lo < hi) {
            const std::int64_t mitte = lo + (hi - lo) / 2;
            if (Punkt(v, mitte) <= grenze)
                hi = mitte;
            else
                lo = mitte + 1;
        }
        p = Bis(v, h) + (lo <= n ? AbHier(v, lo) : 0.0);
    } else {
        // Last x <= floor(mean) with P(X = x) <= grenze; P rises up to there.
        std::int64_t lo = -1, hi = nk / Taschen;
        while (lo < hi) {
            const std::int64_t mitte = hi - (hi - lo) / 2;
            if (Punkt(v, mitte) <= grenze)
                lo = mitte;
            else
                hi = mitte - 1;
        }
        p = Bis(v, lo) + AbHier(v, h);
    }
    return std::min(1.0, p);
}

} // namespace

double Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    von = std::max<std::int64_t>(von, 0);
    bis = std::min(bis, n);
    if (bis < von)
        return 0.0;
    return n <= GrenzeSchnell ? AbdeckungMit<Schnell>(n, felder, von, bis)
                              : AbdeckungMit<Genau>(n, felder, von, bis);
}

double KeinTreffer(std::int64_t n, int felder)
{
    return Punkt(Treffer<Genau>(n, felder), 0);
}

double PWert(std::int64_t n, int felder, std::int64_t h)
{
    // Exactly the expected value, compared in integers: p = 1.
    if (h * Taschen == n * felder)
        return 1.0;
    return n <= GrenzeSchnell ? PWertMit<Schnell>(n, felder, h) : PWertMit<Genau>(n, felder, h);
}

} // namespace kessomat::statistik
