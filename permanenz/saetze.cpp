// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/saetze.h"

#include <initializer_list>

#include "core/chancen.h"

namespace kessomat::permanenz {
namespace {

// The layout: 1 to 36 in twelve rows of three (1 2 3, 4 5 6, ...), the zero
// above the first row.
constexpr int Reihen = 12;

// Bit z stands for the number z, so {0, 1, 2} gives 7. The one is widened to 64 bits before the
// shift because numbers up to 36 would not fit in 32.
std::uint64_t Menge(std::initializer_list<int> zahlen)
{
    std::uint64_t menge = 0;
    for (const int z : zahlen)
        menge |= std::uint64_t{1} << z;
    return menge;
}

// Tests 1 to 36 only, so the zero is in no set built here: without that, Pair (0 % 2 == 0) and
// Noir (not in rot) would both take it in.
template <class Bedingung>
std::uint64_t Wo(Bedingung bedingung)
{
    std::uint64_t menge = 0;
    for (int z = 1; z <= 36; ++z) {
        if (bedingung(z))
            menge |= std::uint64_t{1} << z;
    }
    return menge;
}

std::string Paar(int von, int bis) { return std::to_string(von) + "-" + std::to_string(bis); }

std::vector<Satz> AlleSaetze()
{
    const std::uint64_t rot = Menge({1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36});
    std::vector<Satz> s{
        {0, "Rouge", rot},
        {0, "Noir", Wo([&](int z) { return !((rot >> z) & 1u); })},
        {0, "Pair", Wo([](int z) { return z % 2 == 0; })},
        {0, "Impair", Wo([](int z) { return z % 2 == 1; })},
        {0, "Manque", Wo([](int z) { return z <= 18; })},
        {0, "Passe", Wo([](int z) { return z >= 19; })},
    };
    // The minus one puts the edges right: 12 gives 11 / 12 = 0, the first dozen, and 13 gives 1,
    // the second.
    for (int d = 0; d < 3; ++d)
        s.push_back({1, std::to_string(d + 1) + ". Dutzend", Wo([d](int z) { return (z - 1) / 12 == d; })});
    for (int k = 0; k < 3; ++k)
        s.push_back({1, std::to_string(k + 1) + ". Kolonne", Wo([k](int z) { return (z - 1) % 3 == k; })});
    // Each bet spans two rows, so the loop stops a row early; the last has a = 31 and covers
    // 31-36.
    for (int r = 0; r + 1 < Reihen; ++r) {
        const int a = 3 * r + 1;
        s.push_back({2, "Transversale simple " + Paar(a, a + 5), Wo([a](int z) { return z >= a && z <= a + 5; })});
    }
    for (int r = 0; r + 1 < Reihen; ++r) {
        // k is the square's left column and stops at 1, since a square begun in the third column
        // would run into the next row. With r = 0 and k = 1, a is 2: the numbers 2, 3, 5, 6, named
        // by lowest and highest as "2-6".
        for (int k = 0; k < 2; ++k) {
            const int a = 3 * r + 1 + k;
            s.push_back({3, "Carr\u00e9 " + Paar(a, a + 4), Menge({a, a + 1, a + 3, a + 4})});
        }
    }
    s.push_back({4, "Transversale pleine 0-1-2", Menge({0, 1, 2})});
    s.push_back({4, "Transversale pleine 0-2-3", Menge({0, 2, 3})});
    for (int r = 0; r < Reihen; ++r) {
        const int a = 3 * r + 1;
        s.push_back({4, "Transversale pleine " + Paar(a, a + 2), Menge({a, a + 1, a + 2})});
    }
    for (const int z : {1, 2, 3})
        s.push_back({5, "Cheval " + Paar(0, z), Menge({0, z})});
    // Each number with its neighbour to the right and below, in order.
    for (int z = 1; z <= 36; ++z) {
        // 3 and 4 follow each other but lie in different rows, so a multiple of three has no
        // right-hand neighbour.
        if (z % 3 != 0)
            s.push_back({5, "Cheval " + Paar(z, z + 1), Menge({z, z + 1})});
        if (z + 3 <= 36)
            s.push_back({5, "Cheval " + Paar(z, z + 3), Menge({z, z + 3})});
    }
    for (int z = 0; z <= 36; ++z)
        s.push_back({6, "Zahl " + std::to_string(z), Menge({z})});
    // The three series share no number and together cover all 37 (17 + 12 + 8), so a change to one
    // set must be balanced in another.
    s.push_back({7, "Gro\u00dfe Serie", Menge({0, 2, 3, 4, 7, 12, 15, 18, 19, 21, 22, 25, 26, 28, 29, 32, 35})});
    s.push_back({8, "Kleine Serie", Menge({5, 8, 10, 11, 13, 16, 23, 24, 27, 30, 33, 36})});
    s.push_back({9, "Orphelins", Menge({1, 6, 9, 14, 17, 20, 31, 34})});
    return s;
}

} // namespace

const std::vector<Satz> &Saetze()
{
    // Built once, at the first call; later calls return the same vector, so pointers to its
    // elements stay valid between calls.
    static const std::vector<Satz> saetze = AlleSaetze();
    return saetze;
}

std::string ZahlenText(std::uint64_t zahlen)
{
    std::string text;
    // Going up from bit 0 gives the ascending order; an empty set gives an empty text.
    for (int z = 0; z < Taschen; ++z) {
        if ((zahlen >> z) & 1u) {
            if (!text.empty())
                text += ' ';
            text += std::to_string(z);
        }
    }
    return text;
}

} // namespace kessomat::permanenz
