#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# kessomat-table's values that hold at any look, against the same
# definitions computed afresh in 40-digit arithmetic (mpmath): for every
# prefix of a biased permanence the mixture's closed form (the likelihood
# ratios of the grid of factors, and the Dirichlet mixture of all pockets
# by its Gamma functions), their running maxima, p = 1/max, Holm over the
# bets and the weighted Holm of the verdict, with the croupier's throw
# lengths counted afresh from the spins (a change of croupier among them).
# Every printed digit at 15 decimals must be the rounding of the exact
# value, the throw rows' as the pockets'; every row below 5 % is marked and
# no other, and the verdict counts the causes among them.
#
#   mpmath_test.py KESSOMAT-TABLE
import csv
import functools
import io
import random
import subprocess
import sys

from mpmath import mp, mpf, log, exp, loggamma, fsum

mp.dps = 40
TASCHEN = 37
UEBERSCHUESSE = [mpf("0.025") * mpf("1.5") ** j for j in range(8)]
DEZIMALEN = 15
NIVEAU = mpf("0.05")


def spins(n, saat):
    """A wheel that favours 17 and the sector 5-9."""
    rnd = random.Random(saat)
    gewichte = [1.0] * TASCHEN
    gewichte[17] = 2.5
    for z in (5, 24, 16, 33, 1, 20, 14, 31, 9):
        gewichte[z] = 1.4
    return rnd.choices(range(TASCHEN), weights=gewichte, k=n)


def log_mittel(werte):
    g = max(werte)
    return g + log(fsum(exp(w - g) for w in werte) / len(werte))


_faktoren = {}


def faktoren(k):
    """Per factor of the grid, log of what a hit and a miss multiply E by."""
    if k not in _faktoren:
        p0 = mpf(k) / TASCHEN
        _faktoren[k] = ([(log(1 + d), log(1 - d * p0 / (1 - p0))) for d in UEBERSCHUESSE],
                        [(log(1 - d), log(1 + d * p0 / (1 - p0))) for d in UEBERSCHUESSE])
    return _faktoren[k]


@functools.lru_cache(maxsize=None)
def log_e(k, h, n, beide):
    aufwaerts, abwaerts = faktoren(k)
    auf = log_mittel([h * a + (n - h) * b for a, b in aufwaerts])
    if not beide:
        return auf
    ab = log_mittel([h * a + (n - h) * b for a, b in abwaerts])
    return log_mittel([auf, ab])


def laufendes_p(folge, zahlen, beide):
    """min(1, 1 / max over every prefix of E)."""
    k = len(zahlen)
    h, groesster = 0, mpf(0)
    for n, z in enumerate(folge, start=1):
        h += z in zahlen
        groesster = max(groesster, log_e(k, h, n, beide))
    return min(mpf(1), exp(-groesster))


def dirichlet_p(folge):
    a = mpf(20)
    c = [0] * TASCHEN
    groesster = mpf(0)
    for n, z in enumerate(folge, start=1):
        c[z] += 1
        wert = n * log(TASCHEN) + loggamma(TASCHEN * a) - loggamma(TASCHEN * a + n)
        wert += fsum(loggamma(a + ci) - loggamma(a) for ci in c)
        groesster = max(groesster, wert)
    return min(mpf(1), exp(-groesster))


def holm(p, w=None):
    w = w or [mpf(1)] * len(p)
    rang = sorted(range(len(p)), key=lambda i: p[i] / w[i])
    uebrig, bisher, aus = fsum(w), mpf(0), [None] * len(p)
    for i in rang:
        bisher = max(bisher, min(mpf(1), p[i] * uebrig / w[i]))
        aus[i] = bisher
        uebrig -= w[i]
    return aus


# The pockets clockwise from the zero.
KESSEL = [0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1, 20, 14, 31,
          9, 22, 18, 29, 7, 28, 12, 35, 3, 26]


def wuerfe(ketten):
    """The throw lengths of each croupier's chain of spins: one way round
    (clockwise) and alternating (every second throw of a chain mirrored)."""
    einweg, wechsel = [], []
    for kette in ketten:
        for k, (a, b) in enumerate(zip(kette, kette[1:])):
            weite = (KESSEL.index(b) - KESSEL.index(a)) % TASCHEN
            einweg.append(weite)
            wechsel.append(weite if k % 2 == 0 else (TASCHEN - weite) % TASCHEN)
    return einweg, wechsel


def weiten(zahlen_text):
    """The lengths a throw row counts: the first arc of its Zahlen, 'a-b'
    around from a to b, or one length."""
    bogen = zahlen_text.split()[0]
    a, _, b = bogen.partition("-")
    a, b = int(a), int(b or a)
    return {(a + i) % TASCHEN for i in range((b - a) % TASCHEN + 1)}


def tabelle(programm, datei, *optionen):
    lauf = subprocess.run([programm, "--permanence", datei, "--format", "tsv", "--decimal-separator", ".",
                           "--decimals", str(DEZIMALEN), *optionen], capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(lauf.stdout), delimiter="\t"))


fehler = []


def vergleiche(was, text, wert):
    """The printed percent against the exact value."""
    genau = wert * 100
    gerundet = mp.nint(genau * 10 ** DEZIMALEN) / 10 ** DEZIMALEN
    if abs(mpf(text) - gerundet) < mpf(10) ** (-DEZIMALEN - 3):
        return
    # Only a value on a rounding boundary, within what 40 digits tell, may
    # go either way.
    grenze = (mp.floor(genau * 10 ** DEZIMALEN) + mpf(0.5)) / 10 ** DEZIMALEN
    if abs(genau - grenze) <= genau * mpf(1e-30) and abs(mpf(text) - gerundet) <= mpf(10) ** -DEZIMALEN * 1.001:
        return
    fehler.append(f"{was}: printed {text}, exact {mp.nstr(genau, 25)}")


def main():
    programm = sys.argv[1]
    # 600 spins whose verdict rows lie on both sides of 5 % (several below,
    # some between 5 % and 10 %, more below 100 %), so that the level, the
    # marks and the weighted Holm's running maximum are all seen at work.
    folge = spins(600, 10)
    # A change of croupier after the 360th spin.
    ketten = [folge[:360], folge[360:]]
    einweg, wechsel = wuerfe(ketten)
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as datei:
        datei.write("\n".join(map(str, ketten[0])) + "\nW\n" + "\n".join(map(str, ketten[1])) + "\n")
        datei.flush()
        zeilen = tabelle(programm, datei.name)
        kessel = tabelle(programm, datei.name, "--wheel")

    p_saetze = []
    for z in zeilen:
        zahlen = set(map(int, z["Zahlen"].split()))
        p = laufendes_p(folge, zahlen, True)
        p_saetze.append(p)
        vergleiche(z["Satz"] + " p-Wert (jederzeit)", z["p-Wert (jederzeit)"], p)
    for z, p in zip(zeilen, holm(p_saetze)):
        vergleiche(z["Satz"] + " p-Wert (jederzeit, Holm)", z["p-Wert (jederzeit, Holm)"], p)

    # The verdict's tests: their shares as the program holds them, the
    # doubles of the same expressions (the pockets 85 % of: all pockets 5 %,
    # the 37 numbers 35 %, the other 122 bets 20 %, the 629 sectors 40 %;
    # the throw 15 %, for each of its two streams all lengths 0.5 %, the 37
    # single lengths 2 %, the 629 arcs 5 %).
    taschen = 1 - 0.15
    p_alle, w_alle = [], []
    bets = {z["Satz"]: p for z, p in zip(zeilen, p_saetze)}
    for z in kessel[1:]:
        name = z["Test"]
        if name.startswith("Wurf "):
            strom = wechsel if name.endswith("im Wechsel") else einweg
            if name.startswith("Wurf alle Weiten"):
                p, w = dirichlet_p(strom), mpf(0.005)
            else:
                laengen = weiten(z["Zahlen"])
                p = laufendes_p(strom, laengen, False)
                w = mpf(0.02 / 37) if len(laengen) == 1 else mpf(0.05 / 629)
        elif name == "Alle Zahlen":
            p, w = dirichlet_p(folge), mpf(0.05 * taschen)
        elif name.startswith("Sektor "):
            zahlen = set(map(int, z["Zahlen"].split()))
            p, w = laufendes_p(folge, zahlen, False), mpf(0.40 * taschen / 629)
        else:
            p = bets[name]
            w = mpf(0.35 * taschen / 37) if name.startswith("Zahl ") else mpf(0.20 * taschen / 122)
        p_alle.append(p)
        w_alle.append(w)
        vergleiche(name + " p-Wert (jederzeit)", z["p-Wert (jederzeit)"], p)
    angepasst = holm(p_alle, w_alle)
    for z, p in zip(kessel[1:], angepasst):
        vergleiche(z["Test"] + " p-Wert (Kessel)", z["p-Wert (Kessel)"], p)
    vergleiche("Kessel", kessel[0]["p-Wert (jederzeit)"], min(angepasst))
    # What stands out: the rows whose adjusted value is below 5 %; the
    # verdict's Befund counts those that are causes of their own (Befund
    # just "auffällig", not explained by another) beyond the five it names.
    auffaellig = ursachen = 0
    for z, p in zip(kessel[1:], angepasst):
        auffaellig += p < NIVEAU
        ursachen += z["Befund"] == "auff\u00e4llig"
        if z["Befund"].startswith("auff\u00e4llig") != (p < NIVEAU) and abs(p - NIVEAU) > NIVEAU * mpf(1e-9):
            fehler.append(f"{z['Test']}: Befund {z['Befund']!r} at an adjusted {mp.nstr(100 * p, 10)} %")
    befund = kessel[0]["Befund"]
    soll = ("nichts auff\u00e4llig" if ursachen == 0
            else f" und {ursachen - 5} weitere" if ursachen > 5 else "")
    if not (befund == soll or (soll != "nichts auff\u00e4llig" and befund.startswith("auff\u00e4llig: ")
                               and befund.endswith(soll))):
        fehler.append(f"Kessel: Befund {befund!r} with {ursachen} causes among {auffaellig} rows below 5 %")
    if not 0 < auffaellig < sum(1 for p in angepasst if p < 2 * NIVEAU):
        fehler.append(f"the permanence no longer has adjusted values on both sides of 5 %: {auffaellig} below")
    if len(kessel) != 790 + 2 * 667 or len(zeilen) != 159:
        fehler.append(f"rows: {len(zeilen)} bets, {len(kessel)} verdict rows")

    for f in fehler[:40]:
        print(f)
    print(f"{len(p_alle) * 3 + len(p_saetze) * 2 + 2 - len(fehler)} passed, {len(fehler)} failed")
    sys.exit(1 if fehler else 0)


if __name__ == "__main__":
    main()
