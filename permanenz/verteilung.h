// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The binomial distribution of the hits of n coups on a chance of k of the 37
// pockets, in integer arithmetic, for probabilities that must be known to
// more digits than a double holds. Every probability of the columns is a
// fraction with denominator 37^n, far too large to write out for a long
// permanence; but the terms P(X = j) relative to the most likely one, m,
// follow from each other by ratios of small integers,
//
//   t_m = 1,  t_(j-1) = t_j * j (37 - k) / ((n - j + 1) k),
//   t_(j+1) = t_j * (n - j) k / ((j + 1) (37 - k)),
//
// and a probability is a sum of terms over the sum of them all. The terms
// are kept as integers in units of 2^-F of t_m, each rounded down: walking
// away from m every ratio is at most 1, so the s-th term from m is low by
// less than s units. Where the terms fall below one unit the walk stops, and
// a geometric series bounds what is left. So every sum, and every quotient
// of sums, comes with bounds that hold, and a larger F narrows them as far
// as wanted.

#include <cstdint>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace kessomat::statistik {

using Ganzzahl = boost::multiprecision::cpp_int;

// 2^bits.
Ganzzahl Zweihoch(int bits);

// Whether P(X = x) <= P(X = h) (1 + 1e-7) for n coups on k pockets, in
// exact integer arithmetic; its cost grows with the square of |x - h|.
bool HoechstensSoWahrscheinlich(std::int64_t n, int felder, std::int64_t x, std::int64_t h);

// Lower and upper bound of a sum of terms, in units of 2^-F of t_m.
struct Summe {
    Ganzzahl Unten, Oben;
};

// Lower and upper bound of a probability, in units of 2^-Bits.
struct Festschranken {
    Ganzzahl Unten, Oben;
    int Bits = 0;
};

class Verteilung {
public:
    // n coups, k pockets, F bits below the unit.
    Verteilung(std::int64_t n, int felder, int bits);

    std::int64_t Coups() const { return n_; }
    int Felder() const { return k_; }
    int Bits() const { return bits_; }

    // P(von <= X <= bis).
    Festschranken Bereich(std::int64_t von, std::int64_t bis) const;

    // The two-sided p-value of h hits: P(X <= h) and the outcomes above the
    // mean at most as likely as h (within the factor 1 + 1e-7) when h lies
    // below the mean; mirrored above it; 1 for exactly the mean. An outcome
    // whose term equals the limit exactly stays open at any precision: from
    // 1024 bits on one close to h is decided in integers, and from 8192 bits
    // on any still open is counted, as the definition counts it.
    Festschranken PWert(std::int64_t h) const;

private:
    // One side of the mode: the terms at steps s = 1, 2, ... away from it.
    struct Arm {
        bool Abwaerts = false;   // towards 0 hits
        std::int64_t Laenge = 0;  // steps walked
        bool Vollstaendig = false;  // reached 0 or n hits; otherwise Rest bounds the rest
        Ganzzahl Rest;
        // Every Abstand-th step: its term and the sum of the terms up to it.
        std::vector<Ganzzahl> Terme, Summen;
    };
    struct Stelle {
        Ganzzahl Term, Summe;  // the term at a step and the sum of the terms up to it
    };
    static constexpr std::int64_t Abstand = 64;

    void Gehe(Arm &arm) const;
    // The ratio of the term at step s to the one before: Zaehler / Nenner.
    std::uint64_t Zaehler(const Arm &arm, std::int64_t s) const;
    std::uint64_t Nenner(const Arm &arm, std::int64_t s) const;
    Stelle An(const Arm &arm, std::int64_t s) const;
    // Bounds of the terms at steps von to bis (bis may lie beyond the walk).
    Summe Schritte(const Arm &arm, std::int64_t von, std::int64_t bis) const;
    // Bounds of the term and of the sum over hits von to bis.
    Summe Term(std::int64_t j) const;
    Summe Spanne(std::int64_t von, std::int64_t bis) const;
    // The outcomes beyond the mean that belong to the p-value of h: from
    // Sicher on for certain, from Vielleicht on perhaps (counted in steps
    // away from the mean).
    struct Grenze {
        std::int64_t Vielleicht, Sicher;
    };
    Grenze Jenseits(const Summe &schwelle, bool aufwaerts) const;
    // The first step from von to bis on the arm whose term's bounds meet the
    // condition, found among the stored terms first; bis + 1 for none.
    template <class Bedingung>
    std::int64_t Erste(const Arm &arm, std::int64_t von, std::int64_t bis, Bedingung bedingung) const;
    Festschranken Quotient(const Summe &menge, const Summe &rest) const;

    std::int64_t n_;
    int k_;
    int bits_;
    std::int64_t m_;  // the most likely number of hits
    Arm unten_, oben_;
};

} // namespace kessomat::statistik
