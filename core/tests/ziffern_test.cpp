// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The 18 significant digits of huge and tiny values and what they are made
// from, against MPFR: the bounds on the powers of five, the exact comparison,
// and the digits at every exponent of the format, next to every power of ten
// and at close calls.
#include "core/einschluss.h"
#include "core/format.h"
#include "core/grosszahl.h"
#include "core/ziffern.h"
#include "mpfr_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace kessomat {

void PrintTo(const Dezimalwert &wert, std::ostream *os) { *os << wert.Ziffern << "e" << wert.Exponent; }

namespace {

using referenz::Mpfr;

// MPFR's correctly rounded 18 digits of m * 2^e.
Dezimalwert MpfrZiffern(std::uint64_t mantisse, int exponent)
{
    Mpfr x;
    mpfr_set_uj_2exp(*x, mantisse, exponent, MPFR_RNDN);
    return referenz::MpfrZiffern(*x);
}

// A bound as an MPFR number of at least 128 bits, exactly.
void Setze(mpfr_ptr ziel, const Schranke &schranke)
{
    Mpfr tief;
    mpfr_set_uj_2exp(ziel, static_cast<std::uint64_t>(schranke.Mantisse >> 64), schranke.Exponent + 64, MPFR_RNDN);
    mpfr_set_uj_2exp(*tief, static_cast<std::uint64_t>(schranke.Mantisse), schranke.Exponent, MPFR_RNDN);
    mpfr_add(ziel, ziel, *tief, MPFR_RNDN);
}

TEST(FuenferPotenz, encloses_every_power_of_five_up_to_5000_tightly)
{
    Mpfr potenz(12000), unten(12000), oben(12000);  // 5^5000 has 11610 bits
    for (int j = -5000; j <= 5000; ++j) {
        const Einschluss e = FuenferPotenz(j);
        ASSERT_TRUE((e.Unten.Mantisse >> 127) && (e.Oben.Mantisse >> 127)) << "5^" << j << " not normalised";
        Setze(*unten, e.Unten);
        Setze(*oben, e.Oben);
        mpfr_ui_pow_ui(*potenz, 5, static_cast<unsigned long>(std::abs(j)), MPFR_RNDN);
        if (j < 0) {  // bound * 5^-j against 1, all exact
            mpfr_mul(*unten, *unten, *potenz, MPFR_RNDN);
            mpfr_mul(*oben, *oben, *potenz, MPFR_RNDN);
            mpfr_set_ui(*potenz, 1, MPFR_RNDN);
        }
        ASSERT_LE(mpfr_cmp(*unten, *potenz), 0) << "5^" << j;
        ASSERT_GE(mpfr_cmp(*oben, *potenz), 0) << "5^" << j;
        mpfr_sub(*oben, *oben, *unten, MPFR_RNDN);
        mpfr_div(*oben, *oben, *unten, MPFR_RNDU);
        if (j >= 0 && j <= 27) {
            ASSERT_TRUE(mpfr_zero_p(*oben)) << "5^" << j << " is exact in 64 bits";
        }
        ASSERT_LE(mpfr_cmp_d(*oben, 0x1p-116), 0) << "5^" << j << " enclosed too loosely";
    }
}

// a * 5^j * 2^p brought just above 2^63, against the whole numbers at and
// around it: the product itself when it is whole (small j), else the two
// on either side.
TEST(VergleicheGenau, tells_the_side_of_the_whole_numbers_next_to_the_product)
{
    std::mt19937_64 zufall(5);
    Mpfr produkt(12100), faktor;
    for (int j = 0; j <= 5000; j += 7) {
        const std::uint64_t a = zufall() | 1;
        mpfr_set_uj(*faktor, a, MPFR_RNDN);
        mpfr_ui_pow_ui(*produkt, 5, static_cast<unsigned long>(j), MPFR_RNDN);
        mpfr_mul(*produkt, *produkt, *faktor, MPFR_RNDN);
        const int p = 64 - static_cast<int>(mpfr_get_exp(*produkt));
        mpfr_mul_2si(*produkt, *produkt, p, MPFR_RNDN);
        const std::uint64_t b = mpfr_get_uj(*produkt, MPFR_RNDZ);
        ASSERT_EQ(VergleicheGenau(a, j, p, b), mpfr_integer_p(*produkt) ? 0 : 1) << a << " * 5^" << j;
        ASSERT_EQ(VergleicheGenau(a, j, p, b - 1), 1) << a << " * 5^" << j;
        ASSERT_EQ(VergleicheGenau(a, j, p, b + 1), -1) << a << " * 5^" << j;
    }
}

TEST(SignifikanteZiffern, agree_with_mpfr_at_every_exponent_of_the_format)
{
    std::mt19937_64 zufall(1805);
    const std::uint64_t oben = std::uint64_t{1} << 63;
    for (int exponent = -16445; exponent <= 16320; ++exponent) {
        const std::uint64_t kurz = (zufall() >> (zufall() % 64)) | 1;
        for (const std::uint64_t mantisse : {~std::uint64_t{0}, oben, zufall() | oben, kurz})
            ASSERT_EQ(SignifikanteZiffern(mantisse, exponent), MpfrZiffern(mantisse, exponent))
                << std::hex << mantisse << std::dec << " * 2^" << exponent;
    }
}

// Where the digit count changes: the extended value nearest each power of
// ten and its two neighbours.
TEST(SignifikanteZiffern, agree_with_mpfr_next_to_every_power_of_ten)
{
    for (int j = -4950; j <= 4932; ++j) {
        const long double zehner = std::strtold(("1e" + std::to_string(j)).c_str(), nullptr);
        constexpr long double unendlich = std::numeric_limits<long double>::infinity();
        for (const long double x : {std::nextafter(zehner, 0.0L), zehner, std::nextafter(zehner, unendlich)}) {
            const BinaerWert w = Zerlege(x);
            if (w.Mantisse != 0 && std::isfinite(x)) {
                ASSERT_EQ(SignifikanteZiffern(w.Mantisse, w.Exponent), MpfrZiffern(w.Mantisse, w.Exponent))
                    << "next to 1e" << j;
            }
        }
    }
}

struct KnapperFall {
    std::uint64_t Mantisse;
    int Exponent;
};

// Close calls printed by core/tests/schwere_faelle.py: scaled into
// [10^17, 10^18), each lies so near a half that the 128-bit bounds hold the
// half between them, so that only the exact comparison finds the side.
constexpr KnapperFall KnappeFaelle[] = {
    {0x8000000000000011u, 1},       // k = 2, on a half
    {0xdc83b348804eb41du, 2000},    // k = 604, 2^-65.3 below a half
    {0x94546b1f8bdd283du, 3000},    // k = 905, 2^-67.3 above a half
    {0xe5ba03b75177e1b6u, 9000},    // k = 2711, 2^-65.1 below a half
    {0x856ce4f72013ca26u, 12000},   // k = 3614, 2^-67.4 above a half
    {0x9c83cd3f59f019b7u, 16000},   // k = 4818, 2^-61.2 above a half; the lower bound is that half
    {0xef4787eeb8978dd4u, 16310},   // k = 4912, 2^-64.5 above a half
    {0xa44ecaaab99458d3u, 16319},   // k = 4914, 2^-66.2 above a half
    {0xa3ff7f1507e2a440u, 16320},   // k = 4914, 2^-65.5 below a half
    {0xc566d58990524c38u, -300},    // k = -89, 2^-65.6 above a half
    {0xfcd313b7f50f71acu, -3000},   // k = -901, 2^-64.6 below a half
    {0xe78471984f15221fu, -5000},   // k = -1503, 2^-65.0 above a half
    {0x8fe8878a79aab051u, -7000},   // k = -2106, 2^-64.3 below a half
    {0xed0f93dad1ca39deu, -16431},  // k = -4944, 2^-65.9 below a half
    {0xc9a7696c3129aaccu, -16445},  // k = -4949, 2^-65.7 above a half
};

// |m * 2^e / 10^k - (nearest half)|, to far more bits than it has zeros.
double AbstandZumHalben(const KnapperFall &fall, int k)
{
    Mpfr y(600), zehner(600);
    mpfr_set_uj_2exp(*y, fall.Mantisse, fall.Exponent, MPFR_RNDN);
    mpfr_ui_pow_ui(*zehner, 10, static_cast<unsigned long>(std::abs(k)), MPFR_RNDN);
    if (k >= 0)
        mpfr_div(*y, *y, *zehner, MPFR_RNDN);
    else
        mpfr_mul(*y, *y, *zehner, MPFR_RNDN);
    mpfr_frac(*y, *y, MPFR_RNDN);
    mpfr_sub_d(*y, *y, 0.5, MPFR_RNDN);
    return std::fabs(mpfr_get_d(*y, MPFR_RNDN));
}

TEST(SignifikanteZiffern, decide_close_calls_exactly)
{
    for (const auto &fall : KnappeFaelle) {
        const Dezimalwert erwartet = MpfrZiffern(fall.Mantisse, fall.Exponent);
        EXPECT_LE(AbstandZumHalben(fall, erwartet.Exponent), 0x1p-61) << "not a close call";
        EXPECT_EQ(SignifikanteZiffern(fall.Mantisse, fall.Exponent), erwartet)
            << std::hex << fall.Mantisse << std::dec << " * 2^" << fall.Exponent;
        Mpfr x;
        mpfr_set_uj_2exp(*x, fall.Mantisse, fall.Exponent, MPFR_RNDN);
        mpfr_neg(*x, *x, MPFR_RNDN);
        EXPECT_EQ(FormatBinaer({true, fall.Mantisse, fall.Exponent}, "."), referenz::MpfrFormat(*x, "."))
            << std::hex << fall.Mantisse << std::dec << " * 2^" << fall.Exponent;
    }
}

} // namespace
} // namespace kessomat
