// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/ursachen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenz {
namespace {

// A wheel and a croupier: the next pocket z after pocket v falls with a
// weight of pocket z times a weight of its length, clockwise from v on
// even throws, counter-clockwise on odd ones (alternating).
struct Tisch {
    std::vector<double> zahlen = std::vector<double>(Taschen, 1.0);
    std::vector<double> weiten = std::vector<double>(Taschen, 1.0);
};

Strichliste Spiele(const Tisch &tisch, int spins, unsigned saat)
{
    std::mt19937_64 zufall(saat);
    std::array<int, Taschen> platz{};
    for (int i = 0; i < Taschen; ++i)
        platz[static_cast<std::size_t>(Kesselfolge[static_cast<std::size_t>(i)])] = i;
    Strichliste liste;
    int vorige = -1;
    for (int i = 0; i < spins; ++i) {
        std::vector<double> g(Taschen);
        for (int z = 0; z < Taschen; ++z) {
            double w = tisch.zahlen[static_cast<std::size_t>(z)];
            if (vorige >= 0) {
                int weite = (platz[static_cast<std::size_t>(z)] - platz[static_cast<std::size_t>(vorige)] + Taschen) % Taschen;
                if (i % 2 == 1)
                    weite = (Taschen - weite) % Taschen;
                w *= tisch.weiten[static_cast<std::size_t>(weite)];
            }
            g[static_cast<std::size_t>(z)] = w;
        }
        vorige = std::discrete_distribution<int>(g.begin(), g.end())(zufall);
        liste.Coup(vorige);
    }
    return liste;
}

std::vector<std::string> Namen(const Kesselurteil &u, const std::vector<std::size_t> &zeilen)
{
    std::vector<std::string> namen;
    for (const std::size_t i : zeilen)
        namen.push_back(u.Zeilen[i].Test->Name);
    return namen;
}

struct Ursachenfall {
    const char *name;
    Tisch tisch;
    int spins;
    unsigned saat;
    // Each cause must hold these pockets (or lengths), in any order of
    // causes; as many causes as entries.
    std::vector<std::pair<Strom, std::vector<int>>> ursachen;
};

void PrintTo(const Ursachenfall &f, std::ostream *os) { *os << f.name; }

class Ursachen_ : public ::testing::TestWithParam<Ursachenfall> {};

// One cause is named once: many rows stand out, the verdict names and
// counts the causes, every other standout is listed under one of them,
// and the five places go to the causes first.
TEST_P(Ursachen_, name_each_cause_once)
{
    const Ursachenfall &f = GetParam();
    const Strichliste liste = Spiele(f.tisch, f.spins, f.saat);
    const Kesselurteil u = Urteile(liste);
    ASSERT_GT(u.Auffaellig.size(), f.ursachen.size()) << "the planted bias must make several rows stand out";
    ASSERT_EQ(u.Ursachen.size(), f.ursachen.size()) << ::testing::PrintToString(Namen(u, u.Ursachen));
    for (const auto &[strom, werte] : f.ursachen) {
        const bool gefunden = std::any_of(u.Ursachen.begin(), u.Ursachen.end(), [&](std::size_t i) {
            const permanenz::Test &t = *u.Zeilen[i].Test;
            bool alle = t.Strom == strom;
            for (const int w : werte)
                alle = alle && ((t.Zahlen >> w) & 1u);
            return alle;
        });
        EXPECT_TRUE(gefunden) << ::testing::PrintToString(werte) << " in "
                              << ::testing::PrintToString(Namen(u, u.Ursachen));
    }
    // Every standout is a cause or names the cause it is listed under.
    for (const std::size_t i : u.Auffaellig) {
        const Urteilszeile &z = u.Zeilen[i];
        if (z.Ursache == 0) {
            EXPECT_EQ(z.Befund, "auff\u00e4llig") << z.Test->Name;
            continue;
        }
        EXPECT_NE(std::find(u.Ursachen.begin(), u.Ursachen.end(), z.Ursache), u.Ursachen.end()) << z.Test->Name;
        EXPECT_NE(z.Befund.find(Bezeichnung(*u.Zeilen[z.Ursache].Test)), std::string::npos) << z.Befund;
    }
    // The sentence counts causes.
    const std::string satz = Urteilssatz(u, liste.Coups, Darstellung{});
    const std::string erste = Bezeichnung(*u.Zeilen[u.Ursachen.front()].Test);
    const std::string weitere = f.ursachen.size() > 1 ? " und " + std::to_string(f.ursachen.size() - 1) + " weitere (" : " (";
    EXPECT_NE(satz.find("f\u00e4llt auf: " + erste + weitere), std::string::npos) << satz;
    // The places: the causes first, each with what it explains.
    const auto plaetze = Auffaelligste(u, Auswerten(liste, {}), 5, Darstellung{});
    std::size_t erklaert = 0;
    for (std::size_t k = 0; k < f.ursachen.size(); ++k) {
        EXPECT_EQ(plaetze[k].Name, Bezeichnung(*u.Zeilen[u.Ursachen[k]].Test));
        erklaert += plaetze[k].Erklaert.size();
    }
    EXPECT_GT(erklaert, 0u);
}

Tisch HeisseZahlen(std::vector<int> zahlen, double faktor)
{
    Tisch t;
    for (const int z : zahlen)
        t.zahlen[static_cast<std::size_t>(z)] = faktor;
    return t;
}

Tisch Bogen59UndCroupier(bool croupier)
{
    Tisch t = HeisseZahlen({5, 24, 16, 33, 1, 20, 14, 31, 9}, 1.35);
    if (croupier) {
        for (int w = 12; w <= 18; ++w)
            t.weiten[static_cast<std::size_t>(w)] = 1.6;
    }
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ursachen_,
    ::testing::Values(Ursachenfall{"one_hot_pocket", HeisseZahlen({17}, 1.6), 8000, 21, {{Strom::Zahlen, {17}}}},
                      // 17 and 5 stand eleven places apart on the wheel.
                      Ursachenfall{"two_hot_pockets_apart", HeisseZahlen({17, 5}, 1.7), 8000, 22,
                                   {{Strom::Zahlen, {17}}, {Strom::Zahlen, {5}}}},
                      Ursachenfall{"a_hot_arc", Bogen59UndCroupier(false), 4000, 23, {{Strom::Zahlen, {33, 1, 20}}}},
                      // The croupier's first throw goes counter-clockwise
                      // (an odd one): the lengths 12-18 count as 19-25.
                      Ursachenfall{"a_hot_arc_and_a_croupier", Bogen59UndCroupier(true), 4000, 24,
                                   {{Strom::Zahlen, {33, 1, 20}}, {Strom::Wechsel, {21, 22, 23}}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kessomat::permanenz
