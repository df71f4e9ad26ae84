// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/schreiber.h"
#include "tabelle/tabellenzeile.h"
#include "lauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>

#include "core/delta.h"
#include "core/utf8.h"

namespace kessomat::tabelle {
namespace {

// Runs the table program through Starte with an argument list and compares the exit status, output
// and error text in the returned Lauf with fixed values. Zeilen cuts output into lines, Feld picks
// one cell by its header, and Spaltenenden measures the alignment of the text format. Two
// parameterised suites list accepted and refused command lines. The comparison with Berechne and
// the quoting by Schreiber skip the program and call the library directly. No test depends on
// another.
std::vector<std::string> Zeilen(const std::string &text)
{
    std::vector<std::string> zeilen;
    std::istringstream in(text);
    // Splits at the line feed alone: a final one adds no empty entry, and CSV lines, which end in
    // CR LF, keep their \r.
    for (std::string zeile; std::getline(in, zeile);)
        zeilen.push_back(zeile);
    return zeilen;
}

// At 1/37 a coup, 37 coups give E = 1 and sigma = sqrt(36/37) = 0.986, so the narrow band runs
// from 0,01 to 1,99. Only one hit lies in it, with probability (36/37)^36 = 37,29 %; no hits has
// (36/37)^37 = 36,29 %.
TEST(Spalten, hand_checked_values)
{
    const Lauf lauf = Starte({"--chance", "Zahl", "--coups", "37", "--format", "tsv"});
    ASSERT_EQ(lauf.status, 0);
    const auto zeilen = Zeilen(lauf.aus);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "Chance\tCoups\tErwartungswert\t1-Delta unten\t1-Delta oben\t1-Delta Abweichung\t"
                         "3-Delta unten\t3-Delta oben\t3-Delta Abweichung\tAbdeckung 1-Delta\t"
                         "Abdeckung 3-Delta\tP(0 Treffer)\tNormaln\u00e4herung");
    // The 3-delta band is cut below zero: a number a spreadsheet reads.
    EXPECT_EQ(zeilen[1], "Zahl\t37\t1,00\t0,01\t1,99\t0,99\t0,00\t3,96\t2,96\t37,29\t98,27\t36,29\tnein");
}

// A cut bound keeps the point of 0.00 in the text format even under a decimal comma, while CSV and
// TSV give it the separator of the other numbers. Here sigma is 6/37 = 0,16, so the lower bounds
// would be 0,03 - 0,16 and 0,03 - 0,49.
TEST(Spalten, cut_lower_bound_is_the_windows_text_only_in_the_text_format)
{
    // Zahl, 1 coup: both bands reach below zero.
    const auto text = Zeilen(Starte({"--chance", "Zahl", "--coups", "1"}).aus);
    ASSERT_EQ(text.size(), 2u);
    std::istringstream woerter(text[1]);
    // Reading by words drops the padding, which works because the name Zahl holds no space. The
    // braces stand for the end-of-stream iterator.
    std::vector<std::string> texte(std::istream_iterator<std::string>(woerter), {});
    texte.resize(9);
    EXPECT_EQ(texte, (std::vector<std::string>{"Zahl", "1", "0,03", "0.00", "0,19", "0,16", "0.00", "0,51", "0,49"}));

    const auto csv = Zeilen(Starte({"--chance", "Zahl", "--coups", "1", "--format", "csv"}).aus);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_TRUE(csv[1].starts_with("Zahl;1;0,03;0,00;0,19;0,16;0,00;0,51;0,49;")) << csv[1];
    const auto tsv = Zeilen(Starte({"--chance", "Zahl", "--coups", "1", "--format", "tsv"}, "\u066b").aus);
    ASSERT_EQ(tsv.size(), 2u);
    EXPECT_TRUE(tsv[1].starts_with("Zahl\t1\t0\u066b03\t0\u066b00\t0\u066b19\t0\u066b16\t0\u066b00\t"))
        << tsv[1];
}

struct Fall {
    const char *name;
    std::vector<std::string> argumente;
    std::string zeile;  // the row after the header, TSV
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fall; a
// failure then prints the case's name instead of raw bytes.
void PrintTo(const Fall &f, std::ostream *os) { *os << f.name; }

class Zeilenwerte : public ::testing::TestWithParam<Fall> {};

TEST_P(Zeilenwerte, match_hand_checked_values)
{
    auto argumente = GetParam().argumente;
    argumente.insert(argumente.end(), {"--format", "tsv"});
    // The point is the separator unless a case brings its own, as eigenes_Trennzeichen does with
    // --decimal-separator.
    const Lauf lauf = Starte(argumente, ".");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const auto zeilen = Zeilen(lauf.aus);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1], GetParam().zeile);
}

// The bounds keep two decimals whatever --decimals says; that option governs the percentages, as
// 68.2674 beside 43.65 shows. --observed appends the hits, their distance from E in sigmas and the
// p-value: 5 hits in 370 coups, with E = 10 and sigma = 3.12, give -5 / 3.12 = -1.60. With no
// coups sigma is zero and the distance stays empty. In 36 coups no hits and one hit are equally
// likely, so 74.5861 is twice 37.2931 but for rounding.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilenwerte,
    ::testing::Values(
        Fall{"einfache_Chance_100", {"--chance", "0", "--coups", "100", "--decimals", "4"},
             "Einf. Chance\t100\t48.65\t43.65\t53.65\t5.00\t33.65\t63.64\t14.99\t68.2674\t99.7471\t0.0000\tja"},
        // Computed E - 3 sigma is +2^-51: the band starts above zero, so no
        // hits at all lies outside it.
        Fall{"Transversale_pleine_102_untere_Grenze_winzig_positiv",
             {"--chance", "transv. PLEINE", "--coups", "102", "--decimals", "4"},
             "Transv. pleine\t102\t8.27\t5.51\t11.03\t2.76\t0.00\t16.54\t8.27\t72.0409\t99.6396\t0.0180\tnein"},
        // E - sigma is exactly zero: no hits belongs to the band.
        Fall{"Zahl_36_untere_Grenze_genau_null", {"--chance", "Zahl", "--coups", "36", "--decimals", "4"},
             "Zahl\t36\t0.97\t0.00\t1.95\t0.97\t0.00\t3.89\t2.92\t74.5861\t98.4218\t37.2931\tnein"},
        Fall{"beobachtete_Treffer", {"--chance", "Zahl", "--coups", "370", "--observed", "5"},
             "Zahl\t370\t10.00\t6.88\t13.12\t3.12\t0.64\t19.36\t9.36\t74.08\t99.69\t0.00\tja\t5\t-1.60\t14.51"},
        Fall{"beobachtet_bei_null_Coups", {"--chance", "Carre", "--coups", "0", "--observed", "0"},
             "Carr\u00e9\t0\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t100.00\t100.00\t100.00\tnein\t0\t\t100.00"},
        Fall{"Grosse_Serie_ohne_Umlaut", {"--chance", "grosse serie", "--coups", "1", "--decimals", "0"},
             "Gro\u00dfe Serie\t1\t0.46\t0.00\t0.96\t0.50\t0.00\t1.95\t1.50\t54\t100\t54\tnein"},
        Fall{"eigenes_Trennzeichen", {"--chance", "1", "--coups", "37", "--decimal-separator", "\u066b"},
             "Kol./Dutzend\t37\t12\u066b00\t9\u066b15\t14\u066b85\t2\u066b85\t3\u066b46\t20\u066b54\t8\u066b54\t"
             "61\u066b99\t99\u066b75\t0\u066b00\tnein"}),
    [](const auto &info) { return std::string(info.param.name); });

// The text of one column of the only row a TSV run wrote.
std::string Feld(const Lauf &lauf, const std::string &spalte)
{
    const auto zeilen = Zeilen(lauf.aus);
    // The ASSERT macros return without a value, so they cannot stand in a function that returns a
    // string; the check below keeps the indexing in range instead.
    EXPECT_EQ(zeilen.size(), 2u) << lauf.fehler;
    if (zeilen.size() != 2)
        return {};
    const auto kopf = Spaltentexte(zeilen[0]), zeile = Spaltentexte(zeilen[1]);
    // A header that is not found gives kopf.size(). In a row with as many cells as the header that
    // is out of range, so the caller compares against a text naming the missing column.
    const auto wo = static_cast<std::size_t>(std::find(kopf.begin(), kopf.end(), spalte) - kopf.begin());
    return wo < zeile.size() ? zeile[wo] : std::string("(keine Spalte ") + spalte + ")";
}

// The cheval of a real table: 42753 hits in 791237 coups, a two-sided
// p-value of exactly 93.65982065016... %, which a double printed as
// 93.6598206 at 7 decimals. Values from MPFR.
TEST(Wahrscheinlichkeiten, every_digit_is_the_rounding_of_the_exact_value)
{
    const std::vector<std::string> spalten{"Abdeckung 1-Delta", "Abdeckung 3-Delta", "P(0 Treffer)", "p-Wert"};
    // One set of values at three precisions, each list in the order of spalten. Behind its seventh
    // decimal the p-value goes on with 5016..., just over half, so 93.6598206 must round up to
    // 93.6598207. 15 is the highest number of decimals accepted.
    const std::map<std::string, std::vector<std::string>> erwartet{
        {"2", {"68.24", "99.73", "0.00", "93.66"}},
        {"7", {"68.2350755", "99.7281334", "0.0000000", "93.6598207"}},
        {"15", {"68.235075543470056", "99.728133448492705", "0.000000000000000", "93.659820650164572"}},
    };
    for (const auto &[dezimalen, werte] : erwartet) {
        const Lauf lauf = Starte({"--chance", "Cheval", "--coups", "791237", "--observed", "42753", "--decimals",
                                  dezimalen, "--format", "tsv"},
                                 ".");
        for (std::size_t i = 0; i < spalten.size(); ++i)
            EXPECT_EQ(Feld(lauf, spalten[i]), werte[i]) << spalten[i] << ", " << dezimalen;
    }
    // Orphelins, 207758 hits in 960508 coups: exactly 84.18499999958... %,
    // which a double printed as 84.19 even at the default 2 decimals.
    EXPECT_EQ(Feld(Starte({"--chance", "Orphelins", "--coups", "960508", "--observed", "207758", "--format", "tsv"},
                          "."),
                   "p-Wert"),
              "84.18");
}

// Comparing texts, not numbers, also catches a difference in rounding or in how a cut bound is
// written.
TEST(Spalten, seven_texts_are_the_windows_for_every_chance)
{
    const permanenz::Darstellung darstellung{.Trenner = ","};
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        // Zero coups make sigma zero, and 2147483647 is the largest std::int32_t. For a single
        // number, 36 coups put E - sigma at exactly zero (both are 36/37), and 324 do so for E - 3
        // sigma (both are 324/37), where the smallest error decides whether the bound is cut.
        for (const std::int32_t n : {0, 1, 36, 37, 324, 999, 123456, 2147483647}) {
            const auto zeile =
                permanenz::Texte(Tabellenspalten(false), BildeTabellenzeile(chance, n, std::nullopt), darstellung);
            const Ergebnis e = Berechne(chance, n, ",").Texte;
            const std::vector<std::string> sieben{e.Erwartung,        e.Bereich1.Unten, e.Bereich1.Oben,
                                                  e.Bereich1.Abweichung, e.Bereich3.Unten, e.Bereich3.Oben,
                                                  e.Bereich3.Abweichung};
            EXPECT_EQ(std::vector<std::string>(zeile.begin() + 2, zeile.begin() + 9), sieben) << chance << ' ' << n;
        }
    }
}

// Each chance runs through all counts before the next begins, and the counts are not sorted:
// 10:30:10,5 yields 10, 20, 30 and then 5. The line totals include the header, so 0:10:4 gives
// four lines (0, 4 and 8 below it).
TEST(Zeilen, follow_the_order_of_chances_and_counts)
{
    const Lauf lauf = Starte({"--chance", "6,Orphelins", "--coups", "10:30:10,5", "--format", "csv"});
    ASSERT_EQ(lauf.status, 0);
    std::vector<std::string> anfaenge;
    // Cuts each line before its second semicolon: Zahl;10;0,27;... becomes Zahl;10.
    for (const auto &zeile : Zeilen(lauf.aus))
        anfaenge.push_back(zeile.substr(0, zeile.find(';', zeile.find(';') + 1)));
    EXPECT_EQ(anfaenge, (std::vector<std::string>{"Chance;Coups", "Zahl;10", "Zahl;20", "Zahl;30", "Zahl;5",
                                                  "Orphelins;10", "Orphelins;20", "Orphelins;30", "Orphelins;5"}));
    // A range whose step overshoots its end stops before it.
    EXPECT_EQ(Zeilen(Starte({"--chance", "0", "--coups", "0:10:4"}).aus).size(), 4u);
    // all is every chance in list order.
    EXPECT_EQ(Zeilen(Starte({"--coups", "1"}).aus).size(), 11u);
}

// The field separator follows the decimal separator: a decimal comma takes the semicolon and a
// point takes the comma, so the numbers need no quotes.
TEST(Csv, separators_line_ends_and_quoting)
{
    const Lauf komma = Starte({"--chance", "1", "--coups", "37", "--format", "csv"}, ",");
    EXPECT_TRUE(komma.aus.starts_with("Chance;Coups;Erwartungswert;"));
    EXPECT_NE(komma.aus.find("\r\nKol./Dutzend;37;12,00;9,15;"), std::string::npos);
    EXPECT_TRUE(komma.aus.ends_with("\r\n"));

    const Lauf punkt = Starte({"--chance", "1", "--coups", "37", "--format", "csv"}, ".");
    EXPECT_NE(punkt.aus.find("\r\nKol./Dutzend,37,12.00,9.15,"), std::string::npos);

    std::ostringstream aus;
    Schreiber schreiber(aus, Format::Csv, ".", {}, {});
    schreiber.Schreibe({"a,b", "sagt \"ja\"", "zwei\nZeilen", "schlicht"});
    // Cells holding the field separator, a quote or a line break are quoted, with inner quotes
    // doubled. The line feed inside the third cell stays as it is; the record itself ends in CR
    // LF.
    EXPECT_EQ(aus.str(), "\"a,b\",\"sagt \"\"ja\"\"\",\"zwei\nZeilen\",schlicht\r\n");
}

TEST(Text, aligns_columns_under_their_headers)
{
    const auto zeilen = Zeilen(Starte({"--chance", "Zahl,0", "--coups", "7,1234567"}, ".").aus);
    ASSERT_EQ(zeilen.size(), 5u);
    // Every row puts its last value's end under the header's end.
    const auto ende = [](const std::string &zeile, std::string_view wert) { return zeile.rfind(wert) + wert.size(); };
    const std::size_t kopf = ende(zeilen[0], "Coups");
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const std::string coups = i % 2 ? "7" : "1234567";
        // The search starts behind the 14 characters of the name column and takes the first match;
        // the last would not do, as later cells can also contain a 7.
        EXPECT_EQ(zeilen[i].find(coups, 14) + coups.size(), kopf) << zeilen[i];
    }
    EXPECT_TRUE(zeilen[1].starts_with("Zahl      "));
}

// Where each column's text ends, in characters: a text is followed by two
// spaces or the end of the line (names hold single spaces). The first column
// is aligned left.
std::vector<std::size_t> Spaltenenden(const std::string &zeile)
{
    std::vector<std::size_t> enden;
    // Counts characters, not bytes: continuation bytes of UTF-8 do not advance it.
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        if (!utf8::IstFolgebyte(zeile[i]))
            ++zeichen;
        // Only the last byte of a character can stand before spaces or the line's end, so Carré
        // yields one end, at 5, though it takes 6 bytes. The single space in Große Serie ends
        // nothing.
        if (zeile[i] != ' ' && (i + 1 == zeile.size() || zeile.compare(i + 1, 2, "  ") == 0))
            enden.push_back(zeichen);
    }
    // Drops the first end, which moves with the length of the name. The line must hold at least
    // one text for begin() + 1 to be valid.
    return std::vector<std::size_t>(enden.begin() + 1, enden.end());
}

TEST(Text, aligns_columns_of_names_with_umlauts_up_to_the_last_header)
{
    // The plain spellings select names with é and ß, which take more bytes than characters;
    // padding by bytes would shift these rows against the header.
    const auto zeilen = Zeilen(Starte({"--chance", "Carre,Grosse Serie,Zahl", "--coups", "7,1234567"}, ",").aus);
    ASSERT_EQ(zeilen.size(), 7u);
    // The header's last column is "Normalnäherung", 14 characters in 15 bytes.
    ASSERT_TRUE(zeilen[0].ends_with("Normaln\u00e4herung"));
    const auto kopf = Spaltenenden(zeilen[0]);
    ASSERT_EQ(kopf.size(), 12u) << zeilen[0];
    for (std::size_t i = 1; i < zeilen.size(); ++i)
        EXPECT_EQ(Spaltenenden(zeilen[i]), kopf) << "header:\n" << zeilen[0] << "\nrow:\n" << zeilen[i];
    // The name column is 14 characters wide, the count column 10.
    EXPECT_TRUE(zeilen[1].starts_with("Carr\u00e9" + std::string(20, ' ') + "7  ")) << zeilen[1];
    // The count ends at character 26: 14 for the name, two spaces, 10 for the count. Große Serie
    // has 11 characters, so 14 spaces and the 7 fill the rest; Carré has 5 and needs 20 spaces.
    EXPECT_TRUE(zeilen[3].starts_with("Gro\u00dfe Serie" + std::string(14, ' ') + "7  ")) << zeilen[3];
}

// A command line that must be refused. In most separator cases nennt also holds the reason, so a
// refusal on other grounds fails the test.
struct Falsch {
    const char *name;
    std::vector<std::string> argumente;
    const char *nennt;  // the offending text the message must name
};

void PrintTo(const Falsch &f, std::ostream *os) { *os << f.name; }

class FalscheEingabe : public ::testing::TestWithParam<Falsch> {};

// A refused input must leave no partial table on standard output. Counting line feeds also checks
// the escaping: a line break copied from an argument into the message unescaped would make the
// count 2.
TEST_P(FalscheEingabe, exits_2_with_one_german_line_and_no_output)
{
    const Lauf lauf = Starte(GetParam().argumente);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_TRUE(lauf.aus.empty());
    EXPECT_TRUE(lauf.fehler.starts_with("kessomat-table: ")) << lauf.fehler;
    EXPECT_NE(lauf.fehler.find(GetParam().nennt), std::string::npos) << lauf.fehler;
    EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1) << lauf.fehler;
}

// Several cases sit one step past a limit: index 10 after the chances 0 to 9, 2147483648 after the
// 32-bit maximum, 16 decimals after 15. The separator cases also fix which reason wins: a tab is
// reported as the field separator in TSV but as white space in CSV, and a space likewise in the
// text format and in CSV. Invisible characters are named by code point, as U+0009.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FalscheEingabe,
    ::testing::Values(Falsch{"unbekannte_Chance", {"--chance", "Rouge", "--coups", "1"}, "\u201eRouge\u201c"},
                      Falsch{"Index_zu_gross", {"--chance", "10", "--coups", "1"}, "\u201e10\u201c"},
                      Falsch{"negative_Anzahl", {"--coups", "-5"}, "\u201e-5\u201c"},
                      Falsch{"keine_Zahl", {"--coups", "zehn"}, "\u201ezehn\u201c"},
                      Falsch{"zu_gross", {"--coups", "2147483648"}, "\u201e2147483648\u201c"},
                      Falsch{"Schritt_null", {"--coups", "1:10:0"}, "\u201e1:10:0\u201c"},
                      Falsch{"Ende_vor_Anfang", {"--coups", "10:1"}, "\u201e10:1\u201c"},
                      Falsch{"zu_viele_Teile", {"--coups", "1:2:3:4"}, "\u201e1:2:3:4\u201c"},
                      Falsch{"leerer_Eintrag", {"--coups", "1,,2"}, "\u201e\u201c"},
                      Falsch{"beobachtet_mehrere_Coups", {"--coups", "1,2", "--observed", "1"}, "\u201e1,2\u201c"},
                      Falsch{"beobachtet_Bereich", {"--coups", "1:2", "--observed", "1"}, "\u201e1:2\u201c"},
                      Falsch{"mehr_Treffer_als_Coups", {"--coups", "5", "--observed", "6"}, "\u201e6\u201c"},
                      Falsch{"unbekannte_Option", {"--coups", "5", "--farbe", "rot"}, "\u201e--farbe\u201c"},
                      Falsch{"Argument_ohne_Option", {"--coups", "5", "Zahl"}, "\u201eZahl\u201c"},
                      // A line break in an argument stays inside the one line of the message.
                      Falsch{"Argument_mit_Zeilenumbruch", {"--coups", "5", "a\nb"}, "\u201ea\\x0Ab\u201c"},
                      Falsch{"Coups_mit_Zeilenumbruch", {"--coups", "5\n"}, "\u201e5\\x0A\u201c"},
                      Falsch{"Coups_fehlen", {"--chance", "Zahl"}, "--coups"},
                      Falsch{"Wert_fehlt", {"--coups"}, "\u201e--coups\u201c"},
                      Falsch{"unbekanntes_Format", {"--coups", "5", "--format", "xls"}, "\u201exls\u201c"},
                      Falsch{"Trenner_zu_lang", {"--coups", "5", "--decimal-separator", ",,"}, "\u201e,,\u201c"},
                      Falsch{"Dezimalen_zu_viele", {"--coups", "5", "--decimals", "16"}, "\u201e16\u201c"},
                      // Separators that make the numbers unreadable.
                      Falsch{"Trenner_Ziffer", {"--coups", "37", "--format", "tsv", "--decimal-separator", "5"},
                             "\u201e5\u201c: eine Ziffer"},
                      Falsch{"Trenner_Null", {"--coups", "37", "--decimal-separator=0"}, "\u201e0\u201c: eine Ziffer"},
                      Falsch{"Trenner_Minus", {"--coups", "37", "--decimal-separator", "-"},
                             "\u201e-\u201c: ein Vorzeichen"},
                      Falsch{"Trenner_Plus", {"--coups", "37", "--decimal-separator", "+"},
                             "\u201e+\u201c: ein Vorzeichen"},
                      Falsch{"Trenner_Minuszeichen", {"--coups", "37", "--decimal-separator", "\u2212"},
                             "\u201e\u2212\u201c: ein Vorzeichen"},
                      Falsch{"Trenner_Leerzeichen_in_CSV",
                             {"--coups", "37", "--format", "csv", "--decimal-separator", " "},
                             "U+0020: ein Leerraum"},
                      Falsch{"Trenner_geschuetztes_Leerzeichen", {"--coups", "37", "--decimal-separator", "\u00a0"},
                             "U+00A0: ein Leerraum"},
                      Falsch{"Trenner_Tabulator_in_CSV",
                             {"--coups", "37", "--format", "csv", "--decimal-separator", "\t"},
                             "U+0009: ein Leerraum"},
                      Falsch{"Trenner_Zeilenumbruch", {"--coups", "37", "--format", "tsv", "--decimal-separator", "\n"},
                             "U+000A: ein Zeilenumbruch"},
                      Falsch{"Trenner_Wagenruecklauf",
                             {"--coups", "37", "--format", "csv", "--decimal-separator", "\r"},
                             "U+000D: ein Zeilenumbruch"},
                      Falsch{"Trenner_Zeilentrenner", {"--coups", "37", "--decimal-separator", "\u2028"},
                             "U+2028: ein Zeilenumbruch"},
                      Falsch{"Trenner_Feldtrenner_TSV",
                             {"--coups", "37", "--format", "tsv", "--decimal-separator", "\t"},
                             "U+0009: das Feldtrennzeichen des Formats tsv"},
                      Falsch{"Trenner_Feldtrenner_Text", {"--coups", "37", "--decimal-separator", " "},
                             "U+0020: das Feldtrennzeichen des Formats text"},
                      Falsch{"Trenner_Anfuehrungszeichen",
                             {"--coups", "37", "--format", "csv", "--decimal-separator", "\""},
                             "\u201e\"\u201c"},
                      Falsch{"Trenner_leer", {"--coups", "37", "--decimal-separator", ""}, "\u201e\u201c"},
                      // Not one character: a line break with a stray continuation byte.
                      Falsch{"Trenner_kein_UTF8", {"--coups", "37", "--decimal-separator", "\n\x80"},
                             "\u201e\\x0A\x80\u201c (erlaubt: ein einzelnes Zeichen)"}),
    [](const auto &info) { return std::string(info.param.name); });

// Neither run gives --coups, whose absence is an error for a table, yet both end with status 0.
TEST(Hilfe, help_and_version_go_to_standard_output)
{
    const Lauf hilfe = Starte({"--help"});
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_TRUE(hilfe.aus.starts_with("Aufruf: kessomat-table"));
    EXPECT_TRUE(hilfe.fehler.empty());
    const Lauf version = Starte({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.aus.starts_with("kessomat-table "));
}

} // namespace
} // namespace kessomat::tabelle
