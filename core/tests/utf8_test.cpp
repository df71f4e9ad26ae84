// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kessomat::utf8 {
namespace {

// Checks the UTF-8 helpers: decoding exactly one character, counting characters, finding a cut
// that splits none, and telling line breaks from other white space. Decoding and cutting run from
// tables whose rows reach the tests through GetParam, while the other two list their cases inline.
// Offsets and limits for cutting are in bytes, whereas the counting test expects characters.
struct Zeichenfall {
    const char *name;
    // A std::string rather than a C string, because one row holds a single zero byte that has to
    // count as content.
    std::string text;
    std::optional<char32_t> zeichen;  // nothing: not exactly one well-formed character
};

void PrintTo(const Zeichenfall &f, std::ostream *os) { *os << f.name; }

class EinZeichenFaelle : public ::testing::TestWithParam<Zeichenfall> {};

TEST_P(EinZeichenFaelle, decode_exactly_one_well_formed_character)
{
    // Comparing optionals keeps a rejected text apart from a decoded U+0000: an empty optional
    // equals only another empty one.
    EXPECT_EQ(EinZeichen(GetParam().text), GetParam().zeichen);
}

// The rows sit on the edges of well-formed UTF-8. C2 80 is the smallest valid two-byte form, while
// C0 AF spells a slash in more bytes than it needs and is refused. F4 8F BF BF is U+10FFFF, the
// last code point; F4 90 80 80 would be U+110000. ED A0 80 would be the surrogate U+D800.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EinZeichenFaelle,
    ::testing::Values(
        Zeichenfall{"ASCII", ",", U','},
        Zeichenfall{"NUL_ist_ein_Zeichen", std::string(1, '\0'), U'\0'},
        Zeichenfall{"zwei_Bytes", "\xC3\xA9", U'\u00e9'},
        Zeichenfall{"kleinste_zwei_Bytes", "\xC2\x80", U'\u0080'},
        Zeichenfall{"drei_Bytes", "\xE2\x82\xAC", U'\u20ac'},
        Zeichenfall{"Minuszeichen", "\xE2\x88\x92", U'\u2212'},
        Zeichenfall{"vier_Bytes", "\xF0\x9F\x82\xA1", U'\U0001F0A1'},
        Zeichenfall{"groesstes_Zeichen", "\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
        Zeichenfall{"leer", "", std::nullopt},
        Zeichenfall{"zwei_Zeichen", ",,", std::nullopt},
        Zeichenfall{"Zeichen_und_Rest", "\xD9\xAB,", std::nullopt},
        Zeichenfall{"Folgebyte_allein", "\x80", std::nullopt},
        Zeichenfall{"Anfang_ohne_Folge", "\xC3", std::nullopt},
        Zeichenfall{"vier_Bytes_abgeschnitten", "\xF0\x9F\x82", std::nullopt},
        Zeichenfall{"Folgebyte_fehlt_mittendrin", "\xE2\x41\x92", std::nullopt},
        Zeichenfall{"ueberlang_zwei_Bytes", "\xC0\xAF", std::nullopt},
        Zeichenfall{"ueberlang_drei_Bytes", "\xE0\x80\xAF", std::nullopt},
        Zeichenfall{"ueberlang_vier_Bytes", "\xF0\x80\x80\xAF", std::nullopt},
        Zeichenfall{"Ersatzzeichenhaelfte", "\xED\xA0\x80", std::nullopt},
        Zeichenfall{"jenseits_von_Unicode", "\xF4\x90\x80\x80", std::nullopt},
        Zeichenfall{"nie_ein_Anfang", "\xFF", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Codepunkte, counts_the_bytes_that_start_a_character)
{
    EXPECT_EQ(Codepunkte(""), 0u);
    // 15 bytes but 14 characters, as the umlaut takes two bytes.
    EXPECT_EQ(Codepunkte("Normaln\u00e4herung"), 14u);
    EXPECT_EQ(Codepunkte("Carr\u00e9 \U0001F0A1"), 7u);
    // Malformed bytes count as what they are: a stray continuation byte
    // starts nothing, a lone lead byte starts one.
    EXPECT_EQ(Codepunkte("a\x80" "b"), 2u);
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(Codepunkte("a\xC3" "b"), 3u);
}

struct Grenzfall {
    const char *name;
    std::string text;
    // Both are byte counts: the most that may be kept, and the expected cut, which is never
    // larger.
    std::size_t hoechstens, grenze;
};

void PrintTo(const Grenzfall &f, std::ostream *os) { *os << f.name; }

class GrenzeFaelle : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(GrenzeFaelle, cut_splits_no_character)
{
    EXPECT_EQ(Grenze(GetParam().text, GetParam().hoechstens), GetParam().grenze);
}

// A cut that would land on a continuation byte moves back to the start of that character. In the
// text with a four-byte card between a and b, the card fills bytes 1 to 4: a limit of 4 points at
// its last byte and falls back to 1, while 5 points at b and stays. With continuation bytes alone
// the cut goes back to 0, and a limit beyond the end gives the text's length.
INSTANTIATE_TEST_SUITE_P(
    Faelle, GrenzeFaelle,
    ::testing::Values(Grenzfall{"kurz_genug", "abc", 3, 3},
                      Grenzfall{"kuerzer_als_erlaubt", "abc", 10, 3},
                      Grenzfall{"ASCII_abgeschnitten", "abcdef", 4, 4},
                      Grenzfall{"vor_einem_Zeichen", "ab\u00e9", 2, 2},
                      Grenzfall{"mitten_im_Zeichen_zurueck", "ab\u00e9c", 3, 2},
                      Grenzfall{"nach_dem_Zeichen", "ab\u00e9c", 4, 4},
                      Grenzfall{"mitten_in_vier_Bytes", "a\U0001F0A1b", 4, 1},
                      Grenzfall{"hinter_vier_Bytes", "a\U0001F0A1b", 5, 5},
                      Grenzfall{"nur_Folgebytes", "\x80\x80\x80", 2, 0},
                      Grenzfall{"null_Bytes", "abc", 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The two classes must not overlap, so each character is tested against both functions.
TEST(Zeichenklassen, line_breaks_and_white_space_are_told_apart)
{
    for (const char32_t umbruch : {U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u2028', U'\u2029'}) {
        EXPECT_TRUE(IstZeilenumbruch(umbruch)) << static_cast<unsigned>(umbruch);
        EXPECT_FALSE(IstLeerraum(umbruch)) << static_cast<unsigned>(umbruch);
    }
    // The tab and the no-break spaces U+00A0, U+2007 and U+202F count as white space here too.
    for (const char32_t leer : {U' ', U'\t', U'\u00a0', U'\u1680', U'\u2000', U'\u2007', U'\u200a', U'\u202f',
                                U'\u205f', U'\u3000'}) {
        EXPECT_TRUE(IstLeerraum(leer)) << static_cast<unsigned>(leer);
        EXPECT_FALSE(IstZeilenumbruch(leer)) << static_cast<unsigned>(leer);
    }
    // Neither: the zero-width space (no Zs), a visible sign, a control character.
    for (const char32_t sonst : {U'\u200b', U',', U'\u066b', U'\x01', U'\x1f'}) {
        EXPECT_FALSE(IstLeerraum(sonst)) << static_cast<unsigned>(sonst);
        EXPECT_FALSE(IstZeilenumbruch(sonst)) << static_cast<unsigned>(sonst);
    }
}

} // namespace
} // namespace kessomat::utf8
