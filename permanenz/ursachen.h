// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// One cause, named once. A pocket that falls too often makes every bet and
// sector that holds it stand out as well; a player who reads them as so
// many findings reads many where there is one. So the verdict's standouts
// are sorted into causes:
//
// In the order of their adjusted values, a standout that shares pockets
// with a cause above it (contains it, lies inside it or overlaps it; for a
// throw, shares lengths of the same stream) is explained by it when its
// other pockets do not stand out on their own; so is a standout that
// shares none but only mirrors the causes (a bet that falls too seldom
// because a sector elsewhere falls too often).
//
// "On their own" is decided among the spins that fall outside the pockets
// of all causes above, C: on a fair wheel such a spin falls in any of the
// 37 - |C| others alike, so the standout's pockets outside C, R, are hit
// at the rate |R| / (37 - |C|) whatever came before. The mixture of
// permanenz/jederzeit.h for that rate, over those spins, at the current
// spin, E_n, looking the way the standout's test looks, is held against
// the standout's own share of the level: E_n >= 1 / (0.05 w). Since E_n is
// a nonnegative (super)martingale with E_0 = 1 on a fair wheel, 1 / E_n
// at the spin one stops at is a p-value for the set chosen: what is called
// a cause of its own has pockets that stand out, beside the causes above,
// at any look. A standout with no pocket outside the causes above is
// explained by them. All pockets together (all throw lengths of a stream)
// are explained by any other cause that accounts for values of their
// stream.
//
// One croupier may show in both throw streams: lengths A alternating give
// A and 37 - A one way round, and the other way about. So a cause in one
// throw stream accounts, in the other, for its lengths and their mirrors,
// and the standout's other lengths are judged in its own stream as above.
// Throws and pockets never explain each other.
//
// The grouping changes no value: the verdict, every adjusted value and
// every "auffällig" stay as they are; only the naming counts causes.

#include "permanenz/jederzeit.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenz {

// Sorts urteil's standouts (Auffaellig) into causes: sets Ursachen, each
// explained row's Ursache and its Befund ("auffällig, enthält Zahl 17",
// "liegt in …", "überschneidet …", "folgt aus …"), and the verdict's
// Befund, which names the causes.
void OrdneUrsachen(Kesselurteil &urteil, const Beweislage &beweis);

} // namespace kessomat::permanenz
