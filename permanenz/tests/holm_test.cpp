// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/holm.h"

#include <gtest/gtest.h>

namespace kessomat::permanenz {
namespace {

struct Holmfall {
    const char *name;
    // Both lists run in input order, not sorted: angepasst[i] is the expected adjustment of p[i].
    std::vector<double> p, angepasst;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Holmfall; a failing case then shows its name.
void PrintTo(const Holmfall &f, std::ostream *os) { *os << f.name; }

class HolmVerfahren : public ::testing::TestWithParam<Holmfall> {};

TEST_P(HolmVerfahren, matches_the_hand_worked_adjustment)
{
    const auto angepasst = Holm(GetParam().p);
    // Fatal on purpose: with unequal lengths the loop below would index past the shorter list.
    ASSERT_EQ(angepasst.size(), GetParam().angepasst.size());
    for (std::size_t i = 0; i < angepasst.size(); ++i)
        EXPECT_DOUBLE_EQ(angepasst[i], GetParam().angepasst[i]) << i;
}

// In hoechstens_eins, 0.6*2 = 1.2 is capped at 1, and 0.7*1 is raised to that 1. Case names become
// test names, so they must be unique, with only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, HolmVerfahren,
    ::testing::Values(
        // 0.005*4 = 0.02, 0.01*3 = 0.03, 0.03*2 = 0.06, 0.04*1 = 0.04 -> 0.06
        Holmfall{"vier_Werte_ungeordnet", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
        // 0.3*2 = 0.6, then 0.5 stays below it -> 0.6
        Holmfall{"nie_unter_dem_kleineren", {0.5, 0.3}, {0.6, 0.6}},
        Holmfall{"hoechstens_eins", {0.6, 0.7}, {1.0, 1.0}},
        // equal p-values: 0.02*3 = 0.06, 0.02*2 = 0.04 -> 0.06, 0.5
        Holmfall{"gleiche_Werte", {0.02, 0.5, 0.02}, {0.06, 0.5, 0.06}},
        Holmfall{"ein_Wert", {0.2}, {0.2}},
        Holmfall{"keiner", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kessomat::permanenz
