// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What the digits of the probability columns cost: a permanence's 159
// p-values and their Holm adjustments as texts, at the default 2 decimals
// (where the double decides nearly every digit) and at 15 (where integer
// arithmetic works them out), and the integer arithmetic alone for one
// chance. Every iteration takes one coup more, so that no distribution is
// reused from the one before: the cost of a fresh permanence each time.

#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "core/chancen.h"
#include "permanenz/saetze.h"
#include "permanenz/verteilung.h"
#include "permanenz/wahrscheinlichkeit.h"

namespace {

using namespace kessomat;
using statistik::Ereignis;
using statistik::Wahrscheinlichkeit;

// The bets' p-values for a permanence of n spins with a fixed draw of hits
// (the expected share of each number, scattered by a few deltas).
std::vector<Ereignis> PWerte(std::int64_t n)
{
    std::mt19937_64 zufall(37);
    std::normal_distribution<double> streuung(0, 1);
    std::array<std::int64_t, Taschen> treffer{};
    std::int64_t summe = 0;
    for (auto &t : treffer) {
        const double erwartung = static_cast<double>(n) / Taschen;
        t = std::max<std::int64_t>(0, std::llround(erwartung + streuung(zufall) * std::sqrt(erwartung)));
        summe += t;
    }
    treffer[0] += n - summe;
    if (treffer[0] < 0)
        treffer[0] = 0;
    std::vector<Ereignis> ereignisse;
    for (const permanenz::Satz &satz : permanenz::Saetze()) {
        std::int64_t h = 0;
        for (int z = 0; z < Taschen; ++z)
            h += satz.Trifft(z) ? treffer[static_cast<std::size_t>(z)] : 0;
        ereignisse.push_back(Ereignis::PWert(n, ChanceFelder[static_cast<std::size_t>(satz.Chance)], std::min(h, n)));
    }
    return ereignisse;
}

// All 318 texts of a permanence of state.range(0) spins with state.range(1)
// decimals.
void Permanenz(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    const int dezimalen = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const auto werte = Wahrscheinlichkeit::Holm(PWerte(n++));
        for (std::size_t i = 0; i < werte.Roh.size(); ++i) {
            benchmark::DoNotOptimize(werte.Roh[i].Prozent(dezimalen, ","));
            benchmark::DoNotOptimize(werte.Angepasst[i].Prozent(dezimalen, ","));
        }
    }
}
BENCHMARK(Permanenz)
    ->ArgsProduct({{1'000, 100'000, 1'000'000, 2'147'483'000}, {2, 15}})
    ->Unit(benchmark::kMillisecond);

// One p-value in integer arithmetic at 128 bits, the precision 15 decimals
// begin with: the walk over the distribution of a simple chance and the
// search of the p-value's outcomes in it.
void Verteilung(benchmark::State &state)
{
    std::int64_t n = state.range(0);
    for (auto _ : state) {
        const statistik::Verteilung v(n, 18, 128);
        benchmark::DoNotOptimize(v.PWert(n * 18 / Taschen - 3));
        ++n;
    }
}
BENCHMARK(Verteilung)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Arg(2'147'483'000)->Unit(benchmark::kMillisecond);

} // namespace
