#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The figures of kessomat_bench_jederzeit with their 95 % intervals
# (Clopper-Pearson from statsmodels; for the spins at which 80 % of sessions
# are found, the interval of that quantile from the binomial distribution in
# scipy), and the program's computed spins for a bias checked afresh: the
# mixture in mpmath, the binomial tail in scipy. Exits 1 when a promise is
# broken: a false-alarm rate whose interval lies above 5 %, or a computed
# spin count that the independent computation does not confirm.
#
#   jederzeit_pruefung.py FIGURES.json [MORE.json ...]
import json
import math
import os
import sys

from mpmath import mpf
from scipy.stats import binom
from statsmodels.stats.proportion import proportion_confint

# The bound as the test of --spins-needed computes it afresh (the mixture
# in mpmath, as the 25-digit test of the program defines it; the tails in
# scipy), so that the checks hold the program to one definition.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "jederzeit"))
from bedarf_test import kleinste_anzahl  # noqa: E402

ALPHA = 0.05


def intervall(k, n):
    lo, hi = proportion_confint(k, n, alpha=0.05, method="beta")
    return f"{100 * k / n:5.2f} % ({100 * lo:.2f} to {100 * hi:.2f})"


def quantil(gefunden, q=0.8):
    """The spins by which a share q of sessions was found, and its 95 %
    interval from the order statistics; None where not reached."""
    zeiten = sorted(t if t > 0 else math.inf for t in gefunden)
    n = len(zeiten)
    k = math.ceil(q * n)
    lo = int(binom.ppf(0.025, n, q))
    hi = min(n, int(binom.ppf(0.975, n, q)) + 1)
    return zeiten[k - 1], zeiten[max(lo, 1) - 1], zeiten[hi - 1]


def main():
    daten = {"validity": [], "power": []}
    for datei in sys.argv[1:]:
        with open(datei) as f:
            d = json.load(f)
        for teil in daten:
            daten[teil] += d.get(teil, [])
    kaputt = False

    print("Fair wheel, looked at after every spin: sessions ever below 5 % (95 % interval)")
    print("| spins | sessions | p-Wert (jederzeit, Holm) | verdict | either |")
    print("|---|---|---|---|---|")
    for v in daten["validity"]:
        n = v["sessions"]
        print(f"| {v['spins']} | {n} | {intervall(v['family'], n)} | {intervall(v['wheel'], n)} "
              f"| {intervall(v['either'], n)} |")
        for teil in ("family", "wheel", "either"):
            if proportion_confint(v[teil], n, alpha=0.05, method="beta")[0] > ALPHA:
                print(f"BROKEN: {teil} at {v['spins']} spins above 5 %")
                kaputt = True

    print("\nBiased wheels: spins at which 80 % of sessions were found (95 % interval)")
    print("| wheel | anytime: verdict or family | one look, today's Holm (found at the count) | computed bound |")
    print("|---|---|---|---|")
    for p in daten["power"]:
        q, lo, hi = quantil(p["found_at"])
        s = p["sessions"]
        blicke = ", ".join(f"{b['spins']}: {100 * b['found'] / s:.0f} %" for b in p["one_look"])
        jemals = sum(1 for t in p["found_at"] if t > 0)
        anytime = (f"{q} ({lo} to {hi})" if q != math.inf
                   else f"not reached; found ever: {intervall(jemals, s)} within {p['max_spins']}")
        print(f"| {p['wheel']} | {anytime} | {blicke} | {p['computed_bound'] if p['computed_bound'] > 0 else '-'} |")
        if p["wheel"] == "fair" and proportion_confint(jemals, s, alpha=0.05, method="beta")[0] > ALPHA:
            print("BROKEN: a fair wheel found in more than 5 % of sessions")
            kaputt = True

    # The computed counts, confirmed: 80 % reached there and at no count below.
    print("\nComputed spins, checked with mpmath and scipy")
    # The shares as documented: the throw takes 15 %, 7.5 % for each of its
    # two streams, of which 5 % for the 629 arcs; the pockets keep 85 % of
    # theirs (single pockets 35 %, sectors 40 %). A throw's count is of
    # spins, one more than its throws.
    for name, k, gewicht, beide, faktor, extra in (
            ("pocket x1.3", 1, mpf("0.85") * mpf("0.35") / 37, True, 1.3, 0),
            ("sector of 9 x1.15", 9, mpf("0.85") * mpf("0.40") / 629, False, 1.15, 0),
            ("croupier 7 lengths x1.3", 7, mpf("0.05") / 629, False, 1.3, 1)):
        bound = next((p["computed_bound"] for p in daten["power"] if p["wheel"].startswith(name.split()[0])), None)
        if not bound or bound < 0:
            continue
        falsch = kleinste_anzahl(k, gewicht, beide, faktor, bound - extra)
        print(f"{name}: {bound} spins, the least count at which the bound reaches 80 %: {falsch or 'confirmed'}")
        if falsch:
            print(f"BROKEN: the computed count for {name}")
            kaputt = True
    sys.exit(1 if kaputt else 0)


main()
