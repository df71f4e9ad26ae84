// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// One full calculation as the table rows make it: E, sigma, both bands with
// their bounds, seven texts.
#include "core/delta.h"

#include <benchmark/benchmark.h>

namespace {

void VolleBerechnung(benchmark::State &state)
{
    const int chance = static_cast<int>(state.range(0));
    std::int32_t n = 37;
    for (auto _ : state) {
        auto ergebnis = kessomat::Berechne(chance, n, ",");
        benchmark::DoNotOptimize(ergebnis);
        n = n * 1103515245 % 99999999 + 1;  // vary the count, stay in range
        if (n < 0)
            n = -n;
    }
}
BENCHMARK(VolleBerechnung)->DenseRange(0, 9, 3);

void FormatWertAllein(benchmark::State &state)
{
    long double x = 48.648648648L;
    for (auto _ : state) {
        auto text = kessomat::FormatWert(x, ",");
        benchmark::DoNotOptimize(text);
        x += 1.37L;
    }
}
BENCHMARK(FormatWertAllein);

} // namespace
