// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/delta.h"

#include <gtest/gtest.h>

#include <limits>

namespace kessomat {
namespace {

// The seven texts written out by hand, with "," as the user's separator so
// that the fixed "0.00" of a cut band stands apart from the formatted zero.
struct Fall {
    const char *name;
    int chance;
    std::int32_t coups;
    Ergebnis texte;
};

void PrintTo(const Fall &fall, std::ostream *os) { *os << fall.name; }

class SevenTexts : public ::testing::TestWithParam<Fall> {};

TEST_P(SevenTexts, match_the_hand_checked_values)
{
    const Fall &fall = GetParam();
    EXPECT_EQ(Berechne(fall.chance, fall.coups, ",").Texte, fall.texte);

    // The step by step path of the window gives the same texts.
    const double e = BerechneErwartung(fall.chance, fall.coups);
    const double d = BerechneDelta(fall.chance, fall.coups);
    EXPECT_EQ(FormatWert(e, ","), fall.texte.Erwartung);
    EXPECT_EQ(BildeBereich(e, d, 1, ","), fall.texte.Bereich1);
    EXPECT_EQ(BildeBereich(e, d, 3, ","), fall.texte.Bereich3);
}

INSTANTIATE_TEST_SUITE_P(
    Chancen, SevenTexts,
    ::testing::Values(
        Fall{"einfache_Chance_100_coups", 0, 100,
             {"48,65", {"43,65", "53,65", "5,00"}, {"33,65", "63,64", "14,99"}}},
        Fall{"Dutzend_37_coups", 1, 37,
             {"12,00", {"9,15", "14,85", "2,85"}, {"3,46", "20,54", "8,54"}}},
        Fall{"Kleine_Serie_37_coups_wie_Dutzend", 8, 37,
             {"12,00", {"9,15", "14,85", "2,85"}, {"3,46", "20,54", "8,54"}}},
        Fall{"Zahl_100_coups_3_Delta_abgeschnitten", 6, 100,
             {"2,70", {"1,08", "4,32", "1,62"}, {"0.00", "7,57", "4,86"}}},
        Fall{"Zahl_1_coup_beide_abgeschnitten", 6, 1,
             {"0,03", {"0.00", "0,19", "0,16"}, {"0.00", "0,51", "0,49"}}},
        // E and sigma are the same double: E - sigma is exactly zero.
        Fall{"Zahl_36_coups_untere_Grenze_genau_null", 6, 36,
             {"0,97", {"0,00", "1,95", "0,97"}, {"0.00", "3,89", "2,92"}}},
        // E - 3 sigma is -2^-51: cut, although exact arithmetic gives zero.
        Fall{"Zahl_324_coups_winzig_negativ", 6, 324,
             {"8,76", {"5,84", "11,68", "2,92"}, {"0.00", "17,51", "8,76"}}},
        // E - 3 sigma is +2^-51: the formatted zero.
        Fall{"Transversale_pleine_102_coups_winzig_positiv", 4, 102,
             {"8,27", {"5,51", "11,03", "2,76"}, {"0,00", "16,54", "8,27"}}},
        Fall{"einfache_Chance_achtstellig_ohne_Gruppierung", 0, 99999999,
             {"48648648,16", {"48643649,99", "48653646,34", "4998,17"},
              {"48633653,64", "48663642,68", "14994,52"}}},
        // n*k = 38654705646 does not fit 32 bits; a pasted hex count gets there.
        Fall{"einfache_Chance_groesster_Wert", 0, std::numeric_limits<std::int32_t>::max(),
             {"1044721774,22", {"1044698612,21", "1044744936,23", "23162,01"},
              {"1044652288,18", "1044791260,25", "69486,03"}}},
        Fall{"Zahl_groesster_Wert", 6, std::numeric_limits<std::int32_t>::max(),
             {"58040098,57", {"58032583,82", "58047613,32", "7514,75"},
              {"58017554,32", "58062642,81", "22544,25"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SevenTexts, zero_coups_give_the_formatted_zero_everywhere)
{
    const DeltaBereich null{"0,00", "0,00", "0,00"};
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        SCOPED_TRACE(Chancen[static_cast<std::size_t>(chance)].Name);
        EXPECT_EQ(Berechne(chance, 0, ",").Texte, (Ergebnis{"0,00", null, null}));
    }
}

TEST(SevenTexts, kleine_serie_and_dutzend_agree_for_every_count)
{
    for (std::int32_t n = 0; n < 5000; n += 7)
        ASSERT_EQ(Berechne(8, n, ".").Texte, Berechne(1, n, ".").Texte) << n;
}

// The whole hit counts inside each band, and the Ecart, worked out by hand
// from the values of the cases above.
struct Spannenfall {
    const char *name;
    int chance;
    std::int32_t coups;
    Trefferspanne band1, band3;
};

void PrintTo(const Spannenfall &fall, std::ostream *os) { *os << fall.name; }

class Spannen : public ::testing::TestWithParam<Spannenfall> {};

TEST_P(Spannen, hold_the_whole_counts_between_the_bounds_as_computed)
{
    const Spannenfall &fall = GetParam();
    const Rechnung r = Berechne(fall.chance, fall.coups, ",");
    EXPECT_EQ(r.Spanne1().Von, fall.band1.Von);
    EXPECT_EQ(r.Spanne1().Bis, fall.band1.Bis);
    EXPECT_EQ(r.Spanne3().Von, fall.band3.Von);
    EXPECT_EQ(r.Spanne3().Bis, fall.band3.Bis);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Spannen,
    ::testing::Values(
        // 43.65 .. 53.65 and 33.65 .. 63.64
        Spannenfall{"einfache_Chance_100_coups", 0, 100, {44, 53}, {34, 63}},
        // 0 exactly .. 1.95: no hit lies inside; the cut band from 0 to 3.89
        Spannenfall{"Zahl_36_coups_untere_Grenze_genau_null", 6, 36, {0, 1}, {0, 3}},
        // E - 3 sigma = -2^-51 counts as below zero: 0 hits are inside
        Spannenfall{"Zahl_324_coups_winzig_negativ", 6, 324, {6, 11}, {0, 17}},
        // E - 3 sigma = +2^-51: 0 hits lie outside, the band starts at 1
        Spannenfall{"Transversale_pleine_102_coups_winzig_positiv", 4, 102, {6, 11}, {1, 16}},
        // the 1-delta band 9.15 .. 14.85 and the 3-delta band 3.46 .. 20.54
        Spannenfall{"Dutzend_37_coups", 1, 37, {10, 14}, {4, 20}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Rechnung, ecart_is_the_distance_in_deltas)
{
    // 370 coups of a number: E = 10, delta = sqrt(370 * 36) / 37 = 3.1192...
    const Rechnung r = Berechne(6, 370, ",");
    EXPECT_EQ(r.EcartText(5, ","), "-1,60");
    EXPECT_EQ(r.EcartText(10, ","), "0,00");
    EXPECT_EQ(r.EcartText(20, "."), "3.21");
    EXPECT_NEAR(r.Ecart(20), 3.2059, 1e-4);
    // The values the texts come from are kept.
    EXPECT_EQ(r.Erwartung, 10.0);
    EXPECT_EQ(r.Texte.Bereich1.Abweichung, "3,12");
}

TEST(Delta, negative_count_has_an_expected_value_but_no_delta)
{
    EXPECT_EQ(FormatWert(BerechneErwartung(6, -5), ","), "-0,14");
    EXPECT_EQ(FormatWert(BerechneErwartung(0, std::numeric_limits<std::int32_t>::min()), "."),
              "-1044721774.70");

    for (const std::int32_t n : {-1, -5, std::numeric_limits<std::int32_t>::min()}) {
        try {
            BerechneDelta(6, n);
            ADD_FAILURE() << "no error for " << n;
        } catch (const Gleitkommafehler &fehler) {
            EXPECT_STREQ(fehler.what(), "Invalid floating point operation");
        }
        EXPECT_THROW(Berechne(0, n, ","), Gleitkommafehler);
    }
}

TEST(Chancen, table_follows_the_chance_list)
{
    const std::array<std::uint8_t, 10> felder{18, 12, 6, 4, 3, 2, 1, 17, 12, 8};
    EXPECT_EQ(ChanceFelder, felder);
    EXPECT_EQ(Chancen[3].Name, "Carr\u00e9");
    EXPECT_EQ(Chancen[7].Name, "Gro\u00dfe Serie");
}

} // namespace
} // namespace kessomat
