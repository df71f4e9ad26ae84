// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// One full calculation as the table rows make it: E, sigma, both bands with
// their bounds, seven texts.
#include "core/delta.h"

#include "core/format.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>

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

// Values far from what the calculator forms: the longest texts, and the
// magnitudes whose decimal digits are the most work to find.
void FormatWertGrenzfall(benchmark::State &state, long double x)
{
    for (auto _ : state) {
        auto text = kessomat::FormatWert(x, ",");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(FormatWertGrenzfall, 1e1000, 1e1000L);
BENCHMARK_CAPTURE(FormatWertGrenzfall, 1_1e4932, 1.1e4932L);
BENCHMARK_CAPTURE(FormatWertGrenzfall, groesster, -std::numeric_limits<long double>::max());
// 2^-65.5 from a rounding half at the largest decimal exponent: the 18
// digits need the exact comparison with 5^4914.
BENCHMARK_CAPTURE(FormatWertGrenzfall, knapp_am_groessten, 0xa3ff7f1507e2a440p16320L);
BENCHMARK_CAPTURE(FormatWertGrenzfall, 1e_4000, 1e-4000L);
BENCHMARK_CAPTURE(FormatWertGrenzfall, groesster_subnormaler, 0x0.fffffffffffffffep-16382L);

// glibc's correctly rounded 18 digits of the same values, the library
// core/ziffern.cpp is measured against: only the digits, no text around them.
void PrintfZiffern(benchmark::State &state, long double x, long double schritt)
{
    char text[32];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%.17Le", x);
        benchmark::DoNotOptimize(text);
        x += schritt;
    }
}
BENCHMARK_CAPTURE(PrintfZiffern, alltag, 48.648648648L, 1.37L);
BENCHMARK_CAPTURE(PrintfZiffern, 1e1000, 1e1000L, 0.0L);
BENCHMARK_CAPTURE(PrintfZiffern, 1_1e4932, 1.1e4932L, 0.0L);
BENCHMARK_CAPTURE(PrintfZiffern, knapp_am_groessten, 0xa3ff7f1507e2a440p16320L, 0.0L);

} // namespace
