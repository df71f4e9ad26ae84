#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The links of the documentation lead somewhere: every relative link and
picture in README.md and docs/*.md names a file that exists, relative to the
folder of the page that links it, and every #anchor a heading of the page it
names (as GitHub forms a heading's anchor). Links with a scheme (https:,
mailto:) are not followed; code blocks and code spans hold no links.

    tests/docs/links_test.py SOURCE_FOLDER
"""

import glob
import os
import re
import sys
from urllib.parse import unquote

ZAUN = re.compile(r"^ {0,3}(```|~~~).*?^ {0,3}\1[^\n]*$", re.S | re.M)
CODESPANNE = re.compile(r"(`+).+?\1", re.S)
LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
VERWEIS = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)", re.M)
HTML_ZIEL = re.compile(r"<(?:img|a)\b[^>]*?\b(?:src|href)=\"([^\"]+)\"", re.I)
UEBERSCHRIFT = re.compile(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$", re.M)
SCHEMA = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def ohne_code(text):
    return CODESPANNE.sub("", ZAUN.sub("", text))


def anker(datei):
    """The anchors GitHub gives the headings of a Markdown file."""
    with open(datei, encoding="utf-8") as f:
        text = ZAUN.sub("", f.read())
    gesehen = {}
    for titel in UEBERSCHRIFT.findall(text):
        titel = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", titel)  # a link's text
        name = re.sub(r"[^\w\- ]", "", titel.lower()).replace(" ", "-")
        zahl = gesehen.get(name, 0)
        gesehen[name] = zahl + 1
        yield name if zahl == 0 else f"{name}-{zahl}"


def ziele(text):
    text = ohne_code(text)
    yield from LINK.findall(text)
    yield from VERWEIS.findall(text)
    yield from HTML_ZIEL.findall(text)


def pruefe(quelle):
    seiten = [os.path.join(quelle, "README.md")] + sorted(glob.glob(os.path.join(quelle, "docs", "*.md")))
    fehler = []
    for seite in seiten:
        with open(seite, encoding="utf-8") as f:
            text = f.read()
        name = os.path.relpath(seite, quelle)
        for ziel in ziele(text):
            if SCHEMA.match(ziel):
                continue
            pfad, _, fragment = ziel.partition("#")
            datei = os.path.normpath(os.path.join(os.path.dirname(seite), unquote(pfad))) if pfad else seite
            if not os.path.exists(datei):
                fehler.append(f"{name}: {ziel}: no such file")
            elif fragment and datei.endswith(".md") and unquote(fragment) not in set(anker(datei)):
                fehler.append(f"{name}: {ziel}: no such heading")
    return len(seiten), fehler


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    seiten, fehler = pruefe(sys.argv[1])
    for zeile in fehler:
        print(zeile, file=sys.stderr)
    if fehler:
        sys.exit(1)
    print(f"{seiten} pages, every link leads somewhere")


if __name__ == "__main__":
    main()
