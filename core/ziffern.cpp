// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Why these digits are not glibc's printf("%.17Le"), with this file,
// core/einschluss.cpp and core/grosszahl.cpp deleted: printf is correctly
// rounded as well, and gave the very digits MPFR gives on the values the
// core tests check (every exponent, next to every power of ten, the close
// calls), on 8 360 exact ties and 400 000 random values, 589 088 in all,
// and in 6.3 million runs of the FormatWert fuzz target. But it is slower
// wherever it was measured (kessomat_bench_rechnung, processor time,
// medians of five, 2026-12-15; printf in FormatWert's place):
//   an everyday value         0.10-0.14 µs here, 0.41 µs through printf
//                             (printf's digits alone, PrintfZiffern: 0.32 µs)
//   1e1000                    0.26-0.39 µs here, 2.2 µs
//   1.1e4932                  0.68-0.98 µs here, 12-15 µs
//   the close call near the
//   largest value             6-10 µs here, 12-14 µs
// The page has no such printf: WebAssembly's long double is a software
// quad, and emscripten's printf makes a double of it first (wrong digits
// for 14 328 of the 82 055 values m * 2^e above with -200 < e < 0, and 0
// below the range of a double) unless linked with -sPRINTF_LONG_DOUBLE;
// then it is right on all 589 088 values, but 2 to 3 times slower for an
// everyday value (2.9-3.8 µs against 1.2-1.4 µs in node, -Os) and takes
// 0.55-0.7 ms for 1.1e4932 (against 2 µs). Nor can a host whose long double
// is a double or a double-double, where the software extended type is
// built, hold m * 2^e exactly for printf to read.
#include "core/ziffern.h"

#include <bit>

#include "core/einschluss.h"
#include "core/grosszahl.h"

// The digits come from y = m * 2^e / 10^k, scaled so that 10^17 <= y < 10^18:
// its nearest whole number is the answer. Bounds of 128 bits on the power of
// five in 10^k give y to within about 2^-58, which decides the rounding unless
// a half lies between the bounds; only then is the exact comparison needed,
// once, with the power of five as a big integer.

namespace kessomat {
namespace {

constexpr std::uint64_t ZehnHoch17 = 100000000000000000u;
constexpr U128 Untergrenze = U128{ZehnHoch17} << 64;  // 10^17 in fixed point
constexpr U128 Obergrenze = Untergrenze * 10;

// k for 10^17 <= y < 10^18, from 2^(b-1) <= m * 2^e < 2^b; off by at most one.
int Schaetzung(std::uint64_t m, int e)
{
    const long long b = static_cast<long long>(std::bit_width(m)) + e;
    constexpr long long log10Von2 = 1292913987;  // log10(2) * 2^32, rounded up
    return static_cast<int>(((b - 1) * log10Von2) >> 32) - (SignifikanteStellen - 1);
}

// The sign of m * 2^e - (h + 1/2) * 10^k: both sides doubled and multiplied
// into whole numbers.
int VergleicheMitHalbem(std::uint64_t m, int e, int k, std::uint64_t h)
{
    const std::uint64_t ungerade = 2 * h + 1;
    if (k >= 0)  // (2h + 1) * 5^k * 2^(k - e - 1) against m
        return -VergleicheGenau(ungerade, k, k - e - 1, m);
    return VergleicheGenau(m, -k, e + 1 - k, ungerade);  // m * 5^-k * 2^(e + 1 - k) against 2h + 1
}

// The nearest whole number to y, ties to even, y in [10^17, 10^18) and
// enclosed in y.
Dezimalwert Gerundet(const Festkomma &y, std::uint64_t m, int e, int k)
{
    constexpr U128 halb = U128{1} << 63;
    const auto naechste = [](U128 f) { return static_cast<std::uint64_t>((f + halb) >> 64); };
    std::uint64_t ziffern = naechste(y.Unten);
    const bool untenAufHalbem = static_cast<std::uint64_t>(y.Unten + halb) == 0;
    if (naechste(y.Oben) != ziffern || untenAufHalbem) {
        // h + 1/2 lies between the bounds, or is y itself when they meet.
        const std::uint64_t h = naechste(y.Oben) - 1;
        const int seite = y.Unten == y.Oben ? 0 : VergleicheMitHalbem(m, e, k, h);
        ziffern = seite > 0 || (seite == 0 && h % 2 == 1) ? h + 1 : h;
    }
    if (ziffern == 10 * ZehnHoch17)
        return {ZehnHoch17, k + 1};
    return {ziffern, k};
}

} // namespace

Dezimalwert SignifikanteZiffern(std::uint64_t mantisse, int exponent)
{
    int k = Schaetzung(mantisse, exponent);
    for (;;) {
        // m * 2^e / 10^k = m * 2^(e - k) * 5^-k
        const Festkomma y = AlsFestkomma(Mal(Punkteinschluss(mantisse, exponent - k), FuenferPotenz(-k)));
        if (y.Oben < Untergrenze)
            --k;
        else if (y.Unten >= Obergrenze)
            ++k;
        // A hair's breadth from a power of ten, on whichever side: 18 digits
        // round to that power.
        else if (y.Unten < Untergrenze)
            return {ZehnHoch17, k};
        else if (y.Oben >= Obergrenze)
            return {ZehnHoch17, k + 1};
        else
            return Gerundet(y, mantisse, exponent, k);
    }
}

} // namespace kessomat
