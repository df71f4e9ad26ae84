// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/fehler.h"
#include "core/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace kessomat {
namespace {

// Checks how numbers are turned into display text, along with two helpers: the choice of decimal
// separator and the closing full stop. One table drives most number cases: each row reaches
// FormatWert through GetParam, and the result is compared with the row's text. The rows pin down
// two successive roundings, first to 18 significant digits, then to hundredths. The largest value
// has its own test, which checks its very long text piece by piece.
struct FormatFall {
    const char *name;
    // Kept as long double because some rows depend on bits that a double loses: 1.005L gives 1.01,
    // while the same literal passed through double gives 1.00.
    long double wert;
    const char *trenner;
    const char *text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FormatFall.
void PrintTo(const FormatFall &fall, std::ostream *os) { *os << fall.name; }

class FormatWertTexte : public ::testing::TestWithParam<FormatFall> {};

TEST_P(FormatWertTexte, follow_the_pattern_0_00)
{
    const auto &fall = GetParam();
    EXPECT_EQ(FormatWert(fall.wert, fall.trenner), fall.text);
}

INSTANTIATE_TEST_SUITE_P(
    Muster, FormatWertTexte,
    ::testing::Values(
        FormatFall{"halber_Cent_rundet_weg_von_null", 0.125L, ".", "0.13"},
        FormatFall{"negativ_halber_Cent", -0.125L, ".", "-0.13"},
        FormatFall{"zu_klein_wird_null", 0.004L, ".", "0.00"},
        FormatFall{"negativ_zu_klein_ohne_minus", -0.004L, ".", "0.00"},
        FormatFall{"uebertrag_in_die_ganzen", 2.996L, ".", "3.00"},
        FormatFall{"null", 0.0L, ",", "0,00"},
        FormatFall{"negative_null", -0.0L, ",", "0,00"},
        FormatFall{"komma_als_trenner", 48.6486486L, ",", "48,65"},
        FormatFall{"mehrbyte_trenner", 12.0L, "\u066b", "12\u066b00"},
        // The extended value nearest to 1.005 lies just below it, but its
        // 18 significant digits are 1.00500000000000000.
        FormatFall{"18_stellen_heben_1_005_an", 1.005L, ".", "1.01"},
        FormatFall{"double_naechst_1_005_bleibt", static_cast<long double>(1.005), ".", "1.00"},
        FormatFall{"18_stellen_heben_0_995_an", 0.995L, ".", "1.00"},
        FormatFall{"double_naechst_0_995_bleibt", static_cast<long double>(0.995), ".", "0.99"},
        // 19 significant digits ending in an exact 5: ties go to the even 18th digit.
        FormatFall{"gleichstand_zur_geraden_ab", 123456789012345678.5L, ".", "123456789012345678.00"},
        FormatFall{"gleichstand_zur_geraden_auf", 123456789012345677.5L, ".", "123456789012345678.00"},
        FormatFall{"gleichstand_bei_19_stellen_ab", 1234567890123456785.0L, ".", "1234567890123456780.00"},
        FormatFall{"gleichstand_bei_19_stellen_auf", 1234567890123456775.0L, ".", "1234567890123456780.00"},
        FormatFall{"gleichstand_bei_20_stellen_auf", 19999999999999999950.0L, ".", "20000000000000000000.00"},
        FormatFall{"gleichstand_bei_20_stellen_ab", 19999999999999999850.0L, ".", "19999999999999999800.00"},
        FormatFall{"gleichstand_mit_uebertrag", 999999999999999999.5L, ".", "1000000000000000000.00"},
        FormatFall{"uebertrag_auf_20_stellen", 9999999999999999999.0L, ".", "10000000000000000000.00"},
        FormatFall{"keine_gruppierung", 1e20L, ",", "100000000000000000000,00"},
        FormatFall{"nur_18_stellen_zaehlen", 0x1p100L, ".", "1267650600228229400000000000000.00"},
        FormatFall{"kleinster_subnormaler_wert", std::numeric_limits<long double>::denorm_min(), ".", "0.00"},
        FormatFall{"unendlich", std::numeric_limits<long double>::infinity(), ".", "INF"},
        FormatFall{"minus_unendlich", -std::numeric_limits<long double>::infinity(), ".", "-INF"},
        FormatFall{"nan", std::numeric_limits<long double>::quiet_NaN(), ".", "NAN"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FormatWertTexte, largest_value_has_all_its_integer_digits)
{
    const std::string text = FormatWert(-std::numeric_limits<long double>::max(), ".");
    // 1.18973149535723176502e+4932: a minus, 4933 integer digits, two decimals.
    EXPECT_EQ(text.size(), 1u + 4933u + 3u);
    // The minus and the 18 significant digits: 1.18973149535723176|502 rounds up in its last kept
    // place, from 6 to 7.
    EXPECT_EQ(text.substr(0, 19), "-118973149535723177");
    // 4933 integer digits less the 18 significant ones leave 4915 zeros, which is 4932 - 17.
    EXPECT_EQ(text.substr(19, 4932 - 17), std::string(4932 - 17, '0'));
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

// The argument must be exactly one well-formed UTF-8 character; anything else falls back to the
// point. The limit counts characters, not bytes, so the two bytes of U+066B pass.
TEST(Dezimaltrenner, only_a_single_character_is_used)
{
    EXPECT_EQ(Dezimaltrenner(","), ",");
    EXPECT_EQ(Dezimaltrenner("."), ".");
    EXPECT_EQ(Dezimaltrenner("\u066b"), "\u066b");
    EXPECT_EQ(Dezimaltrenner(",,"), ".");
    EXPECT_EQ(Dezimaltrenner(""), ".");
    EXPECT_EQ(Dezimaltrenner("\u066b,"), ".");
    EXPECT_EQ(Dezimaltrenner("\x80"), ".");  // a stray continuation byte is no character
    EXPECT_EQ(Dezimaltrenner("\xC3"), ".");  // nor is a lead byte without its continuation
    EXPECT_EQ(Dezimaltrenner("\xC0\xAC"), ".");  // nor an overlong ","
}

// Only the end of the text decides, so the point inside 1.000 has no effect. Text already ending
// in a full stop gets no second one, and empty text stays empty.
TEST(Schlusspunkt, is_added_after_letters_only)
{
    EXPECT_EQ(MitSchlusspunkt("Invalid floating point operation"), "Invalid floating point operation.");
    EXPECT_EQ(MitSchlusspunkt("''1.000'' is not a valid integer value"),
              "''1.000'' is not a valid integer value.");
    EXPECT_EQ(MitSchlusspunkt("Fertig."), "Fertig.");
    EXPECT_EQ(MitSchlusspunkt("Wirklich?"), "Wirklich?.");  // "?" sorts after "."
    EXPECT_EQ(MitSchlusspunkt("Liste,"), "Liste,");         // "," sorts before "."
    EXPECT_EQ(MitSchlusspunkt(""), "");
}

} // namespace
} // namespace kessomat
