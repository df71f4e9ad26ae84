#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# kessomat-table --spins-needed against the same bound computed afresh: the
# mixture in 25-digit arithmetic (mpmath, as tests/jederzeit/mpmath_test.py
# defines it), the binomial tails in scipy. A count printed must be the
# least that reaches 80 %: the bound reaches it there and at no count below
# (each checked in doubles first, those within a hair of 80 % again with
# mpmath). A least factor printed for a permanence must reach 80 % and a
# factor one step of its last decimal below must not.
#
#   bedarf_test.py KESSOMAT-TABLE
import csv
import io
import math
import os
import subprocess
import sys

from mpmath import mp, mpf
from scipy.stats import binom

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mpmath_test import UEBERSCHUESSE, log_e, spins  # noqa: E402

TASCHEN = 37
NIVEAU = 0.05
FELDER = {"Einf. Chance": 18, "Zahl": 1, "Cheval": 2, "Orphelins": 8}


def gewicht(chance):
    """The bet's share of the verdict: of the 85 % the throw leaves, the
    numbers 35 %, the other 122 bets 20 %."""
    return mpf("0.85") * (mpf("0.35") / 37 if chance == "Zahl" else mpf("0.20") / 122)


# An arc of throw lengths: each stream's 629 arcs share 5 %, tested
# upwards; the count is of spins, one more than the throws.
WURF_GEWICHT = mpf("0.05") / 629


class Mischung:
    """The mixture of a test of k pockets in doubles, both ways or upwards only."""

    def __init__(self, k, beide):
        p0 = k / TASCHEN
        d = [float(x) for x in UEBERSCHUESSE]
        self.k, self.beide = k, beide
        self.auf = [(math.log1p(x), math.log1p(-x * p0 / (1 - p0))) for x in d]
        self.ab = [(math.log1p(-x), math.log1p(x * p0 / (1 - p0))) for x in d]

    def log_e(self, n, h):
        def mittel(werte):
            g = max(werte)
            return g + math.log(math.fsum(math.exp(w - g) for w in werte) / len(werte))
        auf = mittel([h * a + (n - h) * b for a, b in self.auf])
        return mittel([auf, mittel([h * a + (n - h) * b for a, b in self.ab])]) if self.beide else auf


def suche(pruefe, lo, hi, aufwaerts):
    """The first h in [lo, hi] where pruefe holds (upwards), or the last (downwards)."""
    if aufwaerts:
        while lo < hi:
            m = (lo + hi) // 2
            lo, hi = (lo, m) if pruefe(m) else (m + 1, hi)
        return lo
    while lo < hi:
        m = hi - (hi - lo) // 2
        lo, hi = (m, hi) if pruefe(m) else (lo, m - 1)
    return lo


def schaerfe(log_e, k, grenze, faktor, n):
    """The bound's chance after n spins: the binomial tail beyond the hits
    where the mixture reaches the level."""
    p = min(1.0, faktor * k / TASCHEN)
    mitte = math.floor(n * k / TASCHEN)
    if faktor >= 1:
        h = suche(lambda m: log_e(n, m) >= grenze, mitte, n + 1, True)
        return 0.0 if h > n else binom.sf(h - 1, n, p)
    h = suche(lambda m: log_e(n, m) >= grenze, -1, mitte, False)
    return 0.0 if h < 0 else binom.cdf(h, n, p)


def kleinste_anzahl(k, gewicht, beide, faktor, coups):
    """None when coups is the least count at which the bound for a test of k
    pockets with share gewicht reaches 80 %, else what is wrong with it."""
    grenze = -mp.log(NIVEAU * gewicht)
    def genau(n, h):
        return log_e(k, h, n, beide)
    if schaerfe(genau, k, grenze, faktor, coups) < 0.8:
        return f"below 80 % at the {coups} spins given"
    mischung = Mischung(k, beide)
    for n in range(1, coups):
        if (schaerfe(mischung.log_e, k, float(grenze), faktor, n) >= 0.8 - 1e-6
                and schaerfe(genau, k, grenze, faktor, n) >= 0.8):
            return f"80 % already at {n} spins, {coups} given"
    return None


fehler = []


def pruefe_anzahl(chance, faktor, coups):
    falsch = kleinste_anzahl(FELDER[chance], gewicht(chance), True, faktor, coups)
    if falsch:
        fehler.append(f"{chance} x{faktor}: {falsch}")
    print(f"{chance} x{faktor}: {coups} spins")


def pruefe_faktor(chance, n, text):
    k = FELDER[chance]
    grenze = -mp.log(NIVEAU * gewicht(chance))
    faktor = float(text)
    genau = lambda n, h: log_e(k, h, n, True)  # noqa: E731
    oben = schaerfe(genau, k, grenze, faktor + 0.00005, n)
    unten = schaerfe(genau, k, grenze, faktor - 0.00015, n)
    if oben < 0.8 or unten >= 0.8:
        fehler.append(f"{chance} after {n} spins: least factor {text}, but {oben} just above and {unten} below")
    print(f"{chance} after {n} spins: least factor {text}")


def tabelle(programm, argumente, eingabe=""):
    lauf = subprocess.run([programm, "--spins-needed", "--format", "tsv", "--decimal-separator", ".", *argumente],
                          input=eingabe, capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(lauf.stdout), delimiter="\t"))


def main():
    programm = sys.argv[1]
    mp.dps = 25
    for chance, faktor in (("Zahl", 1.3), ("Zahl", 0.7), ("Cheval", 1.3), ("Orphelins", 1.3), ("Einf. Chance", 1.1),
                           ("Einf. Chance", 0.9)):
        zeile, = tabelle(programm, ["--chance", chance, "--bias", str(faktor)])
        pruefe_anzahl(chance, faktor, int(zeile["Coups"]))
    for laenge, faktor in ((7, 1.3), (18, 1.2)):
        zeile, = tabelle(programm, ["--throw", str(laenge), "--bias", str(faktor)])
        falsch = kleinste_anzahl(laenge, WURF_GEWICHT, False, faktor, int(zeile["Coups"]) - 1)
        if falsch:
            fehler.append(f"throw of {laenge} x{faktor}: {falsch} (throws)")
        print(f"throw of {laenge} x{faktor}: {zeile['Coups']} spins")

    # A permanence of some hundreds of spins: the least factor of a number
    # and of a simple chance.
    folge = spins(600, 29)
    zeilen = tabelle(programm, ["--chance", "Zahl,0", "--permanence", "-"], "\n".join(map(str, folge)) + "\n")
    for zeile in zeilen:
        if zeile["Coups"] != str(len(folge)):
            fehler.append(f"{zeile['Chance']}: {zeile['Coups']} spins, not {len(folge)}")
        pruefe_faktor(zeile["Chance"], len(folge), zeile["Faktor"])

    for f in fehler:
        print(f)
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
