// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/verteilung.h"

#include <gtest/gtest.h>

#include "permanenz/tests/mpfr_binomial.h"

namespace kessomat::statistik {
namespace {

// Bounds in units of 2^-bits against an MPFR value: both sides exactly.
void Haelt(const Festschranken &f, const referenz::Zahl &exakt, const std::string &was)
{
    referenz::Zahl unten, oben;
    mpfr_set_str(unten.get(), f.Unten.str().c_str(), 10, MPFR_RNDN);
    mpfr_set_str(oben.get(), f.Oben.str().c_str(), 10, MPFR_RNDN);
    mpfr_div_2si(unten.get(), unten.get(), f.Bits, MPFR_RNDN);
    mpfr_div_2si(oben.get(), oben.get(), f.Bits, MPFR_RNDN);
    EXPECT_LE(mpfr_cmp(unten.get(), exakt.get()), 0) << was;
    EXPECT_GE(mpfr_cmp(oben.get(), exakt.get()), 0) << was;
}

// Few bits leave the bounds wide and the p-value's outcomes at its limit
// open; they must hold all the same, for every count of hits.
TEST(Verteilung, bounds_hold_every_p_value_and_range_at_any_precision)
{
    for (std::int64_t n : {0, 1, 2, 3, 17, 36, 37, 73, 100}) {
        for (const int k : {1, 2, 3, 4, 6, 8, 12, 17, 18}) {
            const referenz::Binomial b(n, k);
            const std::vector<Verteilung> v{{n, k, 8}, {n, k, 20}, {n, k, 64}, {n, k, 128}};
            for (std::int64_t h = 0; h <= n; ++h) {
                const referenz::Zahl p = b.PWert(h), bis = b.Bis(h), ab = b.AbHier(h), mitte = b.Abdeckung(h / 2, h);
                for (const Verteilung &w : v) {
                    const std::string was = "n " + std::to_string(n) + ", k " + std::to_string(k) + ", h "
                        + std::to_string(h) + ", " + std::to_string(w.Bits()) + " bits";
                    Haelt(w.PWert(h), p, was + ", p-value");
                    Haelt(w.Bereich(0, h), bis, was + ", P(X <= h)");
                    Haelt(w.Bereich(h, n), ab, was + ", P(X >= h)");
                    Haelt(w.Bereich(h / 2, h), mitte, was + ", P(h/2 <= X <= h)");
                }
            }
        }
    }
}

// More bits narrow the bounds as far as wanted: at 128 bits a p-value of a
// large count is known to 2^-100.
TEST(Verteilung, bounds_narrow_with_the_bits)
{
    const Verteilung v(1'000'000, 18, 128);
    const Festschranken p = v.PWert(486'000);
    EXPECT_LE(p.Oben - p.Unten, Zweihoch(28));
    EXPECT_GT(p.Unten, Zweihoch(120));  // about 0.48
}

// The p-value's limit P(X = x) <= P(X = h) (1 + 1e-7), decided exactly.
struct Vergleich {
    const char *name;
    std::int64_t n;
    int felder;
    std::int64_t x, h;
    bool hoechstens;
};

void PrintTo(const Vergleich &v, std::ostream *os) { *os << v.name; }

class ExakterVergleich : public ::testing::TestWithParam<Vergleich> {};

TEST_P(ExakterVergleich, decides_the_limit_in_integers)
{
    const Vergleich &v = GetParam();
    EXPECT_EQ(HoechstensSoWahrscheinlich(v.n, v.felder, v.x, v.h), v.hoechstens);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ExakterVergleich,
    ::testing::Values(
        // 90000009 / (2500000 * 36) = 1 + 1e-7 exactly: the limit itself counts.
        Vergleich{"genau_an_der_Grenze", 92'500'008, 1, 2'500'000, 2'499'999, true},
        Vergleich{"knapp_darunter", 92'500'007, 1, 2'500'000, 2'499'999, true},  // 1 + 0.89e-7
        Vergleich{"knapp_darueber", 92'500'009, 1, 2'500'000, 2'499'999, false}, // 1 + 1.11e-7
        Vergleich{"abwaerts_gleich_wahrscheinlich", 36, 1, 0, 1, true},          // P(0) = P(1)
        Vergleich{"abwaerts_zur_Mitte", 1'000, 18, 486, 500, false},
        Vergleich{"derselbe_Ausgang", 1'000, 18, 500, 500, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kessomat::statistik
