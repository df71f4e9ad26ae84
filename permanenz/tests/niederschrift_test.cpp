// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/niederschrift.h"

#include <gtest/gtest.h>

#include <string>

#include "permanenz/leser.h"

namespace kessomat::permanenz {
namespace {

Verlauf Spins(std::initializer_list<int> zahlen)
{
    Verlauf verlauf;
    for (const int z : zahlen)
        verlauf.Anhaengen(static_cast<std::uint8_t>(z));
    return verlauf;
}

TEST(Niederschrift, writes_one_spin_a_line_as_far_as_there_are_spins)
{
    const Verlauf verlauf = Spins({0, 7, 36, 10, 9});
    EXPECT_EQ(Niederschrift(verlauf, 0, 5), "0\n7\n36\n10\n9\n");
    EXPECT_EQ(Niederschrift(verlauf, 1, 2), "7\n36\n");
    EXPECT_EQ(Niederschrift(verlauf, 3, 100), "10\n9\n");
    EXPECT_EQ(Niederschrift(verlauf, 5, 1), "");
    EXPECT_EQ(Niederschrift(verlauf, 9, 1), "");
    EXPECT_EQ(Niederschrift(verlauf, 2, 0), "");
}

// Every number from 0 to 36 once and then a few: written in pieces of any
// size and read back, they are the same spins.
TEST(Niederschrift, pieces_read_back_as_the_whole_permanence)
{
    Verlauf verlauf;
    for (int i = 0; i < 50; ++i)
        verlauf.Anhaengen(static_cast<std::uint8_t>(i % 37));
    for (const std::uint64_t stueck : {1u, 3u, 7u, 50u, 64u}) {
        Strichliste liste;
        Verlauf gelesen;
        Permanenzleser leser("x", liste, &gelesen);
        for (std::uint64_t von = 0; von < verlauf.Groesse(); von += stueck)
            leser.Lies(Niederschrift(verlauf, von, stueck));
        leser.Ende();
        ASSERT_EQ(gelesen.Groesse(), 50u) << stueck;
        for (std::uint64_t i = 0; i < 50; ++i)
            EXPECT_EQ(gelesen[i], i % 37) << stueck << " " << i;
    }
}

} // namespace
} // namespace kessomat::permanenz
