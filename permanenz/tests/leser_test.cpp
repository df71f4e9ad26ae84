// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/leser.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace kessomat::permanenz
