// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/strichliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "permanenz/leser.h"
#include "permanenz/tests/gelesen.h"

namespace kessomat::permanenz {
namespace {

using test::Gelesen;
using test::Lies;

std::vector<int> Spins(const Verlauf &verlauf)
{
    std::vector<int> spins;
    for (std::uint64_t i = 0; i < verlauf.Groesse(); ++i)
        spins.push_back(verlauf[i]);
    return spins;
}

struct Rueckfall {
    const char *name;
    std::string permanenz;
    std::vector<int> zurueck;  // the spins taken back, last first; -1: none was left
    std::string kuerzer;       // the permanence they leave
};

void PrintTo(const Rueckfall &f, std::ostream *os) { *os << f.name; }

class Zuruecknehmen_ : public ::testing::TestWithParam<Rueckfall> {};

// The tally after taking back equals the tally of the shorter permanence
// read afresh: hits and last hits of every number, the spins kept.
TEST_P(Zuruecknehmen_, leaves_the_tally_of_the_shorter_permanence)
{
    const Rueckfall &f = GetParam();
    Gelesen g = Lies(f.permanenz);
    std::vector<int> zurueck;
    for (std::size_t i = 0; i < f.zurueck.size(); ++i)
        zurueck.push_back(Zuruecknehmen(g.liste, g.verlauf));
    EXPECT_EQ(zurueck, f.zurueck);

    const Gelesen erwartet = Lies(f.kuerzer);
    EXPECT_EQ(g.liste.Coups, erwartet.liste.Coups);
    EXPECT_EQ(g.liste.Treffer, erwartet.liste.Treffer);
    EXPECT_EQ(g.liste.Zuletzt, erwartet.liste.Zuletzt);
    EXPECT_EQ(Spins(g.verlauf), Spins(erwartet.verlauf));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zuruecknehmen_,
    ::testing::Values(
        Rueckfall{"number_fell_before", "7 3 7", {7}, "7 3"},
        Rueckfall{"number_never_fell_before", "7 3", {3}, "7"},
        Rueckfall{"the_only_spin", "5", {5}, ""},
        Rueckfall{"nothing_to_take_back", "", {-1}, ""},
        Rueckfall{"more_than_there_are", "12 0", {0, 12, -1, -1}, ""},
        Rueckfall{"a_run_of_one_number", "7 7 7", {7, 7}, "7"},
        Rueckfall{"zero_and_36_among_others", "0 36 0 12 36", {36, 12, 0}, "0 36"},
        Rueckfall{"last_hit_far_back", "19 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", {19}, "19 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"}),
    [](const auto &info) { return std::string(info.param.name); });

// The spins are kept in blocks of a mebibyte: the last hit is found across
// a block's edge, and an emptied block is filled again from its start.
TEST(Zuruecknehmen, crosses_the_edge_of_a_block_and_appends_after_it)
{
    constexpr std::uint64_t Block = std::uint64_t{1} << 20;
    Strichliste liste;
    Verlauf verlauf;
    Eintragen(17, liste, &verlauf);
    for (std::uint64_t i = 1; i <= Block; ++i)  // spins 2 .. Block + 1 are fives
        Eintragen(5, liste, &verlauf);
    Eintragen(17, liste, &verlauf);  // coup Block + 2, in the second block

    EXPECT_EQ(Zuruecknehmen(liste, verlauf), 17);
    EXPECT_EQ(liste.Coups, Block + 1);
    EXPECT_EQ(liste.Treffer[17], 1u);
    EXPECT_EQ(liste.Zuletzt[17], 1u);

    EXPECT_EQ(Zuruecknehmen(liste, verlauf), 5);  // the second block is empty now
    EXPECT_EQ(liste.Coups, Block);
    EXPECT_EQ(liste.Treffer[5], Block - 1);
    EXPECT_EQ(liste.Zuletzt[5], Block);

    Eintragen(9, liste, &verlauf);
    ASSERT_EQ(verlauf.Groesse(), Block + 1);
    EXPECT_EQ(verlauf[Block], 9);
    EXPECT_EQ(verlauf[Block - 1], 5);
    EXPECT_EQ(verlauf[0], 17);
    EXPECT_EQ(verlauf.Zuletzt(17, Block + 1), 1u);
    EXPECT_EQ(verlauf.Zuletzt(9, Block), 0u);
}

} // namespace
} // namespace kessomat::permanenz
