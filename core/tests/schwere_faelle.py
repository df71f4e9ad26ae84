#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Finds extended values m * 2^e (2^63 <= m < 2^64) whose rounding to 18
significant digits is a close call: y = m * 2^e / 10^k, scaled into
[10^17, 10^18), lies within 2^-BITS of a half. Bounds of 128 bits on the
power of ten cannot tell the side of such a value; the tests use them to
reach the exact comparison. Prints C++ table rows {mantissa, exponent}.

    core/tests/schwere_faelle.py [--bits 61] [--je 2] EXPONENT...

Each search is exact (whole numbers and fractions): the smallest m after a
start with (m * P mod Q) in a window around Q / 2, where y = m * P / Q, found
by the classic recursion for the first multiple of a residue in a range.
"""
import argparse
import math
import sys
import threading
from fractions import Fraction


def kleinstes(a, m, l, r):
    """Smallest x >= 0 with l <= (a * x mod m) <= r, for 0 <= l <= r < m."""
    a %= m
    if l == 0:
        return 0
    if a == 0:
        return None
    x = (l + a - 1) // a
    if a * x <= r:
        return x
    # No multiple of a in [l, r]: find the first wrap y that brings one in.
    y = kleinstes(m % a, a, (-r) % a, (-l) % a)
    return None if y is None else (l + m * y + a - 1) // a


def dezimalexponent(m, e):
    """k with 10^17 <= m * 2^e / 10^k < 10^18."""
    if e >= 0:
        return len(str(m << e)) - 18
    t = (-e * 30103) // 100000 + 20  # 10^t lifts the value above 10^19
    return len(str(m * 10**t >> -e)) - t - 18


def faelle(e, m0, m1, bits, anzahl):
    """Up to anzahl close calls with mantissa in [m0, m1], one k for all."""
    k = dezimalexponent(m0, e)
    y = Fraction(2) ** e / Fraction(10) ** k
    p, q = y.numerator, y.denominator
    breite = q >> bits
    gefunden = []
    while len(gefunden) < anzahl and m0 <= m1:
        c = (m0 * p) % q
        l, r = (q // 2 - breite - c) % q, (q // 2 + breite - c) % q
        teile = [(l, r)] if l <= r else [(l, q - 1), (0, r)]
        xs = [x for x in (kleinstes(p, q, a, b) for a, b in teile) if x is not None]
        if not xs or m0 + min(xs) > m1:
            break
        m = m0 + min(xs)
        gefunden.append((m, k, (m * y) % 1 - Fraction(1, 2)))
        m0 = m + 1
    return gefunden


def suche(exponenten, bits, je):
    for e in exponenten:
        m0, m1 = 2**63, 2**64 - 1
        # One decimal exponent per search: split the binade at its power of ten.
        grenze = math.ceil(Fraction(10) ** (dezimalexponent(m0, e) + 18) / Fraction(2) ** e)
        for a, b in ((m0, min(m1, grenze - 1)), (max(m0, grenze), m1)):
            for m, k, abstand in faelle(e, a, b, bits, je) if a <= b else []:
                seite = "above" if abstand > 0 else "below"
                naehe = f"2^{math.log2(abs(abstand)):.1f} {seite}" if abstand else "on"
                print(f"    {{{m:#x}u, {e}}},  // k = {k}, {naehe} a half")


def main():
    argumente = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumente.add_argument("--bits", type=int, default=61)
    argumente.add_argument("--je", type=int, default=2, help="cases per decimal exponent")
    argumente.add_argument("exponenten", type=int, nargs="+")
    a = argumente.parse_args()
    sys.setrecursionlimit(100000)
    sys.set_int_max_str_digits(0)
    threading.stack_size(512 * 1024 * 1024)  # the recursion goes thousands deep
    faden = threading.Thread(target=suche, args=(a.exponenten, a.bits, a.je))
    faden.start()
    faden.join()


if __name__ == "__main__":
    main()
