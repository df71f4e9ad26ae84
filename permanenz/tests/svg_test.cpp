// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/svg.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

#include "permanenz/darstellung.h"

namespace kessomat::permanenz {
namespace {

// Ties of the tenths, values near them, negative zero and the small negative
// values that round to it, large and small magnitudes.
constexpr double Werte[] = {0.0,      -0.0,     0.05,      0.15,    0.25,      0.35,    -0.05,  -0.04,
                            -3.45,    2.675,    88,        712,     999999.5,  1234567, 1e20,   1.5e-7,
                            123.4567, 1e300,    -1e-300,   0.95,    9.95,      99.95,   -99.95, 1.0 / 3};

// The pictures were written through C++ streams: a coordinate as fixed with
// one decimal, any other double as the stream's default. The same digits.
TEST(Svgtext, writes_numbers_as_a_stream_in_the_classic_locale_did)
{
    for (const double x : Werte) {
        std::ostringstream fest, frei;
        fest.precision(1);
        fest << std::fixed << x;
        frei << x;
        EXPECT_EQ(Koordinate(x), fest.str()) << x;
        Svgtext text;
        text << x;
        EXPECT_EQ(std::move(text).Text(), frei.str()) << x;
    }
    Svgtext text;
    std::ostringstream strom;
    text << "<a x=\"" << 3 << "\" n=\"" << std::uint64_t{18446744073709551615u} << "\"" << ' ' << -7L << std::string("</a>")
         << std::numeric_limits<std::int64_t>::min() << 4u;
    strom << "<a x=\"" << 3 << "\" n=\"" << std::uint64_t{18446744073709551615u} << "\"" << ' ' << -7L << std::string("</a>")
          << std::numeric_limits<std::int64_t>::min() << 4u;
    EXPECT_EQ(std::move(text).Text(), strom.str());
}

// A desktop window takes the user's locale for its numbers, where a German
// one writes a decimal comma: the picture keeps the point SVG reads.
TEST(Svgtext, keeps_the_point_under_a_locale_with_a_decimal_comma)
{
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    char komma[16];
    std::snprintf(komma, sizeof komma, "%.1f", 1.5);
    const std::string koordinate = Koordinate(-3.45);
    Svgtext text;
    text << 2.5 << ' ' << 0.125;
    const std::string zahlen = std::move(text).Text();
    std::setlocale(LC_NUMERIC, vorher.c_str());
    ASSERT_STREQ(komma, "1,5") << "the locale set writes a comma";
    EXPECT_EQ(koordinate, "-3.5");
    EXPECT_EQ(zahlen, "2.5 0.125");
}

// The same for a table's numbers: the separator is the presentation's,
// whatever the locale's, a point in a window that shows them so.
TEST(Dezimal, writes_the_presentations_separator_under_a_locale_with_a_decimal_comma)
{
    const std::string vorher = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    Darstellung punkt, komma;
    punkt.Trenner = ".";
    komma.Trenner = ",";
    const std::string texte[] = {Dezimal(-12.3456, 2, punkt), Dezimal(0.5, 1, punkt), Dezimal(12.3456, 2, komma),
                                 Dezimal(7, 0, punkt)};
    std::setlocale(LC_NUMERIC, vorher.c_str());
    EXPECT_EQ(texte[0], "-12.35");
    EXPECT_EQ(texte[1], "0.5");
    EXPECT_EQ(texte[2], "12,35");
    EXPECT_EQ(texte[3], "7");
}

} // namespace
} // namespace kessomat::permanenz
