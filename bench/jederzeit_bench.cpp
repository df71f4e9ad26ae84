// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What the evidence that holds at any look promises, by simulation with
// fixed seeds: on a fair wheel looked at after every spin, how often the
// bets' family value (p-Wert (jederzeit, Holm)) or the wheel's verdict is
// ever below 5 %; on two biased wheels, after how many spins 80 % of
// sessions are found, beside one look at a fixed number of spins with
// today's exact p-value and Holm, and beside the computed bound. Writes a
// JSON object of counts and raw detection spins; bench/jederzeit_pruefung.py
// computes the intervals and checks the figures against scipy and mpmath.
//
//   kessomat_bench_jederzeit [sessions-scale [validity|power]] > jederzeit.json

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "permanenz/holm.h"
#include "permanenz/kessel.h"
#include "permanenz/saetze.h"
#include "permanenz/statistik.h"
#include "permanenz/strichliste.h"
#include "permanenz/trennschaerfe.h"
#include "permanenz/urteil.h"

using namespace kessomat;
using namespace kessomat::permanenz;

namespace {

// A wheel: the cumulative probabilities of its pockets.
struct Rad {
    std::array<double, Taschen> Kumuliert{};
    explicit Rad(const std::array<double, Taschen> &gewichte)
    {
        double summe = 0;
        for (const double g : gewichte)
            summe += g;
        double k = 0;
        for (int z = 0; z < Taschen; ++z) {
            k += gewichte[static_cast<std::size_t>(z)] / summe;
            Kumuliert[static_cast<std::size_t>(z)] = k;
        }
        Kumuliert.back() = 1;
    }
    int Dreh(std::mt19937_64 &zufall) const
    {
        const double u = std::uniform_real_distribution<double>(0, 1)(zufall);
        return static_cast<int>(std::upper_bound(Kumuliert.begin(), Kumuliert.end() - 1, u) - Kumuliert.begin());
    }
};

std::array<double, Taschen> Fair()
{
    std::array<double, Taschen> g;
    g.fill(1);
    return g;
}

// One pocket at `faktor` times 1/37, the others sharing the rest equally.
std::array<double, Taschen> EineZahl(int zahl, double faktor)
{
    std::array<double, Taschen> g;
    g.fill((1 - faktor / Taschen) / (Taschen - 1));
    g[static_cast<std::size_t>(zahl)] = faktor / Taschen;
    return g;
}

std::array<double, Taschen> Bogen(const std::vector<int> &zahlen, double faktor)
{
    const double k = static_cast<double>(zahlen.size());
    std::array<double, Taschen> g;
    g.fill((1 - faktor * k / Taschen) / (Taschen - k));
    for (const int z : zahlen)
        g[static_cast<std::size_t>(z)] = faktor / Taschen;
    return g;
}

// Runs sessions on both cores, each from its own seed, so that the result
// does not depend on which core ran which.
template <class Sitzung>
auto Parallel(int sitzungen, Sitzung sitzung)
{
    std::vector<decltype(sitzung(0))> ergebnis(static_cast<std::size_t>(sitzungen));
    auto arbeite = [&](int rest) {
        for (int s = rest; s < sitzungen; s += 2)
            ergebnis[static_cast<std::size_t>(s)] = sitzung(s);
    };
    std::thread zweiter(arbeite, 1);
    arbeite(0);
    zweiter.join();
    return ergebnis;
}

// Validity: a fair wheel, `spins` spins, looked at after each; since both
// values never rise, one look at the end tells whether any look saw them
// below 5 %.
void Gueltigkeit(int sitzungen, int spins, unsigned saat)
{
    const Rad rad(Fair());
    const auto ergebnis = Parallel(sitzungen, [&](int s) {
        std::mt19937_64 zufall(saat * 1000003ULL + static_cast<unsigned>(s));
        Beweislage b;
        for (int i = 0; i < spins; ++i)
            b.Coup(rad.Dreh(zufall));
        return std::array<int, 2>{b.SatzPWertHolm() < Niveau, b.KesselPWert() < Niveau};
    });
    int familie = 0, kessel = 0, beide = 0;
    for (const auto &e : ergebnis) {
        familie += e[0];
        kessel += e[1];
        beide += e[0] || e[1];
    }
    std::printf("  {\"spins\": %d, \"sessions\": %d, \"family\": %d, \"wheel\": %d, \"either\": %d}", spins, sitzungen,
                familie, kessel, beide);
}

// Today's single look at n spins: Holm over the 159 bets' exact p-values.
bool HeuteGefunden(const Strichliste &liste)
{
    std::vector<double> p;
    for (const Satz &satz : Saetze()) {
        std::int64_t h = 0;
        for (int z = 0; z < Taschen; ++z)
            h += satz.Trifft(z) ? static_cast<std::int64_t>(liste.Treffer[static_cast<std::size_t>(z)]) : 0;
        p.push_back(statistik::PWert(static_cast<std::int64_t>(liste.Coups),
                                     Chancen[static_cast<std::size_t>(satz.Chance)].Felder, h));
    }
    const auto holm = Holm(p);
    return *std::min_element(holm.begin(), holm.end()) < Niveau;
}

// Power: per session the first spin at which the verdict or the family
// value is below 5 % (0: not within `hoechstens`), and whether one look
// with today's Holm finds the wheel at each of the fixed counts.
void Trennschaerfe(const char *name, const Rad &rad, int sitzungen, int hoechstens, const std::vector<int> &blicke,
                   unsigned saat, std::int64_t berechnet)
{
    struct Sitzung {
        int Gefunden = 0;
        std::vector<int> Heute;
    };
    const auto ergebnis = Parallel(sitzungen, [&](int s) {
        std::mt19937_64 zufall(saat * 1000003ULL + static_cast<unsigned>(s));
        Strichliste liste;
        Sitzung e;
        std::size_t blick = 0;
        // Until found and past the last look.
        for (int i = 1; i <= hoechstens && (!e.Gefunden || blick < blicke.size()); ++i) {
            liste.Coup(rad.Dreh(zufall));
            if (!e.Gefunden && (liste.Beweis.KesselPWert() < Niveau || liste.Beweis.SatzPWertHolm() < Niveau))
                e.Gefunden = i;
            if (blick < blicke.size() && i == blicke[blick]) {
                e.Heute.push_back(HeuteGefunden(liste));
                ++blick;
            }
        }
        return e;
    });
    std::printf("  {\"wheel\": \"%s\", \"sessions\": %d, \"max_spins\": %d, \"computed_bound\": %lld,\n   \"found_at\": [",
                name, sitzungen, hoechstens, static_cast<long long>(berechnet));
    for (std::size_t i = 0; i < ergebnis.size(); ++i)
        std::printf("%s%d", i ? "," : "", ergebnis[i].Gefunden);
    std::printf("],\n   \"one_look\": [");
    for (std::size_t b = 0; b < blicke.size(); ++b) {
        int gefunden = 0;
        for (const auto &e : ergebnis)
            gefunden += e.Heute[b];
        std::printf("%s{\"spins\": %d, \"found\": %d}", b ? ", " : "", blicke[b], gefunden);
    }
    std::printf("]}");
}

} // namespace

int main(int argc, char **argv)
{
    // 1 gives the figures of the notes; smaller scales a quicker look.
    const double mass = argc > 1 ? std::atof(argv[1]) : 1.0;
    const auto anzahl = [&](int n) { return std::max(50, static_cast<int>(n * mass)); };
    const std::string teil = argc > 2 ? argv[2] : "";

    std::printf("{\"validity\": [\n");
    if (teil != "power") {
        Gueltigkeit(anzahl(10000), 1000, 1);
        std::printf(",\n");
        Gueltigkeit(anzahl(10000), 10000, 2);
    }
    std::printf("\n],\n\"power\": [\n");
    if (teil == "validity") {
        std::printf("]}\n");
        return 0;
    }
    const std::vector<int> blicke{4000, 6000, 8000, 9000, 10000, 12000, 14000, 16000, 18000, 20000};
    Trennschaerfe("pocket 17 x1.3", Rad(EineZahl(17, 1.3)), anzahl(2000), 30000, blicke, 3,
                  CoupsNoetig(6, 1.3).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("sector 5-9 x1.15", Rad(Bogen({5, 24, 16, 33, 1, 20, 14, 31, 9}, 1.15)), anzahl(2000), 30000,
                  blicke, 4, CoupsNoetigSektor(9, 1.15).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("fair", Rad(Fair()), anzahl(2000), blicke.back(), blicke, 5, -1);
    std::printf("\n]}\n");
}
