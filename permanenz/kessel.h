// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The wheel and what its verdict looks at: every bet of the table, every
// sector of neighbouring pockets as they stand on the wheel, and all 37
// pockets together. Each test carries its share of the verdict: a wheel
// that is worn or tilted shows itself in single pockets and in sectors, so
// those get the larger shares.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/chancen.h"
#include "permanenz/saetze.h"

namespace kessomat::permanenz {

// The pockets in the order they stand on the single-zero wheel, clockwise
// from the zero.
inline constexpr std::array<int, Taschen> Kesselfolge{0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13,
                                                      36, 11, 30, 8,  23, 10, 5,  24, 16, 33, 1,  20, 14,
                                                      31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};

// Sectors of 2 to 18 neighbouring pockets, tested upwards: a longer one
// is the complement of a shorter one, and its excess that one's shortage.
// A shortage of 2 to 18 neighbours has no test of its own.
inline constexpr int KuerzesterSektor = 2;
inline constexpr int LaengsterSektor = 18;

enum class Testart {
    AlleZahlen,  // the 37 pockets together: does any of them fall too often or too seldom
    Satz,        // one bet: does it hit at its fair rate, either way
    Sektor,      // neighbouring pockets: do they hit more often than fair
    Wurfweiten,  // the 37 throw lengths together (permanenz/wurf.h)
    Wurf,        // one throw length or an arc of neighbouring ones: more often than fair
};

// What a test counts: the pockets that fell, or the throw lengths between
// one pocket and the next, one way round or alternating (permanenz/wurf.h).
enum class Strom { Zahlen, Einweg, Wechsel };
inline constexpr int Stroeme = 3;

struct Test {
    Testart Art = Testart::Satz;
    std::string Name;
    std::uint64_t Zahlen = 0;     // bit z: the test counts pocket z as a hit
    int Felder = 0;               // pockets it covers
    int Anfang = 0;               // a sector: the index in Kesselfolge it starts at
    const permanenz::Satz *Satz = nullptr;  // a bet: the bet
    double Gewicht = 0;           // its share of the verdict; all add up to 1
    permanenz::Strom Strom = permanenz::Strom::Zahlen;  // a throw test: Zahlen are throw lengths
};

// The 2 123 tests: all pockets together, the 159 bets in the order of
// Saetze(), then the 629 sectors by length and by their first pocket's place
// on the wheel; then the throw tests of permanenz/wurf.h, 667 one way round
// and 667 alternating.
const std::vector<Test> &KesselTests();

// The index in KesselTests() of the first bet; bet i of Saetze() is test
// ErsterSatztest + i.
inline constexpr std::size_t ErsterSatztest = 1;

// A test's name as the verdict says it: a sector's with the number of its
// pockets, "Sektor 2-13 (7 Zahlen)".
std::string Bezeichnung(const Test &test);

// A sector's pockets in the order of the wheel, separated by one space;
// all pockets together "0-36"; a bet's as ZahlenText gives them.
std::string ZahlenImKessel(const Test &test);

} // namespace kessomat::permanenz
