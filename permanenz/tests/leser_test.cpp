// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/leser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kessomat::permanenz {
namespace {

TEST(Permanenzleser, pieces_of_any_size_count_alike)
{
    // A byte order mark first: it too may be split.
    const std::string permanenz = "\xEF\xBB\xBF" "12 7,0;36\n# 5 5\n\n 3  17\t21,\r\n  8 # Ende\n26";
    Strichliste ganz;
    Permanenzleser leser("x", ganz, nullptr);
    leser.Lies(permanenz);
    leser.Ende();
    EXPECT_EQ(ganz.Coups, 9u);

    for (std::size_t stueck = 1; stueck <= 4; ++stueck) {
        Strichliste liste;
        Verlauf verlauf;
        Permanenzleser teile("x", liste, &verlauf);
        for (std::size_t i = 0; i < permanenz.size(); i += stueck)
            teile.Lies(std::string_view(permanenz).substr(i, stueck));
        teile.Ende();
        EXPECT_EQ(liste.Treffer, ganz.Treffer) << stueck;
        EXPECT_EQ(liste.Zuletzt, ganz.Zuletzt) << stueck;
        ASSERT_EQ(verlauf.Groesse(), 9u);
        std::vector<int> zahlen;
        for (std::uint64_t i = 0; i < verlauf.Groesse(); ++i)
            zahlen.push_back(verlauf[i]);
        EXPECT_EQ(zahlen, (std::vector<int>{12, 7, 0, 36, 3, 17, 21, 8, 26}));
    }
}

// What a reader made of a text: the spins, the changes of croupier, the
// tally, or its message.
struct Ergebnis {
    std::vector<int> Zahlen;
    std::vector<std::uint64_t> Wechsel;
    std::uint64_t Coups = 0;
    std::array<std::uint64_t, Taschen> Treffer{}, Zuletzt{};
    std::string Meldung;
    bool operator==(const Ergebnis &) const = default;
};

void PrintTo(const Ergebnis &e, std::ostream *os)
{
    *os << e.Coups << " Coups, the last " << (e.Zahlen.empty() ? -1 : e.Zahlen.back()) << ", " << e.Wechsel.size()
        << " changes, message \"" << e.Meldung << "\"";
}

Ergebnis LiesInStuecken(std::string_view text, std::size_t stueck)
{
    Ergebnis e;
    Strichliste liste;
    Verlauf verlauf;
    try {
        Permanenzleser leser("tisch.txt", liste, &verlauf);
        for (std::size_t i = 0; i < text.size(); i += stueck)
            leser.Lies(text.substr(i, stueck));
        leser.Ende();
    } catch (const Permanenzfehler &fehler) {
        e.Meldung = fehler.what();
    }
    for (std::uint64_t i = 0; i < verlauf.Groesse(); ++i)
        e.Zahlen.push_back(verlauf[i]);
    e.Wechsel = verlauf.Wechselstellen();
    e.Coups = liste.Coups;
    e.Treffer = liste.Treffer;
    e.Zuletzt = liste.Zuletzt;
    return e;
}

// Numbers of one or two digits between separators are counted straight
// away when the text comes in large pieces; one byte at a time, every
// byte goes the long way. Both read alike: the same spins and changes, the
// same fault on the same line, however the numbers and what is not one
// meet.
TEST(Permanenzleser, numbers_counted_straight_away_read_as_byte_by_byte)
{
    std::string lang;
    for (int i = 0; i < 3000; ++i)
        lang += std::to_string(i * 7 % 37) + (i % 11 == 10 ? "\n" : i % 97 == 96 ? " W " : " ");
    const std::vector<std::string> texte = {
        "1 2 3\n36 0 35\n", "37 5", "5 37", "01 02 10 5\n", "00 5", "5 00\n", "5 12\n\n7 W 8\nW\n9",
        "5-7", "5 -7", "123 5", "5 123", "5\r\n6\r\n", "7 # Kommentar 8\n9", "7 #8\n9 ", "Zahl\n1 2\n",
        "1 2 3\n4 5 3x\n", "1,2;3\t4\v5\f6", "5 W7 8", "9W 8", "36 36 36", "3", "12", "12\n",
        "\xEF\xBB\xBF" "4 5 6", lang, lang + "40\n", lang + "5 x",
    };
    for (const std::string &text : texte) {
        const Ergebnis ganz = LiesInStuecken(text, text.size());
        EXPECT_EQ(ganz, LiesInStuecken(text, 1)) << text.substr(0, 40);
        EXPECT_EQ(ganz, LiesInStuecken(text, 5)) << text.substr(0, 40);
    }
    // The long one: its spins counted, its faults on their lines.
    EXPECT_EQ(LiesInStuecken(lang, lang.size()).Coups, 3000u);
    EXPECT_EQ(LiesInStuecken(lang + "40\n", lang.size()).Meldung,
              "tisch.txt, Zeile 273: \u201e40\u201c liegt nicht zwischen 0 und 36");
}

// Read whole, the reader's message for a bad permanence.
std::string Meldung(std::string_view permanenz)
{
    Strichliste liste;
    Permanenzleser leser("tisch.txt", liste, nullptr);
    try {
        leser.Lies(permanenz);
        leser.Ende();
    } catch (const Permanenzfehler &fehler) {
        return fehler.what();
    }
    return "(gelesen)";
}

struct Meldungsfall {
    const char *name;
    std::string permanenz;
    std::string meldung;
};

void PrintTo(const Meldungsfall &f, std::ostream *os) { *os << f.name; }

class BadPermanenceMessages : public ::testing::TestWithParam<Meldungsfall> {};

TEST_P(BadPermanenceMessages, name_source_line_and_offending_text)
{
    EXPECT_EQ(Meldung(GetParam().permanenz), GetParam().meldung);
}

const std::string Doppelnull = " ist eine Doppelnull; der Rechner gilt nur f\u00fcr das Rad mit einer Null (0 bis 36)";
const std::string KeineZahl = " ist keine ganze Zahl von 0 bis 36";
const std::string Ueberschrift = "; eine \u00dcberschrift wird mit \u201e#\u201c am Zeilenanfang \u00fcbersprungen";

INSTANTIATE_TEST_SUITE_P(
    Faelle, BadPermanenceMessages,
    ::testing::Values(
        Meldungsfall{"Doppelnull", "00 5 17 00 32", "tisch.txt, Zeile 1: \u201e00\u201c" + Doppelnull},
        Meldungsfall{"Dreifachnull", "1 2\n3 000\n", "tisch.txt, Zeile 2: \u201e000\u201c" + Doppelnull},
        Meldungsfall{"Doppelnull_am_Ende_ohne_Zeilenende", "7 00", "tisch.txt, Zeile 1: \u201e00\u201c" + Doppelnull},
        Meldungsfall{"Null_mit_Vorzeichen", "5 -00", "tisch.txt, Zeile 1: \u201e-00\u201c" + KeineZahl},
        // A first line without any number: a heading, most likely.
        Meldungsfall{"Ueberschrift", "Zahl\n1 2 3\n", "tisch.txt, Zeile 1: \u201eZahl\u201c" + KeineZahl + Ueberschrift},
        Meldungsfall{"Ueberschrift_allein", "timeseries", "tisch.txt, Zeile 1: \u201etimeseries\u201c" + KeineZahl + Ueberschrift},
        Meldungsfall{"Ueberschrift_mehrerer_Spalten_mit_Kommentar", "\xEF\xBB\xBF" "Datum;Zahl # Tisch 3\r\n7\r\n",
                     "tisch.txt, Zeile 1: \u201eDatum\u201c" + KeineZahl + Ueberschrift},
        // A number in the first line: marking the line would drop it.
        Meldungsfall{"Wort_vor_Zahl", "Zahl 5\n", "tisch.txt, Zeile 1: \u201eZahl\u201c" + KeineZahl},
        Meldungsfall{"Wort_vor_falscher_Zahl", "Nr 37\n", "tisch.txt, Zeile 1: \u201eNr\u201c" + KeineZahl},
        Meldungsfall{"Zahl_vor_Wort", "5 Zahl\n", "tisch.txt, Zeile 1: \u201eZahl\u201c" + KeineZahl},
        Meldungsfall{"Wort_in_Zeile_2", "5\nZahl\n", "tisch.txt, Zeile 2: \u201eZahl\u201c" + KeineZahl},
        Meldungsfall{"Wort_nach_leerer_erster_Zeile", "\nZahl\n", "tisch.txt, Zeile 2: \u201eZahl\u201c" + KeineZahl},
        // Only "W" on its own is a change of croupier.
        Meldungsfall{"Wechsel_klein", "5 w 7", "tisch.txt, Zeile 1: \u201ew\u201c" + KeineZahl},
        Meldungsfall{"Wechsel_doppelt", "5 WW 7", "tisch.txt, Zeile 1: \u201eWW\u201c" + KeineZahl},
        Meldungsfall{"Wechsel_an_Zahl", "5 W7", "tisch.txt, Zeile 1: \u201eW7\u201c" + KeineZahl},
        Meldungsfall{"Wechsel_als_Wort", "5\nWechsel\n7", "tisch.txt, Zeile 2: \u201eWechsel\u201c" + KeineZahl}),
    [](const auto &info) { return std::string(info.param.name); });

// Two-digit archives write the single digits with a leading zero.
TEST(Permanenzleser, leading_zeros_of_a_number_are_read)
{
    Strichliste liste;
    Permanenzleser leser("x", liste, nullptr);
    leser.Lies("05 0 5 005 036");
    leser.Ende();
    EXPECT_EQ(liste.Coups, 5u);
    EXPECT_EQ(liste.Treffer[5], 3u);
    EXPECT_EQ(liste.Treffer[0], 1u);
    EXPECT_EQ(liste.Treffer[36], 1u);
}

struct Eintragsfall {
    const char *name;
    int zahl;
    std::uint64_t coups;  // counted before
    std::string meldung;
};

void PrintTo(const Eintragsfall &f, std::ostream *os) { *os << f.name; }

class Eintragungen : public ::testing::TestWithParam<Eintragsfall> {};

// A spin entered on its own is refused in the reader's words, and nothing
// of the tally or the spins changes.
TEST_P(Eintragungen, refuse_in_the_readers_words_and_count_nothing)
{
    const Eintragsfall &f = GetParam();
    Strichliste liste;
    Verlauf verlauf;
    for (int z : {4, 0, 4})
        Eintragen(z, liste, &verlauf);
    liste.Coups = f.coups;
    const Strichliste vorher = liste;
    try {
        Eintragen(f.zahl, liste, &verlauf);
        FAIL() << "counted";
    } catch (const Permanenzfehler &fehler) {
        EXPECT_EQ(std::string(fehler.what()), f.meldung);
    }
    EXPECT_EQ(liste.Coups, vorher.Coups);
    EXPECT_EQ(liste.Treffer, vorher.Treffer);
    EXPECT_EQ(liste.Zuletzt, vorher.Zuletzt);
    EXPECT_EQ(verlauf.Groesse(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Eintragungen,
    ::testing::Values(
        Eintragsfall{"thirty_seven", 37, 3, "\u201e37\u201c liegt nicht zwischen 0 und 36"},
        Eintragsfall{"minus_one", -1, 3, "\u201e-1\u201c liegt nicht zwischen 0 und 36"},
        Eintragsfall{"far_out", 2147483647, 3, "\u201e2147483647\u201c liegt nicht zwischen 0 und 36"},
        Eintragsfall{"one_coup_more_than_the_calculator_counts", 12, 2147483647,
                     "mehr als 2147483647 Coups, der Rechner z\u00e4hlt nur so weit"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Eintragen, counts_a_spin_as_the_reader_does)
{
    Strichliste gelesen;
    Permanenzleser leser("x", gelesen, nullptr);
    leser.Lies("0 36 17 36");
    leser.Ende();

    Strichliste liste;
    Verlauf verlauf;
    for (int z : {0, 36, 17, 36})
        Eintragen(z, liste, &verlauf);
    EXPECT_EQ(liste.Coups, 4u);
    EXPECT_EQ(liste.Treffer, gelesen.Treffer);
    EXPECT_EQ(liste.Zuletzt, gelesen.Zuletzt);
    EXPECT_EQ(liste.Zuletzt[36], 4u);
    EXPECT_EQ(verlauf.Groesse(), 4u);
    EXPECT_EQ(verlauf[1], 36);
}

} // namespace
} // namespace kessomat::permanenz
