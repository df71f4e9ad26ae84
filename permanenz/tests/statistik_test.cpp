// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/statistik.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

namespace kessomat::statistik {
namespace {

// Values from exact rational arithmetic (sums of binomial terms as fractions).
struct Fall {
    const char *name;
    std::int64_t n;
    int felder;
    std::int64_t von, bis;
    double prozent;
};

void PrintTo(const Fall &f, std::ostream *os) { *os << f.name; }

class AbdeckungGenau : public ::testing::TestWithParam<Fall> {};

TEST_P(AbdeckungGenau, matches_exact_fractions)
{
    const Fall &f = GetParam();
    EXPECT_NEAR(Abdeckung(f.n, f.felder, f.von, f.bis) * 100, f.prozent, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AbdeckungGenau,
    ::testing::Values(Fall{"Zahl_37_nur_ein_Treffer", 37, 1, 1, 1, 37.2930549601623},
                      Fall{"Zahl_37_null_bis_drei", 37, 1, 0, 3, 98.26757312388112},
                      Fall{"einfache_Chance_100", 100, 18, 44, 53, 68.26744247624806},
                      Fall{"Dutzend_37_drei_Delta", 37, 12, 4, 20, 99.75243884743936},
                      Fall{"Zahl_370", 370, 1, 7, 13, 74.07646499083145},
                      Fall{"Zahl_1_keiner", 1, 1, 0, 0, 97.29729729729729},
                      Fall{"null_Coups", 0, 18, 0, 0, 100.0},
                      Fall{"leerer_Bereich", 37, 1, 2, 1, 0.0},
                      Fall{"bis_ueber_n_hinaus", 37, 1, 1, 99, 63.71486544416641}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeinTreffer, is_the_chance_of_a_miss_to_the_power_n)
{
    EXPECT_NEAR(KeinTreffer(37, 1) * 100, 36.28513455583359, 1e-10);
    EXPECT_NEAR(KeinTreffer(370, 1) * 100, 0.003956283266099982, 1e-14);
    EXPECT_EQ(KeinTreffer(0, 1), 1.0);
    EXPECT_EQ(KeinTreffer(2147483647, 1), 0.0);  // below the smallest double
}

TEST(PWert, matches_exact_fractions)
{
    EXPECT_NEAR(PWert(370, 1, 5) * 100, 14.513495358181562, 1e-9);
    EXPECT_NEAR(PWert(370, 1, 20) * 100, 0.3461073231380718, 1e-10);
    EXPECT_NEAR(PWert(100, 18, 60) * 100, 2.732356947792749, 1e-9);
    EXPECT_EQ(PWert(370, 1, 10), 1.0);  // exactly the expected value
    EXPECT_EQ(PWert(37, 12, 12), 1.0);
    EXPECT_EQ(PWert(0, 18, 0), 1.0);
}

// The two-sided p-value of h hits above the mean, in 50 digits: the upper
// tail from h, and the lower tail up to the last outcome at most as likely as
// h (within the factor 1 + 1e-7), found by stepping from h's mirror image.
template <class Verteilung, class Genau>
Genau ZweiseitigerPWert(const Verteilung &v, const Genau &mittel, std::int64_t h)
{
    const Genau grenze = pdf(v, Genau(h)) * (1 + Genau(1) / 10'000'000);
    auto x = static_cast<std::int64_t>(floor(2 * mittel - Genau(h)));
    while (x >= 0 && pdf(v, Genau(x)) > grenze)
        --x;
    while (pdf(v, Genau(x + 1)) <= grenze)
        ++x;
    const Genau unten = x < 0 ? Genau(0) : cdf(v, Genau(x));
    return unten + cdf(complement(v, Genau(h - 1)));
}

// For the largest counts, Boost's incomplete beta in 50 decimal digits is
// the reference; the columns must agree to ten significant digits.
class GrosseZahlen : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(GrosseZahlen, probabilities_hold_ten_significant_digits)
{
    using Genau = boost::multiprecision::cpp_bin_float_50;
    const std::int64_t n = GetParam();
    for (const int felder : {18, 12, 1}) {
        const Genau p = Genau(felder) / 37;
        const boost::math::binomial_distribution<Genau> referenz(Genau(n), p);
        const Genau mittel = Genau(n) * p;
        const Genau delta = sqrt(Genau(n) * p * (1 - p));
        const auto von = static_cast<std::int64_t>(ceil(mittel - delta));
        const auto bis = static_cast<std::int64_t>(floor(mittel + delta));
        const Genau erwartet = cdf(referenz, Genau(bis)) - cdf(referenz, Genau(von - 1));
        const double wert = Abdeckung(n, felder, von, bis);
        EXPECT_NEAR(wert, static_cast<double>(erwartet), 1e-10 * static_cast<double>(erwartet)) << felder;
        EXPECT_NEAR(wert, 0.6827, 0.002);  // the one-delta band, near the normal 68.27 %

        const auto h = bis + 100;
        const double pwert = PWert(n, felder, h);
        EXPECT_GT(pwert, 0.0);
        EXPECT_LT(pwert, 0.35);
        const Genau referenzP = ZweiseitigerPWert(referenz, mittel, h);
        EXPECT_NEAR(pwert, static_cast<double>(referenzP), 1e-10 * static_cast<double>(referenzP)) << felder;
    }
}

// Both sides of the switch from double to long double, and the largest count.
INSTANTIATE_TEST_SUITE_P(Zaehlungen, GrosseZahlen, ::testing::Values(999'999, 1'000'000, 1'000'001, 30'000'000,
                                                                      2'147'483'647));

} // namespace
} // namespace kessomat::statistik
