// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Kept rather than printf("%.17Le"): core/ziffern.cpp says why, with the
// measured figures.
#include "core/einschluss.h"

#include <bit>

namespace kessomat {
namespace {

constexpr int Block = 27;  // 5^27 is the largest power of five in 64 bits

constexpr std::uint64_t FuenfHoch(int i)
{
    std::uint64_t p = 1;
    for (; i > 0; --i)
        p *= 5;
    return p;
}

// floor(2^190 / 5^27), in [2^127, 2^128): 1/5^27 lies strictly between this
// and the next mantissa, at the exponent -190. Two steps of long division in
// base 2^64.
constexpr U128 KehrwertBlock()
{
    constexpr std::uint64_t teiler = FuenfHoch(Block);
    constexpr U128 dividend = U128{1} << 126;  // 2^190 = 2^126 * 2^64
    return ((dividend / teiler) << 64) | (((dividend % teiler) << 64) / teiler);
}

struct Breit {
    U128 Hoch;
    U128 Tief;
};

Breit MalBreit(U128 a, U128 b)
{
    const U128 a0 = static_cast<std::uint64_t>(a), a1 = a >> 64;
    const U128 b0 = static_cast<std::uint64_t>(b), b1 = b >> 64;
    const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const U128 mitte = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    return {p11 + (p01 >> 64) + (p10 >> 64) + (mitte >> 64), (mitte << 64) | static_cast<std::uint64_t>(p00)};
}

// The product of two bounds cut to 128 bits: rounded down, or up.
Schranke MalGerundet(const Schranke &a, const Schranke &b, bool aufrunden)
{
    Breit p = MalBreit(a.Mantisse, b.Mantisse);  // in [2^254, 2^256)
    Schranke s{p.Hoch, a.Exponent + b.Exponent + 128};
    if (!(p.Hoch >> 127)) {
        s.Mantisse = (p.Hoch << 1) | (p.Tief >> 127);
        p.Tief <<= 1;
        --s.Exponent;
    }
    if (aufrunden && p.Tief != 0 && ++s.Mantisse == 0) {
        s.Mantisse = U128{1} << 127;
        ++s.Exponent;
    }
    return s;
}

// basis^n by squaring and multiplying; each bound keeps its own direction.
Einschluss Hoch(const Einschluss &basis, unsigned n)
{
    Einschluss ergebnis = Punkteinschluss(1, 0);
    for (int bit = static_cast<int>(std::bit_width(n)) - 1; bit >= 0; --bit) {
        ergebnis = Mal(ergebnis, ergebnis);
        if ((n >> bit) & 1u)
            ergebnis = Mal(ergebnis, basis);
    }
    return ergebnis;
}

// The bound times 2^64 as a whole number.
U128 Festkommawert(const Schranke &s, bool aufrunden)
{
    const int schub = -(s.Exponent + 64);
    if (schub < 0)
        return ~U128{0};
    if (schub >= 128)
        return aufrunden ? 1 : 0;
    const bool rest = schub > 0 && (s.Mantisse << (128 - schub)) != 0;
    return (s.Mantisse >> schub) + (aufrunden && rest ? 1 : 0);
}

} // namespace

Einschluss Punkteinschluss(std::uint64_t wert, int exponent)
{
    const int schub = std::countl_zero(wert) + 64;
    const Schranke s{U128{wert} << schub, exponent - schub};
    return {s, s};
}

Einschluss Mal(const Einschluss &a, const Einschluss &b)
{
    return {MalGerundet(a.Unten, b.Unten, false), MalGerundet(a.Oben, b.Oben, true)};
}

Einschluss FuenferPotenz(int j)
{
    if (j >= 0)
        return Mal(Hoch(Punkteinschluss(FuenfHoch(Block), 0), static_cast<unsigned>(j / Block)),
                   Punkteinschluss(FuenfHoch(j % Block), 0));
    // 5^j = (1/5^27)^q * 5^c, with q = ceil(-j / 27) and 0 <= c = 27q + j < 27.
    const int q = (-j + Block - 1) / Block;
    const Einschluss kehrwert{{KehrwertBlock(), -190}, {KehrwertBlock() + 1, -190}};
    return Mal(Hoch(kehrwert, static_cast<unsigned>(q)), Punkteinschluss(FuenfHoch(Block * q + j), 0));
}

Festkomma AlsFestkomma(const Einschluss &x)
{
    return {Festkommawert(x.Unten, false), Festkommawert(x.Oben, true)};
}

} // namespace kessomat
