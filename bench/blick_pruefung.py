#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The figures of kessomat_bench_blick checked independently: every limit on
# the hits (the exact two-sided p-value times 159 below 5 % at and beyond
# it, not just inside) against scipy's binomtest, then a simulation of its
# own in numpy with other seeds and those limits from scipy, each share with
# its Clopper-Pearson interval (statsmodels). Exits 1 when a limit differs or
# the two shares' intervals do not overlap.
#
#   blick_pruefung.py BLICK.json
import json
import sys

import numpy as np
from scipy.stats import binomtest
from statsmodels.stats.proportion import proportion_confint

TASCHEN = 37
SAETZE = 159
NIVEAU = 0.05


def auffaellig(n, k, h):
    return binomtest(h, n, k / TASCHEN).pvalue * SAETZE < NIVEAU


def intervall(k, n):
    lo, hi = proportion_confint(k, n, alpha=0.05, method="beta")
    return f"{100 * k / n:.1f} % ({100 * lo:.1f} to {100 * hi:.1f})", lo, hi


def main():
    with open(sys.argv[1]) as f:
        d = json.load(f)
    spins, kaputt = d["spins"], False

    # The limits, checked at each edge: below the level at the limit, not
    # one hit further in.
    grenzen = {}
    for eintrag in d["limits"]:
        k = eintrag["pockets"]
        if k in grenzen:
            continue
        grenzen[k] = eintrag["per_spin"]
        for n, (unten, oben) in enumerate(eintrag["per_spin"], start=1):
            mitte = n * k // TASCHEN
            if (unten >= 0 and not auffaellig(n, k, unten)) or (unten + 1 <= mitte and auffaellig(n, k, unten + 1)):
                print(f"BROKEN: lower limit {unten} for {k} pockets at {n} spins")
                kaputt = True
            if (oben <= n and not auffaellig(n, k, oben)) or (oben - 1 > mitte and auffaellig(n, k, oben - 1)):
                print(f"BROKEN: upper limit {oben} for {k} pockets at {n} spins")
                kaputt = True
    print(f"limits for {len(grenzen)} bet sizes at 1 to {spins} spins confirmed by scipy")

    text, lo, hi = intervall(d["found"], d["sessions"])
    print(f"program: {d['sessions']} fair sessions of {spins} spins, p-Wert (Holm) ever below 5 %: {text}")
    erste = sorted(t for t in d["first_spin"] if t > 0)
    if erste:
        print(f"  first found at spin {erste[0]}; half of those found by spin {erste[len(erste) // 2]}")

    # The same by numpy, over the program's 159 bets.
    saetze = [[(maske >> z) & 1 == 1 for z in range(TASCHEN)] for maske in d["bets"]]
    masken = np.array(saetze)
    groesse = masken.sum(axis=1)
    if len(saetze) != SAETZE:
        print(f"BROKEN: {len(saetze)} bets built, not {SAETZE}")
        sys.exit(1)
    unten = np.array([[grenzen[k][n - 1][0] for k in groesse] for n in range(1, spins + 1)])
    oben = np.array([[grenzen[k][n - 1][1] for k in groesse] for n in range(1, spins + 1)])

    zufall = np.random.default_rng(4711)
    sitzungen, gefunden = 2000, 0
    for _ in range(sitzungen):
        zahlen = zufall.integers(0, TASCHEN, size=spins)
        treffer = np.cumsum(masken[:, zahlen].T, axis=0)
        gefunden += bool(((treffer <= unten) | (treffer >= oben)).any())
    text2, lo2, hi2 = intervall(gefunden, sitzungen)
    print(f"numpy: {sitzungen} fair sessions of {spins} spins: {text2}")
    if hi2 < lo or hi < lo2:
        print("BROKEN: the two simulations disagree")
        kaputt = True
    sys.exit(1 if kaputt else 0)


main()
