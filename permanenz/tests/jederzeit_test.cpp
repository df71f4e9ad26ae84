// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/jederzeit.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/holm.h"
#include "permanenz/kessel.h"
#include "permanenz/leser.h"
#include "permanenz/saetze.h"
#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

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

// The running maximum of every test that `geprueft` picks, kept by
// evaluating only where it can change, equals the maximum of its value
// evaluated after every spin (a mixture's to the last bit: the same
// function of the same counts); and the spins kept as where the maximum
// may lie hold the spin of that maximum (or one within both errors of it),
// each with its own value, from which the exact digits are worked out. The
// throw lengths are counted here afresh from the spins, by walking the
// wheel, the alternating ones mirrored at every second throw of a chain.
// Returns the evidence.
Beweislage GleichJedemCoup(const std::vector<int> &spins, int wechselAlle,
                           const std::function<bool(const permanenz::Test &)> &geprueft)
{
    const auto &tests = KesselTests();
    Beweislage beweis;
    std::vector<double> maximum(tests.size(), 0.0);
    std::vector<std::int64_t> wo(tests.size(), 0);  // its stream's count at each maximum
    std::vector<std::vector<std::int64_t>> c(Stroeme, std::vector<std::int64_t>(Taschen, 0));
    std::vector<std::int64_t> n(Stroeme, 0);
    std::vector<std::size_t> welche;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        if (geprueft(tests[i]))
            welche.push_back(i);
    }
    int vorige = -1, imZug = 0, gezaehlt = 0;
    for (const int spin : spins) {
        if (wechselAlle > 0 && gezaehlt % wechselAlle == 0) {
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
        for (const std::size_t i : welche) {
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
            if (wert > maximum[i]) {
                maximum[i] = wert;
                wo[i] = n[strom];
            }
        }
    }
    const double fehler = 2 * LogFehler(n[0]);
    for (const std::size_t i : welche) {
        const permanenz::Test &t = tests[i];
        bool gefunden = false;
        if (t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten) {
            EXPECT_NEAR(beweis.LogHoechstwert(i), maximum[i], 1e-9 * (1 + maximum[i])) << t.Name;
            for (const Dirichletstelle &s : beweis.DirichletStellen(t.Strom)) {
                std::vector<std::int64_t> treffer(s.Treffer.begin(), s.Treffer.end());
                EXPECT_NEAR(s.Log, LogDirichlet(treffer, s.Coups), 1e-9 * (1 + std::abs(s.Log))) << s.Coups;
                gefunden |= s.Coups == wo[i] || std::abs(s.Log - maximum[i]) <= fehler;
            }
        } else {
            EXPECT_EQ(beweis.LogHoechstwert(i), maximum[i]) << t.Name << ", maximum at " << wo[i];
            for (const Hoechststelle &s : beweis.Hoechststellen(i)) {
                EXPECT_EQ(s.Log, LogMischung(t.Felder, RichtungDes(t), s.Coups, s.Treffer)) << t.Name << " " << s.Coups;
                gefunden |= s.Coups == wo[i] || std::abs(s.Log - maximum[i]) <= fehler;
            }
        }
        EXPECT_TRUE(gefunden) << t.Name << ": the maximum at spin " << wo[i] << " is not kept";
    }
    return beweis;
}

class Hoechstwert_ : public ::testing::TestWithParam<Verlaufsfall> {};

TEST_P(Hoechstwert_, equals_the_maximum_over_every_spin)
{
    const Verlaufsfall &f = GetParam();
    GleichJedemCoup(Spins(f.spins, f.saat, f.gewichte), f.wechselAlle, [](const permanenz::Test &) { return true; });
}

// Pocket 17 and the throw of 11 pockets clockwise cold for 20 000 spins,
// then hot for 10 000: the tests that hold them fall far below their
// maxima and sleep, watched through the counts only, and must wake to
// reach new ones. Checked against every spin for those tests and the bets.
TEST(Jederzeit, sleeping_tests_reach_their_new_maxima_at_the_same_spins)
{
    std::mt19937_64 zufall(11);
    std::vector<double> kalt = Fair(), heiss = Fair();
    kalt[17] = 0.5;
    heiss[17] = 3;
    std::discrete_distribution<int> kaltesRad(kalt.begin(), kalt.end()), heissesRad(heiss.begin(), heiss.end());
    std::uniform_real_distribution<double> muenze;
    const auto elfWeiter = [](int z) {
        int i = 0;
        while (Kesselfolge[static_cast<std::size_t>(i)] != z)
            ++i;
        return Kesselfolge[static_cast<std::size_t>((i + 11) % Taschen)];
    };
    std::vector<int> spins;
    for (int i = 0; i < 30000; ++i) {
        const bool heissJetzt = i >= 20000;
        int z = heissJetzt ? heissesRad(zufall) : kaltesRad(zufall);
        if (!spins.empty() && !heissJetzt && Schritte(spins.back(), z) == 11 && muenze(zufall) < 0.5)
            z = kaltesRad(zufall);
        if (!spins.empty() && heissJetzt && muenze(zufall) < 0.08)
            z = elfWeiter(spins.back());
        spins.push_back(z);
    }
    const auto geprueft = [](const permanenz::Test &t) {
        const auto haelt = [&](int z) { return ((t.Zahlen >> z) & 1u) != 0; };
        switch (t.Strom) {
        case Strom::Zahlen:
            return t.Art == Testart::Satz || haelt(17);
        case Strom::Einweg:
            return haelt(11);
        case Strom::Wechsel:
            return haelt(11) || haelt(Taschen - 11);
        }
        return false;
    };
    const Beweislage beweis = GleichJedemCoup(spins, 0, geprueft);
    EXPECT_GT(beweis.Runden(), 100u) << "the tests never slept";

    // And every test evaluated at the very spins at which its hits counted
    // one by one cross its line, with a change of croupier now and then.
    // The bets alone, as the rows need them, the same as among all tests.
    Beweislage wach{Beweislage::ImmerWach{}}, schlafend, saetze{Beweislage::NurSaetze{}};
    for (std::size_t i = 0; i < spins.size(); ++i) {
        if (i % 4999 == 4998) {
            wach.Wechsel();
            schlafend.Wechsel();
            saetze.Wechsel();
        }
        wach.Coup(spins[i]);
        schlafend.Coup(spins[i]);
        saetze.Coup(spins[i]);
        if (i % 1000 == 999) {
            ASSERT_EQ(schlafend.Auswertungen(), wach.Auswertungen()) << "after spin " << i + 1;
        }
    }
    EXPECT_LT(schlafend.Auswertungen(), spins.size() * 20) << "so many evaluations are no schedule";
    const auto gleich = [](const Beweislage &x, const Beweislage &y, std::size_t i) {
        EXPECT_EQ(x.LogHoechstwert(i), y.LogHoechstwert(i)) << KesselTests()[i].Name;
        const auto &a = x.Hoechststellen(i), &b = y.Hoechststellen(i);
        ASSERT_EQ(a.size(), b.size()) << KesselTests()[i].Name;
        for (std::size_t j = 0; j < a.size(); ++j)
            EXPECT_TRUE(a[j].Coups == b[j].Coups && a[j].Treffer == b[j].Treffer && a[j].Log == b[j].Log)
                << KesselTests()[i].Name << " at " << b[j].Coups;
    };
    for (std::size_t i = 0; i < KesselTests().size(); ++i) {
        gleich(schlafend, wach, i);
        if (KesselTests()[i].Art == Testart::Satz)
            gleich(saetze, schlafend, i);
    }
    EXPECT_LT(saetze.Auswertungen(), schlafend.Auswertungen() / 2) << "the bets alone evaluate the others too";
}

// All pockets together after a hot pocket, then a fair wheel: their value
// falls far below its maximum and is looked at only every so many spins.
// Then pocket 17 falls 150 times in a row and carries it past the old
// maximum, and a fair wheel brings it down again. It must reach the same
// maximum at the same spin as when looked at after every spin, and keep
// that spin among those where the maximum may lie.
TEST(Jederzeit, all_pockets_far_below_their_maximum_reach_a_new_one)
{
    std::vector<double> heiss = Fair();
    heiss[17] = 3;
    std::vector<int> spins = Spins(600, 31, heiss);
    const std::vector<int> fair = Spins(6000, 32, Fair()), danach = Spins(2000, 33, Fair());
    spins.insert(spins.end(), fair.begin(), fair.end());
    spins.insert(spins.end(), 150, 17);
    spins.insert(spins.end(), danach.begin(), danach.end());
    const Beweislage beweis = GleichJedemCoup(spins, 0, [](const permanenz::Test &t) {
        return t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten;
    });
    const auto &stellen = beweis.DirichletStellen(Strom::Zahlen);
    EXPECT_GT(stellen.back().Coups, 6600u) << "no new maximum from the run of 17";
    EXPECT_LE(stellen.back().Coups, 7000u) << "the maximum soon after the run of 17";
}

// Pockets favoured for 2 000 spins, then left out for a cold stretch, then
// falling in turn, as fast as they can.
struct Laufall {
    const char *name;
    std::vector<int> lauf;  // the pockets, the run's in turn
    double heiss;           // their weight in the first 2 000 spins
    int kalt;               // spins without them
};

void PrintTo(const Laufall &f, std::ostream *os) { *os << f.name; }

class Lauf_ : public ::testing::TestWithParam<Laufall> {};

// The tests that hold the pockets reach maxima, fall far below them and
// sleep through the cold stretch, watched through their values' counts;
// in the run those counts pass their thresholds at once and the tests
// cross their lines. After every spin the schedule has made as many
// evaluations as the plain one that counts every hit, and every test's
// maximum is the same to the last bit: a threshold kept as a count a
// few counts too high lets a sleeping test be looked at a spin too late.
TEST_P(Lauf_, sleeping_tests_woken_by_a_run_are_looked_at_at_the_same_spins)
{
    const Laufall &f = GetParam();
    std::vector<double> heiss = Fair(), ohne = Fair();
    for (const int z : f.lauf) {
        heiss[static_cast<std::size_t>(z)] = f.heiss;
        ohne[static_cast<std::size_t>(z)] = 0;
    }
    std::vector<int> spins = Spins(2000, 21, heiss);
    const std::vector<int> kalt = Spins(f.kalt, 22, ohne);
    spins.insert(spins.end(), kalt.begin(), kalt.end());
    for (std::size_t i = 0; i < 300; ++i)
        spins.push_back(f.lauf[i % f.lauf.size()]);
    Beweislage wach{Beweislage::ImmerWach{}}, schlafend;
    for (std::size_t n = 1; n <= spins.size(); ++n) {
        wach.Coup(spins[n - 1]);
        schlafend.Coup(spins[n - 1]);
        ASSERT_EQ(schlafend.Auswertungen(), wach.Auswertungen()) << "after spin " << n;
        for (std::size_t i = 0; i < KesselTests().size(); ++i) {
            ASSERT_EQ(schlafend.LogHoechstwert(i), wach.LogHoechstwert(i))
                << KesselTests()[i].Name << " after spin " << n;
        }
    }
    EXPECT_GT(schlafend.Runden(), 10u) << "the tests never slept";
}

INSTANTIATE_TEST_SUITE_P(Laeufe, Lauf_,
                         ::testing::Values(Laufall{"zahl_17_cold_for_1000_spins", {17}, 3, 1000},
                                           Laufall{"zahl_17_cold_for_2500_spins", {17}, 3, 2500},
                                           Laufall{"zahl_17_cold_for_4000_spins", {17}, 3, 4000},
                                           Laufall{"sector_5_9_cold_for_1000_spins",
                                                   {5, 24, 16, 33, 1, 20, 14, 31, 9}, 2, 1000},
                                           Laufall{"sector_5_9_cold_for_2500_spins",
                                                   {5, 24, 16, 33, 1, 20, 14, 31, 9}, 2, 2500},
                                           Laufall{"sector_5_9_cold_for_4000_spins",
                                                   {5, 24, 16, 33, 1, 20, 14, 31, 9}, 2, 4000}),
                         [](const auto &info) { return std::string(info.param.name); });

// All pockets together far below their largest value, then climbing back
// at about the rate the bound on their factors allows: the pockets of a
// hot stretch, which have fallen most often, in turn, after turns through
// all pockets.
struct Rueckkehr {
    const char *name;
    int heiss;    // pockets 0 to heiss - 1 in the hot stretch
    int runden;   // its turns through them
    int gleich;   // then turns through all pockets
    int zurueck;  // spins of the climb back
};

void PrintTo(const Rueckkehr &f, std::ostream *os) { *os << f.name; }

class Rueckkehr_ : public ::testing::TestWithParam<Rueckkehr> {};

// The running maximum after every spin against the closed form: a new
// maximum found at the very spin it is reached, however long the mixture
// was looked at only every so many values before. A window too wide lets
// the climb pass the old maximum unlooked-at.
TEST_P(Rueckkehr_, all_pockets_climbing_back_reach_their_maximum_at_its_spin)
{
    const Rueckkehr &f = GetParam();
    std::vector<int> spins;
    for (int r = 0; r < f.runden; ++r) {
        for (int z = 0; z < f.heiss; ++z)
            spins.push_back(z);
    }
    for (int r = 0; r < f.gleich; ++r) {
        for (int z = 0; z < Taschen; ++z)
            spins.push_back(z);
    }
    for (int i = 0; i < f.zurueck; ++i)
        spins.push_back(i % f.heiss);
    Beweislage beweis;
    std::vector<std::int64_t> c(Taschen, 0);
    double maximum = 0, tiefste = 0;
    int neue = 0;
    for (std::size_t n = 1; n <= spins.size(); ++n) {
        beweis.Coup(spins[n - 1]);
        ++c[static_cast<std::size_t>(spins[n - 1])];
        const double wert = LogDirichlet(c, static_cast<std::int64_t>(n));
        neue += wert > maximum && n > spins.size() - static_cast<std::size_t>(f.zurueck);
        maximum = std::max(maximum, wert);
        tiefste = std::min(tiefste, wert - maximum);
        ASSERT_NEAR(beweis.LogHoechstwert(0), maximum, 1e-9 * (1 + maximum)) << "after spin " << n;
    }
    EXPECT_LT(tiefste, -100) << "never far below its maximum";
    EXPECT_GT(neue, 0) << "no new maximum in the climb back";
}

INSTANTIATE_TEST_SUITE_P(Rueckkehren, Rueckkehr_,
                         ::testing::Values(Rueckkehr{"four_pockets", 4, 60, 300, 4000},
                                           // Slowly, at about the rate the bound allows, from
                                           // a maximum past e^700 (whose p-value prints as zero;
                                           // the maximum kept must still be the largest).
                                           Rueckkehr{"seventeen_pockets", 17, 130, 3000, 13900}),
                         [](const auto &info) { return std::string(info.param.name); });

// Pocket 17 at four times its rate for 3 000 spins, then not at all for
// 20 000: its bets fall far below their maxima, and the spin at which their
// misses could bring a new one lies thousands of spins ahead, beyond the
// calendar's turn (planned again and again as the other pockets' hits put
// it off, and for Zahl 17 once, at the spin its misses reach it). With
// the calendar the bets are evaluated at the very spins at which the plain
// schedule, looking at every bet after every spin, finds their misses over
// the line, and reach the same maxima.
TEST(Jederzeit, bets_planned_far_ahead_are_looked_at_at_their_spin)
{
    std::vector<double> heiss = Fair(), ohne = Fair();
    heiss[17] = 4;
    ohne[17] = 0;
    std::vector<int> spins = Spins(3000, 21, heiss);
    const std::vector<int> danach = Spins(20000, 22, ohne);
    spins.insert(spins.end(), danach.begin(), danach.end());
    Beweislage wach{Beweislage::ImmerWach{}}, geplant;
    for (std::size_t i = 0; i < spins.size(); ++i) {
        wach.Coup(spins[i]);
        geplant.Coup(spins[i]);
        if (i % 1000 == 999) {
            ASSERT_EQ(geplant.Auswertungen(), wach.Auswertungen()) << "after spin " << i + 1;
        }
    }
    for (std::size_t i = ErsterSatztest; i < ErsterSatztest + Saetze().size(); ++i) {
        EXPECT_EQ(geplant.LogHoechstwert(i), wach.LogHoechstwert(i)) << KesselTests()[i].Name;
        const auto &a = geplant.Hoechststellen(i), &b = wach.Hoechststellen(i);
        ASSERT_EQ(a.size(), b.size()) << KesselTests()[i].Name;
        for (std::size_t j = 0; j < a.size(); ++j)
            EXPECT_TRUE(a[j].Coups == b[j].Coups && a[j].Log == b[j].Log) << KesselTests()[i].Name;
    }
    const std::size_t zahl17 = ErsterSatztest + 12 + 11 + 22 + 14 + 60 + 17;
    ASSERT_EQ(KesselTests()[zahl17].Name, "Zahl 17");
    EXPECT_GT(geplant.Hoechststellen(zahl17).back().Coups, 20000u) << "no maximum from the misses of Zahl 17";
}

// The values in double, which order and mark the rows, and the values as
// printed, every digit worked out apart from its own bounds: the same at six
// decimals, unless the double lies within its error of a rounding boundary.
// A fault in either Holm (the verdict's weighted one, the rows' plain one)
// shows here.
TEST_P(Hoechstwert_, printed_values_agree_with_the_doubles)
{
    const Verlaufsfall &f = GetParam();
    Strichliste liste;
    int gezaehlt = 0;
    for (const int spin : Spins(f.spins, f.saat, f.gewichte)) {
        if (f.wechselAlle > 0 && gezaehlt++ % f.wechselAlle == 0)
            liste.Wechsel();
        liste.Coup(spin);
    }
    Darstellung d;
    d.Dezimalen = 6;
    int unter100 = 0;
    const auto gleich = [&](double wert, const Jederzeitwert &genau, const std::string &was) {
        unter100 += wert < 0.99;
        const std::string text = Prozent(genau, d), doppelt = Prozent(wert, d);
        if (text == doppelt)
            return;
        const double einheiten = wert * 1e8;
        EXPECT_LT(std::abs(einheiten - std::floor(einheiten) - 0.5), 1e-9 * einheiten)
            << was << ": " << doppelt << " in double, " << text << " printed";
    };
    const Kesselurteil urteil = Urteile(liste);
    for (const Urteilszeile &z : urteil.Zeilen) {
        const std::string name = z.Test ? z.Test->Name : "Kessel";
        gleich(z.PWert, z.Ziffern, name);
        gleich(z.PWertKessel, z.ZiffernKessel, name + " (Kessel)");
    }
    for (const Zeile &z : Auswerten(liste, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) {
        gleich(z.PWertJederzeit, z.JederzeitZiffern, z.Satz->Name);
        gleich(z.PWertJederzeitHolm, z.JederzeitHolmZiffern, z.Satz->Name + " (Holm)");
    }
    if (f.gewichte != Fair()) {
        EXPECT_GT(unter100, 100) << "too few values below 100 % to see a fault";
    }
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

// log E of a test of k pockets in MPFR at 256 bits, from the grid's exact
// decimal excesses 0.025 * 1.5^j; the full value also in `genau` if given.
double LogMischungMpfr(int k, bool beide, std::int64_t n, std::int64_t h, mpfr_ptr genau = nullptr)
{
    constexpr mpfr_prec_t Bits = 256;
    mpfr_t d, q, a, b, t, auf, ab, x;
    for (mpfr_ptr z : {d, q, a, b, t, auf, ab, x})
        mpfr_init2(z, Bits);
    mpfr_set_si(q, k, MPFR_RNDN);
    mpfr_div_si(q, q, Taschen - k, MPFR_RNDN);  // p0 / (1 - p0)
    mpfr_set_zero(auf, 1);
    mpfr_set_zero(ab, 1);
    for (int j = 0; j < Faktoren; ++j) {
        mpfr_set_str(d, "0.025", 10, MPFR_RNDN);
        for (int i = 0; i < j; ++i)
            mpfr_mul_d(d, d, 1.5, MPFR_RNDN);  // 1.5 is exact
        for (const int seite : {1, -1}) {
            // hits: log(1 + s d), misses: log(1 - s d q)
            mpfr_mul_si(x, d, seite, MPFR_RNDN);
            mpfr_log1p(a, x, MPFR_RNDN);
            mpfr_mul(x, x, q, MPFR_RNDN);
            mpfr_neg(x, x, MPFR_RNDN);
            mpfr_log1p(b, x, MPFR_RNDN);
            mpfr_mul_si(a, a, static_cast<long>(h), MPFR_RNDN);
            mpfr_mul_si(b, b, static_cast<long>(n - h), MPFR_RNDN);
            mpfr_add(t, a, b, MPFR_RNDN);
            mpfr_exp(t, t, MPFR_RNDN);
            mpfr_add(seite == 1 ? auf : ab, seite == 1 ? auf : ab, t, MPFR_RNDN);
        }
    }
    mpfr_div_si(auf, auf, Faktoren, MPFR_RNDN);
    mpfr_div_si(ab, ab, Faktoren, MPFR_RNDN);
    if (beide) {
        mpfr_add(auf, auf, ab, MPFR_RNDN);
        mpfr_div_si(auf, auf, 2, MPFR_RNDN);
    }
    mpfr_log(x, auf, MPFR_RNDN);
    if (genau)
        mpfr_set(genau, x, MPFR_RNDN);
    const double wert = mpfr_get_d(x, MPFR_RNDN);
    for (mpfr_ptr z : {d, q, a, b, t, auf, ab, x})
        mpfr_clear(z);
    return wert;
}

// The mixture in double against MPFR, for every test's number of pockets,
// both ways, from a thousand spins to the calculator's 2^31 - 1, at the
// mean, a few deltas off and far off: log E is within 2^-49 (n + 8), as
// jederzeit.h says, so p = 1 / max E within that relative error. The
// largest error seen is printed for the notes.
TEST(Jederzeit, mixture_in_double_is_within_its_stated_error_up_to_the_largest_count)
{
    double groesster = 0;
    for (const int k : {1, 2, 3, 4, 6, 8, 9, 12, 17, 18}) {
        for (const std::int64_t n : {std::int64_t{1000}, std::int64_t{1000000}, std::int64_t{2147483647}}) {
            const double p0 = k / 37.0;
            const double delta = std::sqrt(n * p0 * (1 - p0));
            for (const double z : {0.0, 3.0, 8.0, -3.0, -8.0, 40.0}) {
                const auto h = std::clamp<std::int64_t>(std::llround(n * p0 + z * delta), 0, n);
                for (const bool beide : {false, true}) {
                    const double wert = LogMischung(k, beide ? Richtung::Beide : Richtung::Aufwaerts, n, h);
                    const double genau = LogMischungMpfr(k, beide, n, h);
                    const double fehler = std::abs(wert - genau);
                    EXPECT_LE(fehler, 0x1p-49 * (static_cast<double>(n) + 8))
                        << k << " pockets, " << n << " spins, " << h << " hits, both ways " << beide;
                    groesster = std::max(groesster, fehler / (static_cast<double>(n) + 8));
                }
            }
        }
    }
    std::printf("largest error of log E: %.3g (n + 8) = 2^%.1f (n + 8)\n", groesster, std::log2(groesster));
}

// Every digit of a p-value at any look on a longer permanence than the
// mpmath test reads: 200 000 spins, for a few bets, sectors and throw tests
// (their lengths counted afresh by walking the wheel), against the running
// maximum found afresh (every spin evaluated in double, the spins within
// 1e-6 of the largest again in MPFR) and rounded by MPFR at 15 decimals.
TEST(Jederzeit, digits_of_p_values_are_right_after_200000_spins)
{
    const auto spins = Spins(200000, 13, [] {
        std::vector<double> g(Taschen, 1.0);
        g[17] = 1.05;
        for (const int z : {5, 24, 16, 33, 1, 20, 14, 31, 9})
            g[static_cast<std::size_t>(z)] = 1.02;
        return g;
    }());
    Strichliste liste;
    for (const int s : spins)
        liste.Coup(s);
    // Each stream's values: the pockets, the throws one way round and
    // alternating.
    std::array<std::vector<int>, Stroeme> werteJeStrom;
    werteJeStrom[0] = spins;
    for (std::size_t k = 1; k < spins.size(); ++k) {
        const int weite = Schritte(spins[k - 1], spins[k]);
        werteJeStrom[1].push_back(weite);
        werteJeStrom[2].push_back(k % 2 == 1 ? weite : (Taschen - weite) % Taschen);
    }
    const Kesselurteil urteil = Urteile(liste);
    Darstellung d;
    d.Dezimalen = 15;
    int geprueft = 0, wuerfe = 0;
    for (std::size_t i = 1; i < KesselTests().size(); i += 23) {
        const permanenz::Test &t = KesselTests()[i];
        if (t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten)
            continue;
        const auto &folge = werteJeStrom[static_cast<std::size_t>(t.Strom)];
        const bool beide = RichtungDes(t) == Richtung::Beide;
        std::vector<std::pair<std::int64_t, std::int64_t>> stellen{{0, 0}};
        std::vector<double> werte{0};
        std::int64_t h = 0;
        for (std::size_t n = 1; n <= folge.size(); ++n) {
            h += (t.Zahlen >> folge[n - 1]) & 1u;
            stellen.emplace_back(static_cast<std::int64_t>(n), h);
            werte.push_back(LogMischung(t.Felder, RichtungDes(t), static_cast<std::int64_t>(n), h));
        }
        const double groesster = *std::max_element(werte.begin(), werte.end());
        mpfr_t x, l;
        mpfr_init2(x, 256);
        mpfr_init2(l, 256);
        mpfr_set_zero(x, 1);  // log E_0
        for (std::size_t k = 1; k < werte.size(); ++k) {
            if (werte[k] >= groesster - 1e-6) {
                LogMischungMpfr(t.Felder, beide, stellen[k].first, stellen[k].second, l);
                mpfr_max(x, x, l, MPFR_RNDN);
            }
        }
        mpfr_clear(l);
        // 100 / max E, at most 100, rounded by MPFR.
        mpfr_neg(x, x, MPFR_RNDN);
        mpfr_exp(x, x, MPFR_RNDN);
        mpfr_mul_ui(x, x, 100, MPFR_RNDN);
        if (mpfr_cmp_ui(x, 100) > 0)
            mpfr_set_ui(x, 100, MPFR_RNDN);
        char text[64];
        mpfr_snprintf(text, sizeof text, "%.15Rf", x);
        mpfr_clear(x);
        EXPECT_EQ(Prozent(urteil.Zeilen[i + 1].Ziffern, d), text) << t.Name;
        const bool unter100 = std::string_view(text) != "100.000000000000000";
        geprueft += unter100;
        wuerfe += unter100 && t.Strom != Strom::Zahlen;
    }
    EXPECT_GT(geprueft, 10) << "too few values below 100 %";
    EXPECT_GT(wuerfe, 5) << "too few throw values below 100 %";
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
