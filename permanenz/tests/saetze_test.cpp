// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/saetze.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "core/chancen.h"

namespace kessomat::permanenz {
namespace {

// One pass over the list checks each bet by itself and gathers names, pocket masks and counts per
// chance, so that duplicates and missing bets show up as well.
TEST(Saetze, every_bet_of_the_table_once_with_its_chances_pockets)
{
    const auto &saetze = Saetze();
    ASSERT_EQ(saetze.size(), 159u);
    std::map<int, int> jeChance;
    std::set<std::string> namen;
    std::set<std::uint64_t> zahlen;
    int vorher = 0;
    for (const Satz &s : saetze) {
        ++jeChance[s.Chance];
        // Equal neighbours pass, a step back to a smaller chance fails.
        EXPECT_GE(s.Chance, vorher) << s.Name << ": the chance list's order";
        vorher = s.Chance;
        EXPECT_EQ(std::popcount(s.Zahlen), ChanceFelder[static_cast<std::size_t>(s.Chance)]) << s.Name;
        // The bit count alone would let a stray bit above the last pocket stand in for a real one.
        EXPECT_EQ(s.Zahlen >> Taschen, 0u) << s.Name;
        EXPECT_TRUE(namen.insert(s.Name).second) << s.Name;
        // Kol./Dutzend and Kleine Serie both cover twelve pockets, never the same ones.
        EXPECT_TRUE(zahlen.insert(s.Zahlen).second) << s.Name;
    }
    // Comparing whole maps also catches a chance too many or missing; 6+6+11+22+14+60+37+1+1+1
    // gives the 159 above.
    EXPECT_EQ(jeChance, (std::map<int, int>{{0, 6}, {1, 6}, {2, 11}, {3, 22}, {4, 14}, {5, 60}, {6, 37}, {7, 1},
                                            {8, 1}, {9, 1}}));
}

TEST(Saetze, names_and_numbers_as_on_the_layout)
{
    // Keyed by name, so this relies on the names being unique: a second bet of the same name would
    // overwrite the first.
    std::map<std::string, std::string> zahlen;
    for (const Satz &s : Saetze())
        zahlen[s.Name] = ZahlenText(s.Zahlen);
    // A range names only its lowest and highest number: Carré 1-5 is 1 2 4 5, without the 3.
    const std::map<std::string, std::string> erwartet{
        {"Rouge", "1 3 5 7 9 12 14 16 18 19 21 23 25 27 30 32 34 36"},
        {"Noir", "2 4 6 8 10 11 13 15 17 20 22 24 26 28 29 31 33 35"},
        {"Pair", "2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32 34 36"},
        {"Manque", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
        {"2. Dutzend", "13 14 15 16 17 18 19 20 21 22 23 24"},
        {"3. Kolonne", "3 6 9 12 15 18 21 24 27 30 33 36"},
        {"Transversale simple 31-36", "31 32 33 34 35 36"},
        {"Carr\u00e9 1-5", "1 2 4 5"},
        {"Carr\u00e9 32-36", "32 33 35 36"},
        {"Transversale pleine 0-2-3", "0 2 3"},
        {"Transversale pleine 34-36", "34 35 36"},
        {"Cheval 0-3", "0 3"},
        {"Cheval 33-36", "33 36"},
        {"Cheval 35-36", "35 36"},
        {"Zahl 0", "0"},
        {"Gro\u00dfe Serie", "0 2 3 4 7 12 15 18 19 21 22 25 26 28 29 32 35"},
        {"Kleine Serie", "5 8 10 11 13 16 23 24 27 30 33 36"},
        {"Orphelins", "1 6 9 14 17 20 31 34"},
    };
    // A name not in the list yields an empty text here, which matches no expected one, so a
    // missing bet fails too.
    for (const auto &[name, text] : erwartet)
        EXPECT_EQ(zahlen[name], text) << name;
    // No cheval across a row's end.
    EXPECT_EQ(zahlen.count("Cheval 3-4"), 0u);
}

} // namespace
} // namespace kessomat::permanenz
