// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence mode as the program runs it: counts worked out by hand on
// small permanences, Holm's adjustment over the rows, the order, the text
// format, the picture and every bad input.
#include "lauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "core/utf8.h"
#include "permanenz/kessel.h"

namespace kessomat::tabelle {
namespace {

// A run with a permanence on standard input, "." the user's separator.
Lauf Permanenzlauf(const std::vector<std::string> &argumente, const std::string &eingabe,
                   std::string_view trenner = ".")
{
    // Starte takes the separator before the input. Here the input comes first because the tests
    // differ mostly in it, and the separator defaults to "." where Starte has ",".
    return Starte(argumente, trenner, eingabe);
}

// TSV rows by the bet's name, each a map from header to text.
using Tabelle = std::map<std::string, std::map<std::string, std::string>>;

// Turns the permanence table into a lookup by bet: the first line gives the headers, and each
// further line becomes a map filed under its second column, Satz. The map sorts by name and a
// repeated name falls into the same entry, so a test that cares about order passes reihenfolge,
// and the size checks in the tests also notice duplicate names. A table with another second column
// can't be read this way.
Tabelle Lies(const std::string &tsv, std::vector<std::string> *reihenfolge = nullptr)
{
    std::istringstream in(tsv);
    std::string zeile;
    std::getline(in, zeile);
    const auto kopf = Spaltentexte(zeile);
    Tabelle tabelle;
    while (std::getline(in, zeile)) {
        const auto texte = Spaltentexte(zeile);
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. The run goes on
        // after a mismatch, so the loop below stops at the shorter of the two. Spaltentexte drops
        // an empty text after the last tab, so a row whose last cell is empty counts one column
        // short here.
        EXPECT_EQ(texte.size(), kopf.size()) << zeile;
        auto &eintrag = tabelle[texte.at(1)];
        for (std::size_t i = 0; i < kopf.size() && i < texte.size(); ++i)
            eintrag[kopf[i]] = texte[i];
        // Appended in the order of the output, without clearing first: a caller that uses one
        // vector for two runs has to empty it in between.
        if (reihenfolge)
            reihenfolge->push_back(texte.at(1));
    }
    return tabelle;
}

TEST(Permanenz, header_names_every_column)
{
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--format", "tsv"}, "1");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    // The line end closes the expected text, so a further column after the nineteenth fails here
    // as well as a renamed or moved one.
    EXPECT_TRUE(lauf.aus.starts_with(
        "Chance\tSatz\tZahlen\tCoups\tTreffer\tErwartungswert\t1-Delta unten\t1-Delta oben\t1-Delta Abweichung\t"
        "3-Delta unten\t3-Delta oben\t3-Delta Abweichung\tEcart\tp-Wert\tp-Wert (Holm)\tLage\tAusbleiben\t"
        "p-Wert (jederzeit)\tp-Wert (jederzeit, Holm)\n"))
        << lauf.aus;
    // One line end for the header and one for each of the 159 rows, which also proves that the
    // last row is ended.
    EXPECT_EQ(std::count(lauf.aus.begin(), lauf.aus.end(), '\n'), 160);
}

// Seven spins, over lines with a comment, an empty line, commas and
// semicolons, and no line end after the last: 0 5 17 0 17 3 0.
constexpr const char *Sieben = "0 5 17\n0\n# Kommentar 99 100\n\n17, 3; 0";

// What one bet must show, as the texts of the TSV cells and not as numbers. Ausbleiben counts the
// coups since the last hit: Zahl 5 falls on the second of seven coups, so 7 - 2 = 5; a bet without
// a hit shows the whole length, 7. Lage is the narrowest band holding the hits: Rouge with 2
// misses 3..4 but lies in 0..7, hence "3-Delta".
struct Satzfall {
    const char *satz;
    const char *treffer, *ausbleiben, *lage;
};

// One permanence with the bets to look up in its table. The name becomes part of the test's name,
// where GoogleTest accepts letters, digits and underscores, and it must differ from the others of
// the suite.
struct Permanenzfall {
    const char *name;
    std::string permanenz;
    std::vector<Satzfall> saetze;
};

// GoogleTest finds this by the type's namespace and prints the name in a failure; without it the
// parameter would appear as a dump of its bytes.
void PrintTo(const Permanenzfall &f, std::ostream *os) { *os << f.name; }

// Holds no state: it exists to hand the parameter to the test, and each case runs the program
// afresh.
class Handgezaehlt : public ::testing::TestWithParam<Permanenzfall> {};

TEST_P(Handgezaehlt, hits_absence_and_position_per_bet)
{
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--format", "tsv"}, GetParam().permanenz);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Tabelle tabelle = Lies(lauf.aus);
    // Counted after Lies has filed the rows by name, so this holds only if the 159 names differ
    // from one another.
    ASSERT_EQ(tabelle.size(), 159u);
    for (const Satzfall &s : GetParam().saetze) {
        SCOPED_TRACE(s.satz);
        // Stops with the bet's name from the trace before at() could throw on a name the table
        // lacks.
        ASSERT_EQ(tabelle.count(s.satz), 1u);
        const auto &zeile = tabelle.at(s.satz);
        EXPECT_EQ(zeile.at("Treffer"), s.treffer);
        EXPECT_EQ(zeile.at("Ausbleiben"), s.ausbleiben);
        EXPECT_EQ(zeile.at("Lage"), s.lage);
    }
}

// Bands of 7 coups: Zahl 0..0 and 0..1 hits; Rouge 3..4 and 0..7; Kleine
// Serie 2..3 and 0..5; Orphelins 1..2 and 0..4; Große Serie 2..4 and 0..7.
// One coup: Einf. Chance 0..0 (E - delta = 0.486 - 0.500) and 0..1.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Handgezaehlt,
    ::testing::Values(
        Permanenzfall{"sieben_Coups",
                      Sieben,
                      {{"Zahl 0", "3", "0", "au\u00dferhalb"},  // the last spin hits
                       {"Zahl 1", "0", "7", "1-Delta"},          // never hits
                       {"Zahl 5", "1", "5", "3-Delta"},
                       {"Zahl 17", "2", "2", "au\u00dferhalb"},
                       {"Rouge", "2", "1", "3-Delta"},
                       {"Noir", "2", "2", "3-Delta"},
                       {"Pair", "0", "7", "3-Delta"},  // zero is not even
                       {"Impair", "4", "1", "1-Delta"},
                       {"Manque", "4", "1", "1-Delta"},
                       {"Passe", "0", "7", "3-Delta"},
                       {"1. Kolonne", "0", "7", "3-Delta"},
                       {"2. Kolonne", "3", "2", "1-Delta"},
                       {"Cheval 0-3", "4", "0", "au\u00dferhalb"},
                       {"Transversale pleine 0-2-3", "4", "0", "au\u00dferhalb"},
                       {"Transversale pleine 1-3", "1", "1", "1-Delta"},
                       {"Gro\u00dfe Serie", "4", "0", "1-Delta"},
                       {"Kleine Serie", "1", "5", "3-Delta"},
                       {"Orphelins", "2", "2", "1-Delta"}}},
        Permanenzfall{"ein_Coup_rot",
                      "36\n",
                      {{"Rouge", "1", "0", "3-Delta"},
                       {"Noir", "0", "1", "1-Delta"},
                       {"Pair", "1", "0", "3-Delta"},
                       {"Passe", "1", "0", "3-Delta"},
                       {"Zahl 36", "1", "0", "au\u00dferhalb"},
                       {"Zahl 0", "0", "1", "1-Delta"}}},
        Permanenzfall{"nur_Null_mit_Windows_Zeilenenden_und_Byte_Order_Mark",
                      "\xEF\xBB\xBF" "0\r\n0\r\n",
                      {{"Zahl 0", "2", "0", "au\u00dferhalb"},
                       {"Rouge", "0", "2", "3-Delta"},
                       {"Cheval 0-1", "2", "0", "au\u00dferhalb"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Compares the texts as printed, with the comma as the user's separator. The decimals option
// reaches the p-values alone: with 4 asked for, the Ecart still shows two places, "6,55", beside
// the p-value "0,0637". P-values are in percent.
TEST(Permanenz, values_of_a_row_worked_out_by_hand)
{
    // Zahl 0 in Sieben: 3 hits in 7 coups. E = 7/37, delta = sqrt(7 * 36) / 37;
    // Ecart (3 - 0.189189) / 0.429041 = 6.5514; two-sided p-value P(X >= 3),
    // from exact fractions 0.063674 %.
    const Lauf lauf = Permanenzlauf(
        {"--permanence", "-", "--format", "tsv", "--chance", "Zahl", "--decimals", "4"}, Sieben, ",");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Tabelle tabelle = Lies(lauf.aus);
    // The choice of one chance leaves the rows of its 37 bets, 0 to 36.
    ASSERT_EQ(tabelle.size(), 37u);
    const auto &null = tabelle.at("Zahl 0");
    const std::vector<std::string> spalten{"Chance", "Zahlen", "Coups", "Treffer", "Erwartungswert",
                                           "1-Delta unten", "1-Delta oben", "3-Delta unten", "3-Delta oben",
                                           "Ecart", "p-Wert"};
    std::vector<std::string> werte;
    for (const auto &spalte : spalten)
        werte.push_back(null.at(spalte));
    // The cut lower bounds are the number zero in TSV.
    EXPECT_EQ(werte, (std::vector<std::string>{"Zahl", "0", "7", "3", "0,19", "0,00", "0,62", "0,00", "1,48", "6,55",
                                               "0,0637"}));
    // Exact fractions: 1.401254 % for 2 hits, 17.452213 % for 1, 100 % for none.
    EXPECT_EQ(tabelle.at("Zahl 17").at("Ecart"), "4,22");
    // 1 - (36/37)^7 - 7 * (1/37) * (36/37)^6 = 0.01401, the chance of two or more hits. No hit is
    // far likelier than two, so the lower side adds nothing to the p-value.
    EXPECT_EQ(tabelle.at("Zahl 17").at("p-Wert"), "1,4013");
    EXPECT_EQ(tabelle.at("Zahl 5").at("p-Wert"), "17,4522");
    EXPECT_EQ(tabelle.at("Zahl 1").at("Ecart"), "-0,44");
    // No hit is the likeliest count for a single number in 7 coups, so every count is at most as
    // likely and the p-value is the full 100 %.
    EXPECT_EQ(tabelle.at("Zahl 1").at("p-Wert"), "100,0000");
}

// The two-sided p-value adds up the chances of all counts no likelier than the one seen. For no
// hit of a dozen in 7 coups these are 0, 5, 6 and 7 hits: 6.43 + 3.44 + 0.55 + 0.04 = 10.46 %. For
// 3 hits it is everything but the likelier 2 hits: 100 - 31.11 = 68.89 %.
TEST(Permanenz, holm_column_adjusts_over_the_rows_of_this_output)
{
    // Dozens and columns in Sieben, p-values from exact fractions: 2 hits
    // 100 %, none 10.457830 %, 3 hits 68.892167 %, 1 hit 44.005900 %.
    // Sorted: 10.457830 * 6 = 62.747, 10.457830 * 5 = 52.289 (raised to
    // 62.747), 44.005900 * 4 > 100; the rest 100.
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--format", "tsv", "--chance", "Kol./Dutzend"}, Sieben);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Tabelle tabelle = Lies(lauf.aus);
    // Holm's first factor is the number of rows shown, so it is 6 here; with the whole table it
    // would be 159 and the adjusted values below would differ.
    ASSERT_EQ(tabelle.size(), 6u);
    const std::map<std::string, std::pair<std::string, std::string>> erwartet{
        {"1. Dutzend", {"100.00", "100.00"}}, {"2. Dutzend", {"100.00", "100.00"}},
        {"3. Dutzend", {"10.46", "62.75"}},   {"1. Kolonne", {"10.46", "62.75"}},
        {"2. Kolonne", {"68.89", "100.00"}},  {"3. Kolonne", {"44.01", "100.00"}},
    };
    for (const auto &[satz, p] : erwartet) {
        EXPECT_EQ(tabelle.at(satz).at("p-Wert"), p.first) << satz;
        EXPECT_EQ(tabelle.at(satz).at("p-Wert (Holm)"), p.second) << satz;
    }
}

// The values near 62 and 68 need 17 significant digits, more than a double can be relied on to
// hold, so this fails if the sums are made in plain double arithmetic. It also shows that the
// adjustment works on the unrounded value: the printed 10.457830322991597 times 6 ends in 582,
// while the expected text ends in 583.
TEST(Permanenz, p_values_and_their_holm_adjustment_have_every_digit_right)
{
    // The same from exact fractions to the last of 15 decimals.
    const Lauf lauf = Permanenzlauf(
        {"--permanence", "-", "--format", "tsv", "--chance", "Kol./Dutzend", "--decimals", "15"}, Sieben);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const Tabelle tabelle = Lies(lauf.aus);
    const std::map<std::string, std::pair<std::string, std::string>> erwartet{
        {"1. Dutzend", {"100.000000000000000", "100.000000000000000"}},
        {"3. Dutzend", {"10.457830322991597", "62.746981937949583"}},
        {"1. Kolonne", {"10.457830322991597", "62.746981937949583"}},
        {"2. Kolonne", {"68.892166791744166", "100.000000000000000"}},
        {"3. Kolonne", {"44.005900225139499", "100.000000000000000"}},
    };
    // The second dozen is left out, as it has the same 2 hits and so the same values as the first.
    for (const auto &[satz, p] : erwartet) {
        EXPECT_EQ(tabelle.at(satz).at("p-Wert"), p.first) << satz;
        EXPECT_EQ(tabelle.at(satz).at("p-Wert (Holm)"), p.second) << satz;
    }
}

TEST(Permanenz, sort_ecart_puts_the_largest_distance_first)
{
    std::vector<std::string> reihenfolge;
    const Lauf lauf =
        Permanenzlauf({"--permanence", "-", "--format", "tsv", "--chance", "Zahl", "--sort", "ecart"}, Sieben);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    // Called for the order alone; the returned table is not needed.
    Lies(lauf.aus, &reihenfolge);
    // Has to stop the test on a short list, because the next check takes the first six elements by
    // iterator.
    ASSERT_EQ(reihenfolge.size(), 37u);
    // 6.55, 4.22, then 1.89 twice in list order, then -0.44 in list order.
    EXPECT_EQ(std::vector<std::string>(reihenfolge.begin(), reihenfolge.begin() + 6),
              (std::vector<std::string>{"Zahl 0", "Zahl 17", "Zahl 3", "Zahl 5", "Zahl 1", "Zahl 2"}));

    // Lies appends, so the 37 names of the run before must go first.
    reihenfolge.clear();
    // Asks for Orphelins before Zahl on purpose: the rows must still follow the chance list, so
    // the 37 numbers come first and the order of the request has no effect.
    Lies(Permanenzlauf({"--permanence", "-", "--format", "tsv", "--chance", "Orphelins,Zahl"}, Sieben).aus,
         &reihenfolge);
    ASSERT_EQ(reihenfolge.size(), 38u);
    EXPECT_EQ(reihenfolge.front(), "Zahl 0") << "the chance list's order without --sort";
    EXPECT_EQ(reihenfolge.back(), "Orphelins");
}

// Also covers the spelling of the choice: "Carre" and "Grosse Serie" select the chances that the
// output writes with an accent and a sharp s.
TEST(Permanenz, text_format_aligns_names_left_and_numbers_right)
{
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--chance", "Carre,Grosse Serie"}, Sieben, ",");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    std::istringstream in(lauf.aus);
    std::vector<std::string> zeilen;
    for (std::string zeile; std::getline(in, zeile);)
        zeilen.push_back(zeile);
    // The header, 22 carrés and one row for the Große Serie; the fixed indices 1 and 23 below rest
    // on this count.
    ASSERT_EQ(zeilen.size(), 24u);
    // Every row ends where the header's last column ends, counted in characters.
    for (const auto &zeile : zeilen)
        EXPECT_EQ(utf8::Codepunkte(zeile), utf8::Codepunkte(zeilen[0])) << zeile;
    // Satz starts in one column in every row; the cut band keeps the window's text.
    const std::size_t satz = utf8::Codepunkte(zeilen[0].substr(0, zeilen[0].find("Satz")));
    EXPECT_EQ(utf8::Codepunkte(zeilen[1].substr(0, zeilen[1].find("Carr\u00e9 1-5"))), satz);
    // The name stands twice in this row, as the chance and as the bet, so the search runs from the
    // end to reach the Satz column.
    EXPECT_EQ(utf8::Codepunkte(zeilen[23].substr(0, zeilen[23].rfind("Gro\u00dfe Serie"))), satz);
    // The cut lower bound keeps its point although this run uses the comma, unlike in TSV, where
    // the same bound reads "0,00".
    EXPECT_NE(zeilen[1].find(" 0.00 "), std::string::npos) << zeilen[1];
}

// The whole of a file the tool wrote.
std::string Inhalt(const std::filesystem::path &pfad)
{
    // A file that can't be opened gives an empty string, which then fails the callers' checks on
    // how the picture starts.
    std::ifstream ein(pfad);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

// The curves a picture draws, one polyline each.
std::size_t Kurven(const std::string &svg)
{
    std::size_t kurven = 0;
    // Going on from i + 1 steps past the tag just found; from i the search would return the same
    // place without end.
    for (auto i = svg.find("<polyline"); i != std::string::npos; i = svg.find("<polyline", i + 1))
        ++kurven;
    return kurven;
}

// The whole path through files: the permanence comes from disk with nothing on standard input, and
// the table goes to the output while the picture goes to its own file. Each curve's label carries
// the bet and its final Ecart, which is how the test tells which rows were drawn.
TEST(Permanenz, reads_a_file_and_draws_the_eight_largest_ecarts)
{
    const auto ordner = std::filesystem::path(::testing::TempDir()) / "kessomat-permanenz";
    // Accepts a folder that is already there, such as one left when an ASSERT ended an earlier run
    // before the removal at the end.
    std::filesystem::create_directories(ordner);
    const auto datei = ordner / "sieben.txt";
    const auto bild = ordner / "ecart.svg";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the program opens it.
    std::ofstream(datei) << Sieben;

    const Lauf lauf = Permanenzlauf({"--permanence", datei.string(), "--plot", bild.string(), "--format", "tsv"}, "");
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(Lies(lauf.aus).at("Zahl 0").at("Treffer"), "3");

    const std::string svg = Inhalt(bild);
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 100);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_EQ(Kurven(svg), 8u);
    // The largest |Ecart| of the 159 rows: Zahl 0 with 6.55, Zahl 17 and the
    // chevals and transversales of 0 and 3 with 4 hits; Zahl 1 is not among them.
    EXPECT_NE(svg.find(">Zahl 0 (6.55)<"), std::string::npos);
    EXPECT_NE(svg.find(">Zahl 17 (4.22)<"), std::string::npos);
    // The bracket belongs to the search text: without it "Zahl 1" would also match the label of
    // Zahl 17.
    EXPECT_EQ(svg.find(">Zahl 1 ("), std::string::npos);
    // The minus in front of the lower lines is U+2212 and not the hyphen. The title names the file
    // without its folder, then the number of coups.
    for (const char *text : {"+1 Delta", "\u22121 Delta", "+3 Delta", "\u22123 Delta", ">Coups<", "Ecart in Deltas",
                             "sieben.txt, 7 Coups"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;

    // Fewer rows than eight: one curve each.
    ASSERT_EQ(Permanenzlauf({"--permanence", datei.string(), "--plot", bild.string(), "--chance", "7,9"}, "").status,
              0);
    // The second run wrote to the same path, so two curves also show that the old picture was
    // replaced and not added to.
    const std::string svg2 = Inhalt(bild);
    EXPECT_EQ(Kurven(svg2), 2u);
    // 4 hits on 17 numbers: E = 7 * 17 / 37 = 3.216, delta = sqrt(7 * 17 * 20) / 37 = 1.319, and
    // (4 - 3.216) / 1.319 = 0.59.
    EXPECT_NE(svg2.find(">Gro\u00dfe Serie (0.59)<"), std::string::npos);
    EXPECT_NE(svg2.find(">Orphelins (0.45)<"), std::string::npos);
    std::filesystem::remove_all(ordner);
}

// A call that must be refused. nennt holds pieces of the message and not the whole, so the wording
// around them may change without touching the cases.
struct Falsch {
    const char *name;
    std::vector<std::string> argumente;
    std::string eingabe;
    std::vector<std::string> nennt;  // what the message must name
};

void PrintTo(const Falsch &f, std::ostream *os) { *os << f.name; }

class FalschePermanenz : public ::testing::TestWithParam<Falsch> {};

// The common contract of bad input and bad options: nothing reaches standard output, so a script
// reading the table can't take a partial one for a result.
TEST_P(FalschePermanenz, exits_2_with_one_german_line_and_no_output)
{
    const Lauf lauf = Permanenzlauf(GetParam().argumente, GetParam().eingabe);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_TRUE(lauf.aus.empty()) << lauf.aus.substr(0, 200);
    EXPECT_TRUE(lauf.fehler.starts_with("kessomat-table: ")) << lauf.fehler;
    // Exactly one line end, even when the bad text holds one itself: the file name with a line
    // break must come out with "\x0A" in its place.
    EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1) << lauf.fehler;
    for (const auto &text : GetParam().nennt)
        EXPECT_NE(lauf.fehler.find(text), std::string::npos) << text << " in " << lauf.fehler;
}

const std::vector<std::string> VonStandard{"--permanence", "-"};

// The wording of a system error differs between platforms, so the expected text is taken from the
// same library call and not written out.
std::string Fehlertext(int nummer) { return std::strerror(nummer); }

INSTANTIATE_TEST_SUITE_P(
    Faelle, FalschePermanenz,
    ::testing::Values(
        Falsch{"Zahl_ueber_36", VonStandard, "1 2 37", {"Standardeingabe, Zeile 1: ", "\u201e37\u201c", "0 und 36"}},
        Falsch{"Zahl_ueber_36_in_Zeile_3", VonStandard, "1\n\n5 40 2\n", {"Zeile 3: \u201e40\u201c"}},
        Falsch{"riesige_Zahl", VonStandard, "99999999999999999999999", {"\u201e99999999999999999999999\u201c"}},
        Falsch{"negative_Zahl", VonStandard, "3 -1", {"Zeile 1: \u201e-1\u201c liegt nicht zwischen 0 und 36"}},
        Falsch{"Dezimalzahl", VonStandard, "3\n1.5\n", {"Zeile 2: \u201e1.5\u201c ist keine ganze Zahl"}},
        Falsch{"Wort", VonStandard, "3 7 rot", {"\u201erot\u201c ist keine ganze Zahl"}},
        Falsch{"Zahl_mit_Buchstabe", VonStandard, "12a", {"\u201e12a\u201c"}},
        Falsch{"Doppelnull", {"--permanence", "-", "--chance", "Zahl"}, "00 5 17 00 32",
               {"Zeile 1: \u201e00\u201c ist eine Doppelnull", "Rad mit einer Null"}},
        Falsch{"Dreifachnull_in_Zeile_2", VonStandard, "5\n000 3\n", {"Zeile 2: \u201e000\u201c ist eine Doppelnull"}},
        Falsch{"Ueberschrift_einer_Tabelle", VonStandard, "Zahl\n1 2 3\n",
               {"Zeile 1: \u201eZahl\u201c ist keine ganze Zahl von 0 bis 36; eine \u00dcberschrift wird mit "
                "\u201e#\u201c am Zeilenanfang \u00fcbersprungen"}},
        Falsch{"Vorzeichen_allein", VonStandard, "5 - 6", {"\u201e-\u201c"}},
        Falsch{"Kommentar_endet_mit_der_Zeile", VonStandard, "5 # 99 x\nx", {"Zeile 2: \u201ex\u201c"}},
        Falsch{"Steuerzeichen_lesbar", VonStandard, "5 \x1b[31m", {"\u201e\\x1B[31m\u201c"}},
        Falsch{"langer_Text_gekuerzt", VonStandard, std::string(5000, 'x'),
               {"\u201e" + std::string(40, 'x') + "\u2026\u201c"}},
        Falsch{"leer", VonStandard, "", {"Standardeingabe: die Permanenz enth\u00e4lt keinen Coup"}},
        Falsch{"nur_Kommentare", VonStandard, "# 1 2 3\n\n  \n# 4", {"keinen Coup"}},
        Falsch{"Datei_fehlt", {"--permanence", "/nicht/da/coups.txt"}, "",
               {"/nicht/da/coups.txt: kann nicht gelesen werden: " + Fehlertext(ENOENT)}},
        Falsch{"Ordner_statt_Datei", {"--permanence", "/"}, "",
               {"/: kann nicht gelesen werden: " + Fehlertext(EISDIR)}},
        Falsch{"mit_coups", {"--permanence", "-", "--coups", "37"}, "1", {"--permanence und --coups"}},
        Falsch{"mit_observed", {"--observed", "3", "--permanence", "-"}, "1", {"--permanence und --observed"}},
        Falsch{"sort_ohne_Permanenz", {"--coups", "37", "--sort", "ecart"}, "", {"--sort ecart"}},
        Falsch{"unbekannte_Sortierung", {"--permanence", "-", "--sort", "treffer"}, "1", {"\u201etreffer\u201c"}},
        Falsch{"plot_ohne_Permanenz", {"--coups", "37", "--plot", "x.svg"}, "", {"--plot"}},
        Falsch{"Bild_nicht_schreibbar", {"--permanence", "-", "--plot", "/nicht/da/x.svg"}, "1 2 3",
               {"/nicht/da/x.svg: kann nicht geschrieben werden"}},
        Falsch{"Dateiname_mit_Zeilenumbruch", {"--permanence", "/nicht/da\n.txt"}, "", {"/nicht/da\\x0A.txt"}},
        Falsch{"wheel_ohne_Permanenz", {"--coups", "37", "--wheel"}, "", {"--wheel gilt nur mit --permanence"}},
        Falsch{"wheel_mit_chance", {"--permanence", "-", "--wheel", "--chance", "Zahl"}, "1", {"ohne --chance"}},
        Falsch{"Kesselbild_nicht_schreibbar", {"--permanence", "-", "--plot-wheel", "/nicht/da/k.svg"}, "1 2",
               {"/nicht/da/k.svg: kann nicht geschrieben werden"}},
        Falsch{"bias_ohne_spins_needed", {"--coups", "37", "--bias", "1.3"}, "", {"--bias gilt nur mit --spins-needed"}},
        Falsch{"throw_ohne_spins_needed", {"--permanence", "-", "--throw", "7"}, "1", {"--throw gilt nur mit --spins-needed"}},
        Falsch{"throw_null", {"--spins-needed", "--throw", "0", "--bias", "1.3"}, "", {"\u201e0\u201c (erlaubt: 1 bis 18)"}},
        Falsch{"throw_19", {"--spins-needed", "--throw", "19", "--bias", "1.3"}, "", {"\u201e19\u201c (erlaubt: 1 bis 18)"}},
        Falsch{"throw_mit_chance", {"--spins-needed", "--throw", "7", "--chance", "Zahl", "--bias", "1.3"}, "",
               {"--throw und --chance schlie\u00dfen einander aus"}},
        Falsch{"throw_mit_Permanenz", {"--spins-needed", "--throw", "7", "--permanence", "-"}, "1", {"ohne --permanence"}},
        Falsch{"plot_throw_ohne_Permanenz", {"--coups", "37", "--plot-throw", "w.svg"}, "", {"--plot-throw gilt nur mit --permanence"}},
        Falsch{"plot_throw_mit_spins_needed", {"--spins-needed", "--bias", "1.3", "--permanence", "-", "--plot-throw", "w.svg"}, "1",
               {"--spins-needed geht nur mit"}},
        Falsch{"Wechsel_klein", {"--permanence", "-"}, "5 w 7", {"\u201ew\u201c ist keine ganze Zahl von 0 bis 36"}},
        Falsch{"spins_needed_ohne_Angabe", {"--spins-needed"}, "", {"--bias FAKTOR, --edge PROZENT oder --permanence"}},
        Falsch{"bias_und_edge", {"--spins-needed", "--bias", "1.3", "--edge", "10"}, "", {"schlie\u00dfen einander aus"}},
        Falsch{"bias_null", {"--spins-needed", "--bias", "0"}, "", {"ung\u00fcltiger Faktor \u201e0\u201c"}},
        Falsch{"bias_kein_Wert", {"--spins-needed", "--bias", "1.3x"}, "", {"\u201e1.3x\u201c"}},
        Falsch{"edge_unter_minus_100", {"--spins-needed", "--edge", "-100"}, "", {"ung\u00fcltiger Vorteil \u201e-100\u201c"}},
        Falsch{"bias_mit_Permanenz", {"--spins-needed", "--bias", "1.3", "--permanence", "-"}, "1",
               {"nur eines von beiden"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Zahl 17 at five times its rate: 600 spins, every sixth a 17 from spin 60
// on, the others going round the wheel's other numbers.
std::string HeisseSiebzehn()
{
    std::string text;
    for (int i = 0; i < 600; ++i) {
        // Runs through 0 to 16 and 18 to 36, leaving 17 out: a remainder of 16 gives 16, and 17
        // gives 18.
        const int andere = i % 36 < 17 ? i % 36 : i % 36 + 1;
        // The 17 comes at i = 60, 66, ..., 594, which is (594 - 60) / 6 + 1 = 90 times. As 36 is a
        // multiple of 6, it displaces the same six numbers in each round: 0, 6, 12, 19, 25 and 31
        // come up in the first 60 spins alone, once or twice. Changing these constants changes the
        // 90 hits, the Ecart and the factors expected further down.
        text += std::to_string(i >= 60 && i % 6 == 0 ? 17 : andere) + "\n";
    }
    return text;
}

// The verdict: Kessel first, over every test; it names the pocket that
// stands out, and its value is the least of the tests' adjusted values.
TEST(Kesselurteil, first_row_is_the_verdict_and_names_what_stands_out)
{
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--wheel", "--format", "tsv"}, HeisseSiebzehn());
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    std::istringstream in(lauf.aus);
    std::string zeile;
    std::getline(in, zeile);
    const auto kopf = Spaltentexte(zeile);
    ASSERT_GE(kopf.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(kopf.begin(), kopf.begin() + 3), (std::vector<std::string>{"Test", "Zahlen", "Coups"}));
    EXPECT_NE(std::find(kopf.begin(), kopf.end(), "p-Wert (jederzeit)"), kopf.end());
    // Kept as plain rows in output order. Lies would file them under the second column, which is
    // Zahlen in this table, and lose which row came first.
    std::vector<std::vector<std::string>> zeilen;
    while (std::getline(in, zeile))
        zeilen.push_back(Spaltentexte(zeile));
    ASSERT_EQ(zeilen.size(), 1u + permanenz::KesselTests().size());
    // Finds a column by its header, so the checks below don't depend on where the later columns
    // stand; the first three were pinned above.
    const auto spalte = [&](const char *name) {
        return static_cast<std::size_t>(std::find(kopf.begin(), kopf.end(), name) - kopf.begin());
    };
    EXPECT_EQ(zeilen[0][0], "Kessel");
    EXPECT_EQ(zeilen[0][spalte("Coups")], "600");
    EXPECT_TRUE(zeilen[0][spalte("Befund")].starts_with("auff\u00e4llig: ")) << zeilen[0][spalte("Befund")];
    EXPECT_NE(zeilen[0][spalte("Befund")].find("Zahl 17"), std::string::npos) << zeilen[0][spalte("Befund")];
    // P-values are in percent, so 100 is the highest possible start for the minimum.
    double kleinster = 100;
    for (std::size_t i = 1; i < zeilen.size(); ++i)
        kleinster = std::min(kleinster, std::stod(zeilen[i][spalte("p-Wert (Kessel)")]));
    // Equality of doubles holds here because both come from printed texts with the same number of
    // decimals. The run uses "." as its separator, which std::stod expects in the default locale.
    EXPECT_EQ(std::stod(zeilen[0][spalte("p-Wert (jederzeit)")]), kleinster);
    // The level in percent below which the wheel is called conspicuous in this case.
    EXPECT_LT(kleinster, 5);
    const auto zahl17 = std::find_if(zeilen.begin(), zeilen.end(), [](const auto &z) { return z[0] == "Zahl 17"; });
    ASSERT_NE(zahl17, zeilen.end());
    EXPECT_EQ((*zahl17)[spalte("Treffer")], "90");
    EXPECT_EQ((*zahl17)[spalte("Befund")], "auff\u00e4llig");
}

// The picture of the wheel: every pocket named for screen readers, in the
// wheel's order, the pocket that stands out marked.
TEST(Kesselurteil, plot_wheel_names_every_pocket_and_marks_what_stands_out)
{
    // The process number keeps test processes running at the same time from writing to one file.
    const auto datei = std::filesystem::temp_directory_path() / ("kessel-" + std::to_string(::getpid()) + ".svg");
    const Lauf lauf = Permanenzlauf({"--permanence", "-", "--plot-wheel", datei.string()}, HeisseSiebzehn());
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const std::string svg = Inhalt(datei);
    // Removed as soon as it is read, so the file is gone whichever of the checks below fails.
    std::filesystem::remove(datei);
    EXPECT_TRUE(svg.starts_with("<svg ")) << svg.substr(0, 200);
    // Each label has to stand after the one before it. Zero works as the start because the text
    // begins with the svg tag and no label can be at its first character.
    std::size_t vorher = 0;
    for (const int zahl : {0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1,
                           20, 14, 31, 9, 22, 18, 29, 7, 28, 12, 35, 3, 26}) {
        // The colon ends the number, so the search for Zahl 1 doesn't stop at Zahl 17 or Zahl 10.
        const auto stelle = svg.find("aria-label=\"Zahl " + std::to_string(zahl) + ": ");
        ASSERT_NE(stelle, std::string::npos) << zahl;
        EXPECT_GT(stelle, vorher) << zahl << " out of the wheel's order";
        vorher = stelle;
    }
    // E = 600 / 37 = 16.22, delta = sqrt(600 * 36) / 37 = 3.972, and (90 - 16.22) / 3.972 = 18.58.
    EXPECT_NE(svg.find("aria-label=\"Zahl 17: 90 Treffer, erwartet 16.22, Ecart 18.58, auff\u00e4llig\" "
                       "class=\"auffaellig\""),
              std::string::npos)
        << svg;
    // A pocket that does not stand out is not marked.
    const auto zahl18 = svg.find("aria-label=\"Zahl 18: ");
    // Looks at the rest of the same tag, up to its closing bracket, where a marked pocket has its
    // class. Zahl 18 fits as the plain case: it comes up 17 times against the expected 16.22.
    EXPECT_EQ(svg.substr(zahl18, svg.find('>', zahl18) - zahl18).find("auffaellig"), std::string::npos);
}

// One call for the needed spins with its complete rows, so a changed digit, order or extra row
// fails the case.
struct Bedarf {
    const char *name;
    std::vector<std::string> argumente;
    std::string eingabe;
    std::vector<std::string> zeilen;  // the TSV rows after the header
};

void PrintTo(const Bedarf &f, std::ostream *os) { *os << f.name; }

// The mode answers in two directions with the same columns: given a factor or an edge, Coups is
// the result; given a permanence, its length stands under Coups and Faktor is the result. "nie"
// takes the place of whichever can't be reached.
class CoupsNoetig : public ::testing::TestWithParam<Bedarf> {};

// The figures are the exact bound: the least count at which the binomial
// tail beyond the hits where the bet's mixture passes 1 / (0.05 w) reaches
// 80 %, checked independently in tests/jederzeit/bedarf_test.py.
TEST_P(CoupsNoetig, one_row_per_chance_with_the_spins_or_the_least_factor)
{
    const Lauf lauf = Permanenzlauf(GetParam().argumente, GetParam().eingabe);
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    std::istringstream in(lauf.aus);
    std::string zeile;
    std::getline(in, zeile);
    EXPECT_EQ(zeile, "Chance\tFaktor\tCoups");
    std::vector<std::string> zeilen;
    while (std::getline(in, zeile))
        zeilen.push_back(zeile);
    EXPECT_EQ(zeilen, GetParam().zeilen);
}

// An edge is turned into a factor by the payout: on a single number 36 * f / 37 - 1 = 0.10 gives f
// = 1.1306. A factor of 2.1 on an even chance would need a probability of 2.1 * 18 / 37, above 1,
// hence "nie". Rows follow the order of the request here, Zahl before Einf. Chance, unlike in the
// permanence table.
INSTANTIATE_TEST_SUITE_P(
    Faelle, CoupsNoetig,
    ::testing::Values(
        Bedarf{"Zahl_1_3", {"--spins-needed", "--chance", "Zahl", "--bias", "1.3", "--format", "tsv"}, "",
               {"Zahl\t1.3000\t12578"}},
        // Below 1 the lower tail counts: the hits at or below the last
        // that reaches the level.
        Bedarf{"Zahl_0_7", {"--spins-needed", "--chance", "Zahl", "--bias", "0.7", "--format", "tsv"}, "",
               {"Zahl\t0.7000\t10039"}},
        Bedarf{"Vorteil_10_Prozent_auf_Zahl", {"--spins-needed", "--chance", "6", "--edge", "10%", "--format", "tsv"},
               "", {"Zahl\t1.1306\t63262"}},
        Bedarf{"zwei_Chancen_mit_Komma", {"--spins-needed", "--chance", "Cheval,Orphelins", "--bias", "1,3",
                                          "--format", "tsv", "--decimal-separator", ","},
               "", {"Cheval\t1,3000\t7024", "Orphelins\t1,3000\t1419"}},
        Bedarf{"unmoeglicher_Faktor", {"--spins-needed", "--chance", "0", "--bias", "2.1", "--format", "tsv"}, "",
               {"Einf. Chance\t2.1000\tnie"}},
        Bedarf{"kleinster_Faktor_nach_der_Permanenz",
               {"--spins-needed", "--chance", "Zahl,0", "--permanence", "-", "--format", "tsv"},
               std::string(3000, ' ') + "1",  // one spin: nothing can be found
               {"Zahl\tnie\t1", "Einf. Chance\tnie\t1"}},
        Bedarf{"kleinster_Faktor_nach_600_Coups",
               {"--spins-needed", "--chance", "Zahl,0", "--permanence", "-", "--format", "tsv"}, HeisseSiebzehn(),
               {"Zahl\t3.3583\t600", "Einf. Chance\t1.2421\t600"}},
        // An arc of seven throw lengths, in spins (its throws and the first
        // spin), checked in bench/jederzeit_pruefung.py as the others.
        Bedarf{"Wurf_7_Weiten", {"--spins-needed", "--throw", "7", "--bias", "1.3", "--format", "tsv"}, "",
               {"Wurf, 7 Weiten\t1.3000\t1955"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kessomat::tabelle
