// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/fehler.h"
#include "core/zahl.h"

#include <gtest/gtest.h>

#include <limits>

namespace kessomat {
namespace {

// Checks the reading of a 32-bit count from text, in decimal or hexadecimal. One table lists
// accepted texts with their values, another lists texts that must raise Konvertierungsfehler, and
// a last test checks the message builder directly.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

struct Gueltig {
    const char *text;
    std::int32_t wert;
};

void PrintTo(const Gueltig &fall, std::ostream *os) { *os << '"' << fall.text << '"'; }

class AnzahlGueltig : public ::testing::TestWithParam<Gueltig> {};

TEST_P(AnzahlGueltig, converts_to_its_value)
{
    EXPECT_EQ(LiesAnzahl(GetParam().text), GetParam().wert);
}

// Decimal values must fit the signed range, but hexadecimal ones may fill all 32 bits and are read
// as two's complement: $FFFFFFFF is -1, so -$FFFFFFFF is 1, and -$80000000 wraps back to the
// minimum. Leading zeros do not count towards the width.
INSTANTIATE_TEST_SUITE_P(
    Texte, AnzahlGueltig,
    ::testing::Values(Gueltig{"0", 0}, Gueltig{"37", 37}, Gueltig{"-0", 0}, Gueltig{"+37", 37},
                      Gueltig{"-5", -5}, Gueltig{"   37", 37}, Gueltig{"  -5", -5},
                      Gueltig{"00000012", 12}, Gueltig{"2147483647", Max32},
                      Gueltig{"-2147483648", Min32}, Gueltig{"$10", 16}, Gueltig{"x1F", 31},
                      Gueltig{"X1f", 31}, Gueltig{"0x10", 16}, Gueltig{"0XfF", 255},
                      Gueltig{"+$7FFFFFFF", Max32}, Gueltig{"$80000000", Min32},
                      Gueltig{"$FFFFFFFF", -1}, Gueltig{"-$1", -1}, Gueltig{"-$FFFFFFFF", 1},
                      Gueltig{"-$80000000", Min32}, Gueltig{"$000000001", 1},
                      Gueltig{" 0x0000000FFFFFFF", 0x0FFFFFFF}));

class AnzahlUngueltig : public ::testing::TestWithParam<const char *> {};

TEST_P(AnzahlUngueltig, fails_with_the_text_in_its_message)
{
    const std::string text = GetParam();
    try {
        LiesAnzahl(text);
        // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const Konvertierungsfehler &fehler) {
        EXPECT_EQ(fehler.what(), "''" + text + "'' is not a valid integer value");
    }
}

// Leading spaces are allowed elsewhere, but tabs, line feeds, trailing spaces and a space after
// the sign are not.
INSTANTIATE_TEST_SUITE_P(
    Texte, AnzahlUngueltig,
    ::testing::Values("", " ", "   ", "2147483648", "-2147483649", "99999999999", "\t5", "5 ",
                      "- 5", "+", "-", "--5", "+-5", "$", "x", "X", "0x", "-$", "$-5", "$ 5",
                      "$100000000", "0x1FFFFFFFF", "$G", "1.000", "1,5", "12a", "5\n", "\n5",
                      "\xc2\xa0" "5", "\xd9\xa3"));

TEST(AnzahlMeldung, keeps_doubled_apostrophes_and_the_text_as_typed)
{
    EXPECT_EQ(MeldungKeineZahl("1.000"), "''1.000'' is not a valid integer value");
    // The doubled apostrophes belong to the message frame; one inside the text stays single.
    EXPECT_EQ(MeldungKeineZahl("it's"), "''it's'' is not a valid integer value");
}

} // namespace
} // namespace kessomat
