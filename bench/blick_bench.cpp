// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What a player sees who watches `p-Wert (Holm)`, the one-look value, after
// every spin of a fair wheel: in how many evenings some row is ever below
// 5 %, by simulation with a fixed seed. Holm's least adjusted value is 159
// times the least p-value, so a row is below 5 % exactly when a bet's exact
// p-value is below 0.05 / 159; since that p-value falls as the hits move
// away from the mean on either side, this happens exactly at or beyond two
// limits on the hits, worked out once per chance and count of spins.
// Writes a JSON object with the bets, the limits and the counts; bench/blick_pruefung.py
// checks the limits with scipy, runs its own simulation in numpy and gives
// the intervals.
//
//   kessomat_bench_blick [sessions [spins]] > blick.json

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/chancen.h"
#include "permanenz/saetze.h"
#include "permanenz/statistik.h"
#include "permanenz/urteil.h"

using namespace kessomat;
using namespace kessomat::permanenz;

namespace {

constexpr double AnzahlSaetze = 159;

bool Auffaellig(std::int64_t n, int felder, std::int64_t h)
{
    return statistik::PWert(n, felder, h) * AnzahlSaetze < Niveau;
}

// For n spins and a chance of k pockets: the most hits that are below the
// level (-1: none) and the fewest above the mean that are (n + 1: none).
struct Grenzen {
    std::int64_t Unten, Oben;
};

Grenzen GrenzenFuer(std::int64_t n, int felder)
{
    const std::int64_t mitte = n * felder / Taschen;
    std::int64_t lo = -1, hi = mitte;  // the last h in [0, mitte] that is
    while (lo < hi) {
        const std::int64_t m = hi - (hi - lo) / 2;
        if (Auffaellig(n, felder, m))
            lo = m;
        else
            hi = m - 1;
    }
    Grenzen g{lo, n + 1};
    std::int64_t a = mitte + 1, b = n + 1;  // the first h in [mitte + 1, n] that is
    while (a < b) {
        const std::int64_t m = a + (b - a) / 2;
        if (Auffaellig(n, felder, m))
            b = m;
        else
            a = m + 1;
    }
    g.Oben = a;
    return g;
}

} // namespace

int main(int argc, char **argv)
{
    const int sitzungen = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int spins = argc > 2 ? std::atoi(argv[2]) : 1000;

    std::vector<std::array<Grenzen, AnzahlChancen>> grenzen(static_cast<std::size_t>(spins) + 1);
    for (int n = 1; n <= spins; ++n)
        for (int c = 0; c < AnzahlChancen; ++c)
            grenzen[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)] = GrenzenFuer(n, ChanceFelder[static_cast<std::size_t>(c)]);

    std::array<std::vector<std::size_t>, Taschen> saetzeJeZahl;
    for (std::size_t i = 0; i < Saetze().size(); ++i)
        for (int z = 0; z < Taschen; ++z)
            if (Saetze()[i].Trifft(z))
                saetzeJeZahl[static_cast<std::size_t>(z)].push_back(i);

    std::mt19937_64 zufall(20261217);
    std::uniform_int_distribution<int> rad(0, Taschen - 1);
    int gefunden = 0;
    std::vector<int> wann;  // the first spin at which a session was found
    for (int s = 0; s < sitzungen; ++s) {
        std::vector<std::int64_t> treffer(Saetze().size(), 0);
        int erster = 0;
        for (int n = 1; n <= spins; ++n) {
            const int zahl = rad(zufall);
            for (const std::size_t i : saetzeJeZahl[static_cast<std::size_t>(zahl)])
                ++treffer[i];
            if (erster)
                continue;  // the rest of the session is drawn all the same
            for (std::size_t i = 0; i < treffer.size() && !erster; ++i) {
                const Grenzen &g = grenzen[static_cast<std::size_t>(n)][static_cast<std::size_t>(Saetze()[i].Chance)];
                if (treffer[i] <= g.Unten || treffer[i] >= g.Oben)
                    erster = n;
            }
        }
        gefunden += erster > 0;
        wann.push_back(erster);
    }

    std::printf("{\"sessions\": %d, \"spins\": %d, \"found\": %d, \"first_spin\": [", sitzungen, spins, gefunden);
    for (std::size_t i = 0; i < wann.size(); ++i)
        std::printf("%s%d", i ? "," : "", wann[i]);
    std::printf("],\n \"bets\": [");
    for (std::size_t i = 0; i < Saetze().size(); ++i)
        std::printf("%s%llu", i ? "," : "", static_cast<unsigned long long>(Saetze()[i].Zahlen));
    std::printf("],\n \"limits\": [");
    for (int c = 0; c < AnzahlChancen; ++c) {
        std::printf("%s{\"pockets\": %d, \"per_spin\": [", c ? ",\n  " : "", ChanceFelder[static_cast<std::size_t>(c)]);
        for (int n = 1; n <= spins; ++n) {
            const Grenzen &g = grenzen[static_cast<std::size_t>(n)][static_cast<std::size_t>(c)];
            std::printf("%s[%lld,%lld]", n > 1 ? "," : "", static_cast<long long>(g.Unten),
                        static_cast<long long>(g.Oben));
        }
        std::printf("]}");
    }
    std::printf("]}\n");
}
