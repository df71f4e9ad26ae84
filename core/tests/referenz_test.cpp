// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The arithmetic checked against independent references over many random
// counts of every chance: MPFR at 64-bit precision, rounding each step as the
// calculator does, with its own decimal output; and, where the host has a
// native extended type, the software twin used on other hosts.
#include "core/delta.h"
#include "core/rechnung.h"
#include "mpfr_format.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kessomat {
namespace {

using referenz::Mpfr;

Ergebnis Referenz(int chance, std::int32_t n, const char *trenner)
{
    const long k = ChanceFelder[static_cast<std::size_t>(chance)];
    Mpfr e, q, d, x;

    mpfr_set_si(*e, static_cast<long>(n) * k, MPFR_RNDN);
    mpfr_div_ui(*e, *e, 37, MPFR_RNDN);
    const double erwartung = mpfr_get_d(*e, MPFR_RNDN);

    mpfr_set_si(*q, k, MPFR_RNDN);
    mpfr_div_ui(*q, *q, 37, MPFR_RNDN);
    mpfr_mul_ui(*q, *q, static_cast<unsigned long>(37 - k), MPFR_RNDN);
    mpfr_div_ui(*q, *q, 37, MPFR_RNDN);
    mpfr_mul_si(*q, *q, n, MPFR_RNDN);
    mpfr_sqrt(*q, *q, MPFR_RNDN);
    const double delta = mpfr_get_d(*q, MPFR_RNDN);

    Ergebnis ergebnis;
    mpfr_set_d(*x, erwartung, MPFR_RNDN);
    ergebnis.Erwartung = referenz::MpfrFormat(*x, trenner);
    for (const int faktor : {1, 3}) {
        DeltaBereich &bereich = faktor == 1 ? ergebnis.Bereich1 : ergebnis.Bereich3;
        mpfr_set_d(*d, delta, MPFR_RNDN);
        mpfr_mul_ui(*d, *d, static_cast<unsigned long>(faktor), MPFR_RNDN);
        mpfr_sub_d(*x, *d, erwartung, MPFR_RNDN);  // d - E: below zero when E - d is above
        mpfr_neg(*x, *x, MPFR_RNDN);
        bereich.Unten = mpfr_sgn(*x) < 0 ? "0.00" : referenz::MpfrFormat(*x, trenner);
        mpfr_add_d(*x, *d, erwartung, MPFR_RNDN);
        bereich.Oben = referenz::MpfrFormat(*x, trenner);
        bereich.Abweichung = referenz::MpfrFormat(*d, trenner);
    }
    return ergebnis;
}

// Counts spread over every order of magnitude, and the small ones in full.
std::vector<std::int32_t> Zaehlungen()
{
    std::vector<std::int32_t> n;
    for (std::int32_t i = 0; i <= 2000; ++i)
        n.push_back(i);
    std::mt19937_64 zufall(20261215);
    std::uniform_real_distribution<double> groesse(0.0, 31.0);
    for (int i = 0; i < 20000; ++i)
        n.push_back(static_cast<std::int32_t>(std::exp2(groesse(zufall))));
    n.push_back(std::numeric_limits<std::int32_t>::max());
    return n;
}

TEST(Referenz, seven_texts_agree_with_mpfr_for_every_chance)
{
    const auto zaehlungen = Zaehlungen();
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        for (const std::int32_t n : zaehlungen) {
            ASSERT_EQ(Berechne(chance, n, ",").Texte, Referenz(chance, n, ","))
                << "chance " << chance << ", " << n << " coups";
        }
    }
}

TEST(Referenz, mpfr_oracle_sees_the_tiny_differences)
{
    // The reference itself must tell the two famous cases apart.
    EXPECT_EQ(Referenz(6, 324, ",").Bereich3.Unten, "0.00");
    EXPECT_EQ(Referenz(4, 102, ",").Bereich3.Unten, "0,00");
}

// The reference itself, on texts checked by hand: both rounding steps, ties
// on either side of the 18th digit, and the far ends of the format.
TEST(Referenz, mpfr_format_gives_hand_checked_texts)
{
    const long double groesster = std::numeric_limits<long double>::max();  // 1.18973149535723176502e+4932
    const std::string groessterText = "118973149535723177" + std::string(4933 - 18, '0') + ".00";
    const struct {
        long double wert;
        std::string text;
    } faelle[] = {
        {0.125L, "0.13"},
        {-0.125L, "-0.13"},
        {0.004L, "0.00"},
        {-0.004L, "0.00"},
        {2.996L, "3.00"},
        {0.005L, "0.01"},
        {1.005L, "1.01"},  // 18 digits: 1.00500000000000000
        {static_cast<long double>(1.005), "1.00"},  // the double 1.00499999999999989...
        {123456789012345678.5L, "123456789012345678.00"},
        {123456789012345677.5L, "123456789012345678.00"},
        {19999999999999999950.0L, "20000000000000000000.00"},
        {19999999999999999850.0L, "19999999999999999800.00"},
        {0x1p100L, "1267650600228229400000000000000.00"},  // 1267650600228229401496703205376
        {1e1000L, "1" + std::string(1000, '0') + ".00"},
        {groesster, groessterText},
        {-groesster, "-" + groessterText},
        {1e-4000L, "0.00"},
        {-std::numeric_limits<long double>::denorm_min(), "0.00"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(referenz::MpfrFormat(fall.wert, "."), fall.text) << static_cast<double>(fall.wert);
}

// The whole range of the format: at every binary exponent, from the
// smallest subnormal to the largest value, a mantissa of all ones, one of a
// single leading one and a random one, each of either sign.
std::vector<long double> WerteAnJedemExponenten()
{
    std::mt19937_64 zufall(37);
    const int tiefster = std::numeric_limits<long double>::min_exponent - 64 - 63;
    const int hoechster = std::numeric_limits<long double>::max_exponent - 64;
    const std::uint64_t oben = std::uint64_t{1} << 63;
    std::vector<long double> werte;
    for (int exponent = tiefster; exponent <= hoechster; ++exponent) {
        for (const std::uint64_t mantisse : {~std::uint64_t{0}, oben, zufall() | oben}) {
            const long double wert = std::ldexp(static_cast<long double>(mantisse), exponent);
            werte.push_back(zufall() % 2 ? -wert : wert);
        }
    }
    return werte;
}

TEST(Referenz, format_agrees_with_mpfr_at_every_exponent)
{
    for (const long double wert : WerteAnJedemExponenten())
        ASSERT_EQ(FormatWert(wert, ","), referenz::MpfrFormat(wert, ",")) << std::hexfloat << wert;
}

#if defined(KESSOMAT_ALSO_BOOST_EXTENDED)
TEST(Referenz, software_extended_type_gives_the_same_bits_as_the_native_one)
{
    using Nativ = long double;
    using Software = BoostExtended;
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        for (const std::int32_t n : Zaehlungen()) {
            const double e = rechnung::Erwartung<Nativ>(chance, n);
            ASSERT_EQ(e, rechnung::Erwartung<Software>(chance, n)) << chance << ' ' << n;
            const Nativ v = rechnung::Varianz<Nativ>(chance, n);
            const Software vs = rechnung::Varianz<Software>(chance, n);
            ASSERT_EQ(v, static_cast<Nativ>(vs)) << chance << ' ' << n;
            const double d = rechnung::Wurzel(v);
            ASSERT_EQ(d, rechnung::Wurzel(vs)) << chance << ' ' << n;
            for (const int faktor : {1, 3}) {
                const auto band = rechnung::Bereich<Nativ>(e, d, faktor);
                const auto bandS = rechnung::Bereich<Software>(e, d, faktor);
                ASSERT_EQ(band.Unten, static_cast<Nativ>(bandS.Unten));
                ASSERT_EQ(band.Oben, static_cast<Nativ>(bandS.Oben));
                ASSERT_EQ(FormatWert(band.Oben, "."), FormatBinaer(Zerlege(bandS.Oben), "."));
            }
        }
    }
}

TEST(Referenz, software_extended_type_gives_the_same_texts_at_every_exponent)
{
    for (const long double wert : WerteAnJedemExponenten())
        ASSERT_EQ(FormatWert(wert, "."), FormatBinaer(Zerlege(BoostExtended(wert)), ".")) << std::hexfloat << wert;
}
#endif

} // namespace
} // namespace kessomat
