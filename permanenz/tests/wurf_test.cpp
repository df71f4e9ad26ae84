// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wurf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "permanenz/jederzeit.h"
#include "permanenz/leser.h"
#include "permanenz/niederschrift.h"
#include "permanenz/strichliste.h"
#include "permanenz/tests/gelesen.h"

namespace kessomat::permanenz {
namespace {

using test::Gelesen;
using test::Lies;

// A stream's values as a list, each value as often as it was counted.
std::vector<int> Werte(const Beweislage &b, Strom strom)
{
    std::vector<int> werte;
    for (int w = 0; w < Taschen; ++w)
        werte.insert(werte.end(), b.Anzahl(strom, w), w);
    return werte;
}

// On the wheel clockwise from the zero: 0 32 15 19 4 21 2 25 ... 3 26.
struct Wurffall {
    const char *name;
    std::string permanenz;
    std::vector<int> einweg;    // the lengths one way round, sorted
    std::vector<int> wechsel;   // alternating, sorted
};

void PrintTo(const Wurffall &f, std::ostream *os) { *os << f.name; }

class Wurfweiten_ : public ::testing::TestWithParam<Wurffall> {};

// The lengths each stream counts: clockwise distances, every second throw
// of a chain mirrored in the alternating stream, none for the first spin
// of a chain.
TEST_P(Wurfweiten_, are_counted_clockwise_and_alternating_per_chain)
{
    const Wurffall &f = GetParam();
    const Gelesen g = Lies(f.permanenz);
    EXPECT_EQ(Werte(g.liste.Beweis, Strom::Einweg), f.einweg);
    EXPECT_EQ(Werte(g.liste.Beweis, Strom::Wechsel), f.wechsel);
    EXPECT_EQ(g.liste.Beweis.Werte(Strom::Einweg), f.einweg.size());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Wurfweiten_,
    ::testing::Values(
        // 0 -> 32 -> 15 -> 19: one pocket on each time, clockwise.
        Wurffall{"clockwise_steps", "0 32 15 19", {1, 1, 1}, {1, 1, 36}},
        // 19 -> 15 -> 32 -> 0: one pocket the other way, 36 clockwise.
        Wurffall{"counter_clockwise_steps", "19 15 32 0", {36, 36, 36}, {1, 36, 36}},
        // A croupier alternating with one pocket: 1, then 1 the other way.
        Wurffall{"alternating_one_pocket", "0 32 0 32 0", {1, 1, 36, 36}, {1, 1, 1, 1}},
        // Across the zero: 26 -> 0 is one on, 3 -> 32 three.
        Wurffall{"across_the_zero", "26 0 3 32", {1, 3, 35}, {1, 2, 3}},
        Wurffall{"the_same_pocket", "17 17 17", {0, 0}, {0, 0}},
        // A change of croupier: 32 -> 15 is no throw, and 15 -> 19 the
        // first of a new chain (not mirrored).
        Wurffall{"croupier_change", "0 32 W 15 19 4", {1, 1, 1}, {1, 1, 36}},
        Wurffall{"change_at_the_start_and_twice", "W 0 32 W W 15 19", {1, 1}, {1, 1}},
        Wurffall{"one_spin_per_croupier", "0 W 32 W 15", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A change of croupier leaves the pockets' tally, the spins kept and every
// pocket test's evidence as without it.
TEST(Croupierwechsel, changes_only_the_throw)
{
    const Gelesen mit = Lies("5 17 W 17 3 W 0 5 17");
    const Gelesen ohne = Lies("5 17 17 3 0 5 17");
    EXPECT_EQ(mit.liste.Coups, ohne.liste.Coups);
    EXPECT_EQ(mit.liste.Treffer, ohne.liste.Treffer);
    EXPECT_EQ(mit.liste.Zuletzt, ohne.liste.Zuletzt);
    ASSERT_EQ(mit.verlauf.Groesse(), ohne.verlauf.Groesse());
    EXPECT_EQ(mit.verlauf.Wechselstellen(), (std::vector<std::uint64_t>{2, 4}));
    bool wurfAnders = false;
    for (std::size_t i = 0; i < KesselTests().size(); ++i) {
        if (KesselTests()[i].Strom == Strom::Zahlen)
            EXPECT_EQ(mit.liste.Beweis.LogHoechstwert(i), ohne.liste.Beweis.LogHoechstwert(i)) << KesselTests()[i].Name;
        else
            wurfAnders = wurfAnders || mit.liste.Beweis.Treffer(i) != ohne.liste.Beweis.Treffer(i);
    }
    EXPECT_TRUE(wurfAnders);
}

// A change entered right after another is the same change: the callers
// learn that nothing was entered, so that they store and show nothing; one
// before the first spin is entered as read.
TEST(Croupierwechsel, right_after_another_is_not_entered)
{
    Gelesen g = Lies("");
    EXPECT_TRUE(WechselEintragen(g.liste, &g.verlauf));
    EXPECT_FALSE(WechselEintragen(g.liste, &g.verlauf));
    Eintragen(5, g.liste, &g.verlauf);
    Eintragen(17, g.liste, &g.verlauf);
    EXPECT_TRUE(WechselEintragen(g.liste, &g.verlauf));
    EXPECT_FALSE(WechselEintragen(g.liste, &g.verlauf));
    EXPECT_EQ(g.verlauf.Wechselstellen(), (std::vector<std::uint64_t>{0, 2}));
    // One Zurück takes the one change back, the next a spin.
    EXPECT_EQ(Zuruecknehmen(g.liste, g.verlauf), WechselZurueck);
    EXPECT_EQ(Zuruecknehmen(g.liste, g.verlauf), 17);
    EXPECT_EQ(g.verlauf.Wechselstellen(), (std::vector<std::uint64_t>{0}));
}

// Taking back takes the change of croupier back when it came last, and the
// evidence is then that of the permanence without it; written down and
// read again, a permanence keeps its changes.
TEST(Croupierwechsel, is_taken_back_and_written_down)
{
    // Past a kept state (every 2048 spins) with a change right at it.
    std::string lang;
    for (int i = 0; i < 2048; ++i)
        lang += std::to_string(Kesselfolge[static_cast<std::size_t>((i * 13) % Taschen)]) + " ";
    const std::string permanenz = lang + "W 17 5 W";
    Gelesen g = Lies(permanenz);
    EXPECT_TRUE(Niederschrift(g.verlauf, 0, g.verlauf.Groesse()).ends_with("\nW\n17\n5\nW\n"));
    const Gelesen wieder = Lies(Niederschrift(g.verlauf, 0, g.verlauf.Groesse()));
    EXPECT_EQ(wieder.verlauf.Wechselstellen(), g.verlauf.Wechselstellen());

    const std::vector<std::pair<int, std::string>> schritte{
        {WechselZurueck, lang + "W 17 5"}, {5, lang + "W 17"}, {17, lang + "W"}, {WechselZurueck, lang}};
    for (const auto &[zurueck, kuerzer] : schritte) {
        EXPECT_EQ(Zuruecknehmen(g.liste, g.verlauf), zurueck);
        const Gelesen erwartet = Lies(kuerzer);
        EXPECT_EQ(g.verlauf.Wechselstellen(), erwartet.verlauf.Wechselstellen());
        for (std::size_t i = 0; i < KesselTests().size(); ++i)
            ASSERT_EQ(g.liste.Beweis.LogHoechstwert(i), erwartet.liste.Beweis.LogHoechstwert(i))
                << KesselTests()[i].Name << " back to " << kuerzer.size();
        EXPECT_EQ(Werte(g.liste.Beweis, Strom::Wechsel), Werte(erwartet.liste.Beweis, Strom::Wechsel));
        // A spin entered now continues the chain as the shorter one would.
        Gelesen weiter = Lies(kuerzer + " 26");
        Eintragen(26, g.liste, &g.verlauf);
        EXPECT_EQ(Werte(g.liste.Beweis, Strom::Wechsel), Werte(weiter.liste.Beweis, Strom::Wechsel));
        Zuruecknehmen(g.liste, g.verlauf);
    }
}

const permanenz::Test &Wurftest(Strom strom, int anfang, int laenge)
{
    const auto &tests = KesselTests();
    const auto t = std::find_if(tests.begin(), tests.end(), [&](const permanenz::Test &x) {
        return x.Strom == strom && x.Art == Testart::Wurf && x.Anfang == anfang && x.Felder == laenge;
    });
    EXPECT_NE(t, tests.end());
    return *t;
}

struct Namensfall {
    Strom strom;
    int anfang, laenge;
    const char *name, *zahlen, *spieler;
};

class Wurfnamen_ : public ::testing::TestWithParam<Namensfall> {};

// An arc and its mirror: one way round one croupier, named by the shorter
// with its direction; alternating named by the arc counted, in a player's
// words with its mirror.
TEST_P(Wurfnamen_, name_the_arc_and_its_mirror)
{
    const Namensfall &f = GetParam();
    const permanenz::Test &t = Wurftest(f.strom, f.anfang, f.laenge);
    EXPECT_EQ(t.Name, f.name);
    EXPECT_EQ(ZahlenImKessel(t), f.zahlen);
    EXPECT_EQ(Bezeichnung(t), f.spieler);
    // The lengths are the arc's, from its first one on.
    for (int i = 0; i < f.laenge; ++i)
        EXPECT_TRUE((t.Zahlen >> ((f.anfang + i) % Taschen)) & 1u) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Wurfnamen_,
    ::testing::Values(
        Namensfall{Strom::Einweg, 12, 7, "Wurf 12-18 im Uhrzeigersinn", "12-18 im Uhrzeigersinn oder 19-25 gegen ihn",
                   "Wurfweite 12\u201318 F\u00e4cher im Uhrzeigersinn"},
        Namensfall{Strom::Einweg, 19, 7, "Wurf 12-18 gegen den Uhrzeigersinn",
                   "19-25 im Uhrzeigersinn oder 12-18 gegen ihn", "Wurfweite 12\u201318 F\u00e4cher gegen den Uhrzeigersinn"},
        Namensfall{Strom::Einweg, 36, 2, "Wurf 0-1 gegen den Uhrzeigersinn", "36-0 im Uhrzeigersinn oder 0-1 gegen ihn",
                   "Wurfweite 0\u20131 F\u00e4cher gegen den Uhrzeigersinn"},
        Namensfall{Strom::Einweg, 1, 1, "Wurf 1 im Uhrzeigersinn", "1 im Uhrzeigersinn oder 36 gegen ihn",
                   "Wurfweite 1 Fach im Uhrzeigersinn"},
        Namensfall{Strom::Wechsel, 12, 7, "Wurf 12-18 im Wechsel",
                   "12-18 im Wechsel ab einem Wurf im Uhrzeigersinn, 19-25 ab einem gegen ihn",
                   "Wurfweite 12\u201318 oder 19\u201325 F\u00e4cher, im Wechsel"},
        Namensfall{Strom::Wechsel, 19, 7, "Wurf 19-25 im Wechsel",
                   "19-25 im Wechsel ab einem Wurf im Uhrzeigersinn, 12-18 ab einem gegen ihn",
                   "Wurfweite 12\u201318 oder 19\u201325 F\u00e4cher, im Wechsel"},
        Namensfall{Strom::Wechsel, 18, 2, "Wurf 18-19 im Wechsel", "18-19 im Wechsel", "Wurfweite 18\u201319 F\u00e4cher, im Wechsel"}),
    [](const auto &info) {
        return std::string(info.param.strom == Strom::Wechsel ? "wechsel_" : "einweg_") + std::to_string(info.param.anfang)
               + "_" + std::to_string(info.param.laenge);
    });

// Every arc of 1 to 18 lengths once in each stream, and the shares as
// documented: 7.5 % for each stream, the rest to the pockets.
TEST(Wurftests, cover_every_arc_once_with_their_shares)
{
    double einweg = 0, wechsel = 0, zahlen = 0;
    std::vector<std::uint64_t> boegen[Stroeme];
    for (const permanenz::Test &t : KesselTests()) {
        (t.Strom == Strom::Einweg ? einweg : t.Strom == Strom::Wechsel ? wechsel : zahlen) += t.Gewicht;
        if (t.Art == Testart::Wurf)
            boegen[static_cast<std::size_t>(t.Strom)].push_back(t.Zahlen);
    }
    EXPECT_NEAR(einweg, WurfAnteil / 2, 1e-12);
    EXPECT_NEAR(wechsel, WurfAnteil / 2, 1e-12);
    EXPECT_NEAR(zahlen, 1 - WurfAnteil, 1e-12);
    for (const Strom s : {Strom::Einweg, Strom::Wechsel}) {
        auto &b = boegen[static_cast<std::size_t>(s)];
        EXPECT_EQ(b.size(), 37u * 18u);
        std::sort(b.begin(), b.end());
        EXPECT_EQ(std::adjacent_find(b.begin(), b.end()), b.end());
    }
}

} // namespace
} // namespace kessomat::permanenz
