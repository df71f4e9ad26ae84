// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The values that hold at any look (permanenz/jederzeit.h), printed with
// every digit right, as the exact p-values are (permanenz/wahrscheinlichkeit.h):
// a p-value is 1 / max_t E_t, and its double lies within the relative
// LogFehler(n) of it. Where those bounds decide the digits asked for
// (nearly always at a few decimals) they are printed from the double.
// Otherwise E is worked out afresh in 60 decimal digits at each spin where
// the true maximum may lie (Beweislage::Hoechststellen), and the largest
// gives p within a relative 1e-45. Holm's adjustment, plain or weighted by
// the tests' shares as the program holds them in double, never falls when a
// p-value grows, so the adjustment of the lower bounds and that of the upper
// bounds hold it, each product rounded outward. A value that even the 60
// digits leave on a rounding boundary (none has been seen; it would have to
// lie within 1e-45 of one) prints as the rounding of its 60-digit value.
//
// A value keeps what has been worked out for it, shared with its family; it
// is not meant to be used from two threads at once.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "permanenz/darstellung.h"
#include "permanenz/jederzeit.h"

namespace kessomat::permanenz {

class Jederzeitfamilie;

class Jederzeitwert {
public:
    // 1, exactly.
    Jederzeitwert() = default;
    Jederzeitwert(std::shared_ptr<Jederzeitfamilie> familie, std::size_t index, bool angepasst);

    // In percent with 0 to 15 decimals, rounded from the exact value.
    std::string Prozent(int dezimalen, std::string_view trenner) const;

private:
    std::shared_ptr<Jederzeitfamilie> familie_;
    std::size_t index_ = 0;
    bool angepasst_ = false;
};

// The p-values at any look of some tests of KesselTests() (their indices),
// and Holm's adjustment over them: with `gewichtet` the verdict's weighted
// Holm by the tests' shares, otherwise Holm's. Kleinster is the least
// adjusted value, the verdict's own.
struct JederzeitMitHolm {
    std::vector<Jederzeitwert> Roh, Angepasst;
    Jederzeitwert Kleinster;
};
JederzeitMitHolm Jederzeitwerte(const Beweislage &beweis, const std::vector<std::size_t> &tests, bool gewichtet);

// The value in percent as the presentation asks, every digit right.
std::string Prozent(const Jederzeitwert &wert, const Darstellung &darstellung);

} // namespace kessomat::permanenz
