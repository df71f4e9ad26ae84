// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The probabilities the columns show, each printed with every digit right:
// the double from Boost.Math with its error bound where that decides the
// digits asked for (nearly always, at a few decimals), above a million coups
// next the same in long double, otherwise exact integer arithmetic
// (permanenz/verteilung.h) with ever more bits until the bounds decide them. Holm's adjustment is bounded the same way: it never
// falls when a p-value grows, so the adjustment of the lower bounds and that
// of the upper bounds hold it.
//
// A value keeps what has been worked out for it, shared with its copies;
// it is not meant to be used from two threads at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kessomat::statistik {

// What a probability is of, for n coups on a chance of k pockets.
struct Ereignis {
    enum class Art {
        Bereich,  // von <= X <= bis
        PWert,    // the two-sided p-value of von hits (statistik.h)
    };
    Art Was = Art::Bereich;
    std::int64_t Coups = 0;
    int Felder = 1;
    std::int64_t Von = 0, Bis = 0;

    static Ereignis Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis);
    static Ereignis KeinTreffer(std::int64_t n, int felder);
    static Ereignis PWert(std::int64_t n, int felder, std::int64_t h);
};

class Wahrscheinlichkeit {
public:
    explicit Wahrscheinlichkeit(const Ereignis &ereignis);
    // 0, what a row holds until it is worked out; and 1.
    Wahrscheinlichkeit();
    static Wahrscheinlichkeit Sicher();

    // The p-values of many bets, and Holm's adjustment over all of them:
    // Angepasst[i] belongs to Roh[i].
    struct MitHolm {
        std::vector<Wahrscheinlichkeit> Roh, Angepasst;
    };
    static MitHolm Holm(const std::vector<Ereignis> &pWerte);

    // The value as a double, within its error bound: for ordering.
    double Wert() const;

    // In percent with 0 to GroessteDezimalen decimals, rounded from the
    // exact value, with the given decimal separator.
    std::string Prozent(int dezimalen, std::string_view trenner) const;

private:
    // The values worked out together, and what is known of each.
    struct Familie;
    Wahrscheinlichkeit(std::shared_ptr<Familie> familie, std::size_t index, bool angepasst);

    std::shared_ptr<Familie> familie_;
    std::size_t index_ = 0;
    bool angepasst_ = false;
};

} // namespace kessomat::statistik
