// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// How many spins a bias needs: the chance that the wheel's verdict
// (permanenz/urteil.h) finds a bet of a chance that hits r times its fair
// rate, after n spins.
//
// Computed exactly, as a bound: the verdict finds the bet at the latest
// when the bet's own test alone passes its share of the level, 1 / (0.05
// w), and it certainly has when the test's value after the n-th spin does:
// P(E_n(H) >= 1 / (0.05 w)) with H binomial (n, r k / 37), a tail of the
// binomial distribution beyond the hits where the mixture reaches the
// bound. The verdict may find it sooner (an earlier spin's value, the
// sectors and bets that share its pockets), never later: the spins given
// are enough, the measured ones (bench/jederzeit) fewer.

#include <cstdint>
#include <optional>

namespace kessomat::permanenz {

// The chance asked for.
inline constexpr double Gewuenscht = 0.8;

// At least the chance that the verdict finds a bet of the chance (an index
// into the chance list) hitting `faktor` times its fair rate after n spins.
double Trennschaerfe(int chance, double faktor, std::int64_t n);

// The same for a sector of `laenge` neighbouring pockets on the wheel,
// each hitting `faktor` times its fair rate.
double TrennschaerfeSektor(int laenge, double faktor, std::int64_t n);

// The same for a croupier's throw: an arc of `laenge` neighbouring throw
// lengths (1 to 18) each `faktor` times as likely as fair, in the stream
// it shows in (one way round or alternating: both have the same share).
// n counts the throws, one fewer than the spins of an unbroken chain.
double TrennschaerfeWurf(int laenge, double faktor, std::int64_t n);

// The least count of spins at which that chance (computed with its error
// bound) certainly reaches 80 %: an upper bound on the spins the verdict
// needs to find such a bet with at least 80 %. The chance falls back below
// 80 % at many later counts (one more hit is needed), but a wheel found
// stays found, since the verdict's value never rises; so the first count
// is what the bound allows. None within the calculator's 2^31 - 1 spins,
// or for a factor that would make the bet hit more often than always.
std::optional<std::int64_t> CoupsNoetig(int chance, double faktor);
std::optional<std::int64_t> CoupsNoetigSektor(int laenge, double faktor);
// For a throw: the spins of one croupier's unbroken chain, the throws + 1.
std::optional<std::int64_t> CoupsNoetigWurf(int laenge, double faktor);

// The least factor above 1 that a bet of the chance is found at with 80 %
// after n spins; none when even a bet that always hits is not.
std::optional<double> KleinsterFaktor(int chance, std::int64_t n);

// The factor on a bet's fair rate at which it returns the player `vorteil`
// (0.1 for 10 %) on average: every bet pays 36 / k for 1, so it hits
// (1 + vorteil) k / 36 of the time instead of k / 37.
double FaktorAusVorteil(double vorteil);

} // namespace kessomat::permanenz
