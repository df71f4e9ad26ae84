// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/jederzeit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/holm.h"
#include "permanenz/kessel.h"
#include "permanenz/leser.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenz {
namespace {

// Spins of a wheel whose pockets fall with the given weights.
std::vector<int> Spins(int anzahl, unsigned saat, const std::vector<double> &gewichte)
{
    std::mt19937_64 zufall(saat);
    std::discrete_distribution<int> rad(gewichte.begin(), gewichte.end());
    std::vector<int> spins(static_cast<std::size_t>(anzahl));
    for (int &s : spins)
        s = rad(zufall);
    return spins;
}

std::vector<double> Fair() { return std::vector<double>(Taschen, 1.0); }

// Pocket 17 and the sector 5-9 (5 24 16 33 1 20 14 31 9) favoured.
std::vector<double> Schief()
{
    std::vector<double> g(Taschen, 1.0);
    g[17] = 1.6;
    for (const int z : {5, 24, 16, 33, 1, 20, 14, 31, 9})
        g[static_cast<std::size_t>(z)] = 1.3;
    return g;
}

// log E of all pockets together in closed form, from the counts.
double LogDirichlet(const std::vector<std::int64_t> &c, std::int64_t n)
{
    const double a = DirichletJeZahl, A = a * Taschen;
    double l = n * std::log(Taschen) + std::lgamma(A) - std::lgamma(A + n);
    for (const auto cz : c)
        l += std::lgamma(a + cz) - std::lgamma(a);
    return l;
}

struct Verlaufsfall {
    const char *name;
    int spins;
    unsigned saat;
    std::vector<double> gewichte;
    int wechselAlle = 0;  // a change of croupier before every so many spins (0: none)
};

// The steps clockwise from pocket a to pocket b, found by walking the
// wheel.
int Schritte(int a, int b)
{
    int i = 0;
    while (Kesselfolge[static_cast<std::size_t>(i)] != a)
        ++i;
    int schritte = 0;
    while (Kesselfolge[static_cast<std::size_t>((i + schritte) % Taschen)] != b)
        ++schritte;
    return schritte;
}

void PrintTo(const Verlaufsfall &f, std::ostream *os) { *os << f.name; }

class Hoechstwert_ : public ::testing::TestWithParam<Verlaufsfall> {};

// The running maximum of every test, kept by evaluating only where it can
// change, equals the maximum of its value evaluated after every spin; the
// throw lengths are counted here afresh from the spins, by walking the
// wheel, the alternating ones mirrored at every second throw of a chain.
TEST_P(Hoechstwert_, equals_the_maximum_over_every_spin)
{
    const Verlaufsfall &f = GetParam();
    const auto &tests = KesselTests();
    Beweislage beweis;
    std::vector<double> maximum(tests.size(), 0.0);
    std::vector<std::vector<std::int64_t>> c(Stroeme, std::vector<std::int64_t>(Taschen, 0));
    std::vector<std::int64_t> n(Stroeme, 0);
    int vorige = -1, imZug = 0, gezaehlt = 0;
    for (const int spin : Spins(f.spins, f.saat, f.gewichte)) {
        if (f.wechselAlle > 0 && gezaehlt % f.wechselAlle == 0) {
            beweis.Wechsel();
            vorige = -1;
            imZug = 0;
        }
        ++gezaehlt;
        beweis.Coup(spin);
        ++n[0];
        ++c[0][static_cast<std::size_t>(spin)];
        if (vorige >= 0) {
            const int weite = Schritte(vorige, spin);
            ++n[1];
            ++c[1][static_cast<std::size_t>(weite)];
            ++n[2];
            ++c[2][static_cast<std::size_t>(imZug % 2 == 0 ? weite : (Taschen - weite) % Taschen)];
            ++imZug;
        }
        vorige = spin;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const permanenz::Test &t = tests[i];
            const auto strom = static_cast<std::size_t>(t.Strom);
            double wert = 0;
            if (t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten) {
                wert = LogDirichlet(c[strom], n[strom]);
            } else {
                std::int64_t h = 0;
                for (int z = 0; z < Taschen; ++z)
                    h += ((t.Zahlen >> z) & 1u) ? c[strom][static_cast<std::size_t>(z)] : 0;
                const bool aufwaerts = t.Art == Testart::Sektor || t.Art == Testart::Wurf;
                wert = LogMischung(t.Felder, aufwaerts ? Richtung::Aufwaerts : Richtung::Beide, n[strom], h);
            }
            maximum[i] = std::max(maximum[i], wert);
        }
    }
    for (std::size_t i = 0; i < tests.size(); ++i)
        EXPECT_NEAR(beweis.LogHoechstwert(i), maximum[i], 1e-9 * (1 + maximum[i])) << tests[i].Name;
}

INSTANTIATE_TEST_SUITE_P(Spins, Hoechstwert_,
                         ::testing::Values(Verlaufsfall{"fair_wheel", 4000, 7, Fair()},
                                           Verlaufsfall{"biased_wheel", 4000, 8, Schief()},
                                           Verlaufsfall{"one_pocket_only", 300, 9,
                                                        [] {
                                                            std::vector<double> g(Taschen, 0.0);
                                                            g[17] = 1;
                                                            return g;
                                                        }()},
                                           // Three pockets only: few lengths, each often.
                                           Verlaufsfall{"three_pockets_and_croupiers", 1500, 10,
                                                        [] {
                                                            std::vector<double> g(Taschen, 0.0);
                                                            g[0] = g[32] = g[26] = 1;
                                                            return g;
                                                        }(),
                                                        97}),
                         [](const auto &info) { return std::string(info.param.name); });

// A bet that runs hot, then cold: its value falls back, its p-value stays
// at the least it reached, and so does Holm over the rows; the same
// permanence ends with a p-value from 1/E alone well above it.
TEST(Jederzeit, p_values_keep_the_least_they_reached)
{
    // Every number but 17 in turn.
    const auto andere = [](int i) { return i % 36 < 17 ? i % 36 : i % 36 + 1; };
    Strichliste liste;
    for (int i = 0; i < 600; ++i)
        liste.Coup(i % 6 == 0 ? 17 : andere(i));  // Zahl 17 six times its rate
    const std::size_t zahl17 = ErsterSatztest + 12 + 11 + 22 + 14 + 60 + 17;
    ASSERT_EQ(KesselTests()[zahl17].Name, "Zahl 17");
    const auto heissZeilen = Auswerten(liste, {6});
    const double pHeiss = liste.Beweis.PWert(zahl17);
    EXPECT_LT(pHeiss, 1e-6);

    for (int i = 0; i < 4000; ++i)
        liste.Coup(andere(i));  // 17 no more
    const double jetzt = LogMischung(1, Richtung::Beide, static_cast<std::int64_t>(liste.Coups),
                                     static_cast<std::int64_t>(liste.Treffer[17]));
    EXPECT_GT(std::exp(-jetzt), 1e6 * pHeiss) << "the value fell back";
    EXPECT_EQ(liste.Beweis.PWert(zahl17), pHeiss);

    const auto kalteZeilen = Auswerten(liste, {6});
    for (std::size_t i = 0; i < kalteZeilen.size(); ++i) {
        EXPECT_LE(kalteZeilen[i].PWertJederzeit, heissZeilen[i].PWertJederzeit) << kalteZeilen[i].Satz->Name;
        EXPECT_LE(kalteZeilen[i].PWertJederzeitHolm, heissZeilen[i].PWertJederzeitHolm) << kalteZeilen[i].Satz->Name;
    }
    EXPECT_EQ(kalteZeilen[17].PWertJederzeit, pHeiss);
    EXPECT_DOUBLE_EQ(kalteZeilen[17].PWertJederzeitHolm, 37 * pHeiss);

    // The faults these checks are for, planted: p from the current value
    // alone, and Holm over the current values, would both have risen.
    std::vector<double> jetzigeP;
    for (const Zeile &z : kalteZeilen) {
        const std::int64_t h = static_cast<std::int64_t>(z.Treffer);
        jetzigeP.push_back(std::min(1.0, std::exp(-LogMischung(1, Richtung::Beide, z.Coups, h))));
    }
    EXPECT_GT(jetzigeP[17], heissZeilen[17].PWertJederzeit) << "1 / E instead of 1 / max E goes unnoticed";
    EXPECT_GT(Holm(jetzigeP)[17], heissZeilen[17].PWertJederzeitHolm) << "Holm over the current E goes unnoticed";
}

// Taking spins back gathers the evidence anew: it is that of the shorter
// permanence, not a maximum the taken spins had reached.
TEST(Jederzeit, taking_back_forgets_the_maximum_of_the_spins_taken)
{
    const auto spins = Spins(500, 11, Fair());
    Strichliste liste, kuerzer;
    Verlauf verlauf;
    for (std::size_t i = 0; i < spins.size(); ++i) {
        liste.Coup(spins[i]);
        verlauf.Anhaengen(static_cast<std::uint8_t>(spins[i]));
        if (i + 30 < spins.size())
            kuerzer.Coup(spins[i]);
    }
    for (int i = 0; i < 30; ++i)
        liste.Coup(17);  // a run that makes Zahl 17 remarkable
    for (int i = 0; i < 30; ++i)
        verlauf.Anhaengen(17);
    for (int i = 0; i < 60; ++i)
        Zuruecknehmen(liste, verlauf);
    for (std::size_t i = 0; i < KesselTests().size(); ++i)
        EXPECT_EQ(liste.Beweis.LogHoechstwert(i), kuerzer.Beweis.LogHoechstwert(i)) << KesselTests()[i].Name;
}

// Taking back with the states kept every 2048 spins gives the evidence of
// the shorter permanence too, across the states it passes and forgets.
TEST(Jederzeit, taking_back_from_kept_states_equals_the_shorter_permanence)
{
    const auto spins = Spins(4200, 12, Schief());
    Strichliste liste;
    Verlauf verlauf;
    for (const int s : spins)
        Eintragen(s, liste, &verlauf);
    for (const std::size_t bleiben : {4199u, 4096u, 4095u, 3900u}) {
        while (liste.Coups > bleiben)
            Zuruecknehmen(liste, verlauf);
        Strichliste kuerzer;
        for (std::size_t i = 0; i < bleiben; ++i)
            kuerzer.Coup(spins[i]);
        for (std::size_t i = 0; i < KesselTests().size(); ++i)
            ASSERT_EQ(liste.Beweis.LogHoechstwert(i), kuerzer.Beweis.LogHoechstwert(i))
                << KesselTests()[i].Name << " after taking back to " << bleiben;
        // Spins entered again after taking back are kept again.
        Eintragen(spins[bleiben], liste, &verlauf);
        Zuruecknehmen(liste, verlauf);
    }
}

TEST(Kessel, tests_cover_bets_sectors_and_all_pockets_with_weights_adding_to_one)
{
    const auto &tests = KesselTests();
    ASSERT_EQ(tests.size(), 789u + 2 * 667u);
    EXPECT_EQ(tests[0].Art, Testart::AlleZahlen);
    EXPECT_EQ(tests[ErsterSatztest].Name, "Rouge");
    double summe = 0;
    for (const permanenz::Test &t : tests) {
        summe += t.Gewicht;
        EXPECT_EQ(std::popcount(t.Zahlen), t.Felder) << t.Name;
    }
    EXPECT_NEAR(summe, 1.0, 1e-12);
    // The sector of the example, in the order of the wheel.
    const auto sektor = std::find_if(tests.begin(), tests.end(), [](const permanenz::Test &t) { return t.Name == "Sektor 5-9"; });
    ASSERT_NE(sektor, tests.end());
    EXPECT_EQ(ZahlenImKessel(*sektor), "5 24 16 33 1 20 14 31 9");
    const auto ueberNull =
        std::find_if(tests.begin(), tests.end(), [](const permanenz::Test &t) { return t.Name == "Sektor 26-32"; });
    ASSERT_NE(ueberNull, tests.end());
    EXPECT_EQ(ZahlenImKessel(*ueberNull), "26 0 32");
}

} // namespace
} // namespace kessomat::permanenz
