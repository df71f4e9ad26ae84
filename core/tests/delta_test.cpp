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

class SiebenTexte : public ::testing::TestWithParam<Fall> {};

TEST_P(SiebenTexte, match_the_hand_checked_values)
{
    const Fall &fall = GetParam();
    EXPECT_EQ(Berechne(fall.chance, fall.coups, ","), fall.texte);

    // The step by step path of the window gives the same texts.
    const double e = BerechneErwartung(fall.chance, fall.coups);
    const double d = BerechneDelta(fall.chance, fall.coups);
    EXPECT_EQ(FormatWert(e, ","), fall.texte.Erwartung);
    EXPECT_EQ(BildeBereich(e, d, 1, ","), fall.texte.Bereich1);
    EXPECT_EQ(BildeBereich(e, d, 3, ","), fall.texte.Bereich3);
}

INSTANTIATE_TEST_SUITE_P(
    Chancen, SiebenTexte,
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

TEST(SiebenTexte, zero_coups_give_the_formatted_zero_everywhere)
{
    const DeltaBereich null{"0,00", "0,00", "0,00"};
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        SCOPED_TRACE(Chancen[static_cast<std::size_t>(chance)].Name);
        EXPECT_EQ(Berechne(chance, 0, ","), (Ergebnis{"0,00", null, null}));
    }
}

TEST(SiebenTexte, kleine_serie_and_dutzend_agree_for_every_count)
{
    for (std::int32_t n = 0; n < 5000; n += 7)
        ASSERT_EQ(Berechne(8, n, "."), Berechne(1, n, ".")) << n;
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
