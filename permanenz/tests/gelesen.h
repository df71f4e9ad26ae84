// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A permanence read from text into a tally and its spins, for the tests.

#include <string>

#include "permanenz/leser.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenz::test {

struct Gelesen {
    Strichliste liste;
    Verlauf verlauf;
};

inline Gelesen Lies(const std::string &permanenz)
{
    Gelesen g;
    Permanenzleser leser("x", g.liste, &g.verlauf);
    leser.Lies(permanenz);
    if (!permanenz.empty())  // an empty permanence is refused, but here it is the start
        leser.Ende();
    return g;
}

} // namespace kessomat::permanenz::test
