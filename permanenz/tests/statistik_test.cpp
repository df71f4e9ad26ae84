// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/statistik.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <gtest/gtest.h>

#include <random>

#include "permanenz/tests/mpfr_binomial.h"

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
// the reference; the values in double must agree within n + 8 units in
// their last place (ten significant digits up to a million coups), what
// their error bound takes as measured.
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
        const double genau = std::max(1e-10, 0x1p-52 * (static_cast<double>(n) + 8));
        const double wert = Abdeckung(n, felder, von, bis);
        EXPECT_NEAR(wert, static_cast<double>(erwartet), genau * static_cast<double>(erwartet)) << felder;
        EXPECT_NEAR(wert, 0.6827, 0.002);  // the one-delta band, near the normal 68.27 %

        const auto h = bis + 100;
        const double pwert = PWert(n, felder, h);
        EXPECT_GT(pwert, 0.0);
        EXPECT_LT(pwert, 0.35);
        const Genau referenzP = ZweiseitigerPWert(referenz, mittel, h);
        EXPECT_NEAR(pwert, static_cast<double>(referenzP), genau * static_cast<double>(referenzP)) << felder;
    }
}

// Both sides of the switch from double to long double, and the largest count.
INSTANTIATE_TEST_SUITE_P(Zaehlungen, GrosseZahlen, ::testing::Values(999'999, 1'000'000, 1'000'001, 30'000'000,
                                                                      2'147'483'647));

// The bounds around the doubles, held against MPFR at random counts, chances
// and hits from far in the tails to the mean: each holds the exact value,
// and is only as wide as the error bound says.
struct Stichprobe {
    const char *name;
    double vonCoups, bisCoups;
    int anzahl;
    unsigned saat;
    double randAnteil;  // how often the hits are 0 or n
};

void PrintTo(const Stichprobe &s, std::ostream *os) { *os << s.name; }

class SchrankenGegenMpfr : public ::testing::TestWithParam<Stichprobe> {};

void Haelt(const Schranken &s, const referenz::Zahl &exakt, double fehler, const std::string &was)
{
    EXPECT_GE(mpfr_cmp_d(exakt.get(), s.Unten), 0) << was;
    EXPECT_LE(mpfr_cmp_d(exakt.get(), s.Oben), 0) << was;
    EXPECT_LE(s.Oben - s.Unten, 2.001 * fehler * mpfr_get_d(exakt.get(), MPFR_RNDU) + 1e-149) << was;
}

TEST_P(SchrankenGegenMpfr, bounds_hold_the_exact_value)
{
    const Stichprobe &probe = GetParam();
    std::mt19937_64 zufall(probe.saat);
    std::uniform_real_distribution<double> logN(std::log(probe.vonCoups), std::log(probe.bisCoups));
    std::uniform_real_distribution<double> abstand(-40, 40), anteil(0, 1);
    const int felder[] = {1, 2, 3, 4, 6, 8, 12, 17, 18};
    for (int i = 0; i < probe.anzahl; ++i) {
        const auto n = static_cast<std::int64_t>(std::exp(logN(zufall)));
        const int k = felder[zufall() % 9];
        const double mittel = static_cast<double>(n) * k / 37, delta = std::sqrt(mittel * (37 - k) / 37);
        std::int64_t x = std::clamp<std::int64_t>(std::llround(mittel + abstand(zufall) * delta), 0, n);
        if (anteil(zufall) < probe.randAnteil)
            x = zufall() % 2 ? 0 : n;
        const auto breite = static_cast<std::int64_t>(anteil(zufall) * 3 * delta);
        const referenz::Binomial b(n, k);
        const double eps = Fehlerschranke(n);
        const std::string was = "n " + std::to_string(n) + ", k " + std::to_string(k) + ", x " + std::to_string(x);
        Haelt(AbdeckungSchranken(n, k, 0, x), b.Bis(x), eps, was + ", P(X <= x)");
        Haelt(AbdeckungSchranken(n, k, x, n), b.AbHier(x), eps, was + ", P(X >= x)");
        Haelt(PWertSchranken(n, k, x), b.PWert(x), eps, was + ", p-value");
        // A band: its bound counts the error of both tails subtracted.
        const Schranken band = AbdeckungSchranken(n, k, x - breite, x + breite);
        const referenz::Zahl exakt = b.Abdeckung(x - breite, x + breite);
        EXPECT_GE(mpfr_cmp_d(exakt.get(), band.Unten), 0) << was << " +- " << breite;
        EXPECT_LE(mpfr_cmp_d(exakt.get(), band.Oben), 0) << was << " +- " << breite;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zaehlungen, SchrankenGegenMpfr,
    ::testing::Values(Stichprobe{"bis_zu_einer_Million_Coups", 1, 1e6, 600, 37, 0.1},
                      Stichprobe{"ueber_einer_Million_Coups", 1e6, 2147483647, 16, 38, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kessomat::statistik
