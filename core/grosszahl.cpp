// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Kept rather than printf("%.17Le"): core/ziffern.cpp says why, with the
// measured figures.
#include "core/grosszahl.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/einschluss.h"

namespace kessomat {
namespace {

// An unsigned whole number in 64-bit limbs, least significant first, with
// no zero limb at the top.
using Grosszahl = std::vector<std::uint64_t>;

// Decides exactly how a * 5^j * 2^p compares with b, using whole numbers of as many limbs as
// needed. The power of five is built by repeated squaring, multiplied by a, and one side is
// shifted so that no division or rounding occurs. Each helper trims zero limbs from its result,
// because the final comparison takes the longer number as the larger.
void Kuerze(Grosszahl &x)
{
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

// Each cross product a[i] * a[j], i < j, once; then doubled; then the
// squares of the limbs added. About half the work of a full product.
Grosszahl Quadrat(const Grosszahl &a)
{
    const std::size_t n = a.size();
    Grosszahl quadrat(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t uebertrag = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            // Cannot overflow: (2^64-1)^2 plus two addends of at most 2^64-1 is exactly 2^128-1.
            const U128 teil = U128{a[i]} * a[j] + quadrat[i + j] + uebertrag;
            quadrat[i + j] = static_cast<std::uint64_t>(teil);
            uebertrag = static_cast<std::uint64_t>(teil >> 64);
        }
        // Earlier rows reach only up to index i + n - 1, so this limb is still zero and can be
        // assigned rather than added to.
        quadrat[i + n] = uebertrag;
    }
    std::uint64_t oberstesBit = 0;
    for (auto &limb : quadrat) {
        // No bit is lost at the top: the doubled cross products never exceed the full square,
        // which fits in 2n limbs.
        const std::uint64_t verdoppelt = (limb << 1) | oberstesBit;
        oberstesBit = limb >> 63;
        limb = verdoppelt;
    }
    std::uint64_t uebertrag = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const U128 limbQuadrat = U128{a[i]} * a[i];
        const U128 tief = U128{quadrat[2 * i]} + static_cast<std::uint64_t>(limbQuadrat) + uebertrag;
        const U128 hoch = U128{quadrat[2 * i + 1]} + static_cast<std::uint64_t>(limbQuadrat >> 64) + (tief >> 64);
        quadrat[2 * i] = static_cast<std::uint64_t>(tief);
        quadrat[2 * i + 1] = static_cast<std::uint64_t>(hoch);
        uebertrag = static_cast<std::uint64_t>(hoch >> 64);
    }
    Kuerze(quadrat);
    return quadrat;
}

void MalKlein(Grosszahl &a, std::uint64_t faktor)
{
    std::uint64_t uebertrag = 0;
    for (auto &limb : a) {
        const U128 teil = U128{limb} * faktor + uebertrag;
        limb = static_cast<std::uint64_t>(teil);
        uebertrag = static_cast<std::uint64_t>(teil >> 64);
    }
    a.push_back(uebertrag);
    Kuerze(a);
}

Grosszahl FuenfHoch(int j)
{
    Grosszahl potenz{1};
    // Reads j from its highest bit down. For j = 5 (binary 101) the value runs 1, 5, 25, 625,
    // 3125; for j = 0 the loop is skipped and 1 remains.
    for (int bit = static_cast<int>(std::bit_width(static_cast<unsigned>(j))) - 1; bit >= 0; --bit) {
        potenz = Quadrat(potenz);
        if ((j >> bit) & 1)
            MalKlein(potenz, 5);
    }
    return potenz;
}

Grosszahl Geschoben(const Grosszahl &x, int bits)
{
    Grosszahl ergebnis(static_cast<std::size_t>(bits / 64), 0);
    const int teil = bits % 64;
    std::uint64_t uebertrag = 0;
    for (const std::uint64_t limb : x) {
        ergebnis.push_back(teil ? (limb << teil) | uebertrag : limb);
        // A shift by 64 is undefined, so whole-limb shifts take the zero branch.
        uebertrag = teil ? limb >> (64 - teil) : 0;
    }
    ergebnis.push_back(uebertrag);
    Kuerze(ergebnis);
    return ergebnis;
}

int Vergleiche(const Grosszahl &a, const Grosszahl &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const auto [ea, eb] = std::mismatch(a.rbegin(), a.rend(), b.rbegin());
    if (ea == a.rend())
        return 0;
    return *ea < *eb ? -1 : 1;
}

} // namespace

int VergleicheGenau(std::uint64_t a, int j, int p, std::uint64_t b)
{
    Grosszahl links = FuenfHoch(j);
    MalKlein(links, a);
    Grosszahl rechts{b};
    Kuerze(rechts);
    // A negative p moves to the other side as a factor of b: for a = 3, j = 1, p = -1, b = 7 this
    // compares 15 with 14 and yields 1.
    if (p >= 0)
        links = Geschoben(links, p);
    else
        rechts = Geschoben(rechts, -p);
    return Vergleiche(links, rechts);
}

} // namespace kessomat
