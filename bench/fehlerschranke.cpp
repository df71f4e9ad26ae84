// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// How far the columns' probabilities in double stray from the exact ones:
// at random counts from a million coups to 2^31 - 1 (log-uniform), every
// chance and hits from 40 deltas below the mean to 40 above, each of
// P(X <= x), P(X >= x) and the p-value against MPFR (the unit tests'
// reference), as a relative error in units of n + 8 units in the last place
// of a double, and as a share of the bound the columns allow
// (statistik::Fehlerschranke). A share of 1 or more is a bound that fails.
//
//   kessomat_bench_fehlerschranke [SAMPLES] [SEED]
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "permanenz/statistik.h"
#include "permanenz/tests/mpfr_binomial.h"

using namespace kessomat;

namespace {

double RelativerFehler(double wert, const referenz::Zahl &exakt)
{
    const double e = mpfr_get_d(exakt.get(), MPFR_RNDN);
    if (e < 1e-150)
        return 0;  // below what any column shows a digit of
    referenz::Zahl d;
    mpfr_sub_d(d.get(), exakt.get(), wert, MPFR_RNDN);
    return std::abs(mpfr_get_d(d.get(), MPFR_RNDN)) / e;
}

} // namespace

int main(int argc, char **argv)
{
    const int proben = argc > 1 ? std::atoi(argv[1]) : 60;
    std::mt19937_64 zufall(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 31);
    std::uniform_real_distribution<double> logN(std::log(1e6), std::log(2147483647.0)), abstand(-40, 40);
    const int felder[] = {1, 2, 3, 4, 6, 8, 12, 17, 18};
    double groesstUlp = 0, groesstAnteil = 0;
    for (int i = 0; i < proben; ++i) {
        const auto n = static_cast<std::int64_t>(std::exp(logN(zufall)));
        const int k = felder[zufall() % 9];
        const double mittel = static_cast<double>(n) * k / 37, delta = std::sqrt(mittel * (37 - k) / 37);
        const std::int64_t x = std::clamp<std::int64_t>(std::llround(mittel + abstand(zufall) * delta), 0, n);
        const referenz::Binomial b(n, k);
        const double ulps = (static_cast<double>(n) + 8) * 0x1p-52;
        const double fehler[] = {RelativerFehler(statistik::Abdeckung(n, k, 0, x), b.Bis(x)),
                                 RelativerFehler(statistik::Abdeckung(n, k, x, n), b.AbHier(x)),
                                 RelativerFehler(statistik::PWert(n, k, x), b.PWert(x))};
        const double f = *std::max_element(std::begin(fehler), std::end(fehler));
        groesstUlp = std::max(groesstUlp, f / ulps);
        groesstAnteil = std::max(groesstAnteil, f / statistik::Fehlerschranke(n));
        std::printf("n %10lld k %2d x %10lld (%+6.1f deltas): error %.3g = %.4f (n + 8) ulp, %.4f of the bound\n",
                    static_cast<long long>(n), k, static_cast<long long>(x), (static_cast<double>(x) - mittel) / delta, f,
                    f / ulps, f / statistik::Fehlerschranke(n));
        std::fflush(stdout);
    }
    std::printf("largest: %.4f (n + 8) ulp, %.4f of the bound, over %d samples\n", groesstUlp, groesstAnteil, proben);
    return groesstAnteil < 1 ? 0 : 1;
}
