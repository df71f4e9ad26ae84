#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Assembles the page into one folder that any static web server can serve:
the page's own files (web/seite), the WebAssembly module, the window's pictures as PNG
(read from its bitmaps, with the glyphs' transparent colour as the button
draws it) and the service worker with the list of everything to keep offline.
Standard library only.

    baue_seite.py --quelle REPO --modul BUILD/web --ziel BUILD/site
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import struct
import zlib

MODUL = ["kessomat.js", "kessomat.wasm"]
SYMBOLE = ["kessomat.svg", "kessomat-32.png"]
# Filled in here rather than copied.
VORLAGEN = {"index.html", "sw.js"}


def lies_bmp(pfad):
    """Rows of (r, g, b), top row first, of an uncompressed 4- or 24-bit BMP."""
    with open(pfad, "rb") as f:
        daten = f.read()
    if daten[:2] != b"BM":
        raise ValueError(f"{pfad}: not a BMP")
    anfang = struct.unpack_from("<I", daten, 10)[0]
    kopf, breite, hoehe, _, bits, kompression = struct.unpack_from("<IiiHHI", daten, 14)
    if kompression != 0 or bits not in (4, 24):
        raise ValueError(f"{pfad}: only uncompressed 4- and 24-bit bitmaps")
    palette = []
    if bits == 4:
        farben = struct.unpack_from("<I", daten, 14 + 32)[0] or 16
        for i in range(farben):
            b, g, r, _ = daten[14 + kopf + 4 * i: 18 + kopf + 4 * i]
            palette.append((r, g, b))
    zeilenbytes = ((breite * bits + 31) // 32) * 4
    zeilen = []
    for y in range(abs(hoehe)):
        z = daten[anfang + y * zeilenbytes: anfang + (y + 1) * zeilenbytes]
        if bits == 24:
            zeile = [(z[3 * x + 2], z[3 * x + 1], z[3 * x]) for x in range(breite)]
        else:
            zeile = [palette[(z[x // 2] >> (0 if x % 2 else 4)) & 15] for x in range(breite)]
        zeilen.append(zeile)
    if hoehe > 0:  # bottom-up, the usual order
        zeilen.reverse()
    return zeilen


def schreibe_png(pfad, zeilen, durchsichtig=None):
    """RGBA PNG; pixels of the colour durchsichtig become transparent."""
    hoehe, breite = len(zeilen), len(zeilen[0])
    roh = bytearray()
    for zeile in zeilen:
        roh.append(0)
        for p in zeile:
            roh += bytes(p) + (b"\0" if p == durchsichtig else b"\xff")

    def block(art, inhalt):
        return struct.pack(">I", len(inhalt)) + art + inhalt + struct.pack(">I", zlib.crc32(art + inhalt))

    with open(pfad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)))
        f.write(block(b"IDAT", zlib.compress(bytes(roh), 9)))
        f.write(block(b"IEND", b""))


def glyphe(zeilen, anzahl):
    """The first (normal) image of a strip of anzahl glyphs; its bottom-left
    pixel's colour is drawn transparent, as on the button."""
    breite = len(zeilen[0]) // anzahl
    bild = [zeile[:breite] for zeile in zeilen]
    return bild, bild[-1][0]


def seitendateien(seite):
    """The page's own files, as paths relative to its folder."""
    for ordner, _, namen in os.walk(seite):
        for name in namen:
            yield os.path.relpath(os.path.join(ordner, name), seite).replace(os.sep, "/")


def setze_ein(vorlage, marke, text):
    """The template with its one line marked <!--marke--> replaced by text,
    each of whose lines is indented as the mark was."""
    treffer = list(re.finditer(rf"^( *)<!--{marke}-->\n", vorlage, re.M))
    if len(treffer) != 1:
        raise ValueError(f"the page's template needs one line <!--{marke}-->, has {len(treffer)}")
    t = treffer[0]
    eingerueckt = "".join(t.group(1) + z + "\n" if z else "\n" for z in text.split("\n"))
    return vorlage[:t.start()] + eingerueckt + vorlage[t.end():]


def schreibe_index(seite, module, ziel):
    with open(os.path.join(seite, "index.html"), encoding="utf-8") as f:
        html = f.read()
    # The browser fetches every module at once instead of one import after another.
    html = setze_ein(html, "MODULE", "\n".join(f'<link rel="modulepreload" href="{m}">' for m in module))
    with open(os.path.join(ziel, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)


def schreibe_service_worker(seite, ziel):
    """The service worker keeps every file of the site. Its cache is named by
    the files' contents, so a new build replaces the old cache as a whole."""
    dateien = sorted(seitendateien(ziel))
    summe = hashlib.sha256()
    for name in dateien:
        with open(os.path.join(ziel, name), "rb") as f:
            summe.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(seite, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    liste = ["./"] + ["./" + n for n in dateien]
    sw = sw.replace("/*DATEIEN*/[]", json.dumps(liste)).replace("/*VERSION*/\"\"", json.dumps(summe.hexdigest()[:16]))
    with open(os.path.join(ziel, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--quelle", required=True, help="the repository")
    args.add_argument("--modul", required=True, help="folder of kessomat.js and kessomat.wasm")
    args.add_argument("--ziel", required=True, help="the site folder to write")
    a = args.parse_args()

    seite = os.path.join(a.quelle, "web", "seite")
    bilder = os.path.join(a.quelle, "ui", "bilder")
    if os.path.isdir(a.ziel):
        shutil.rmtree(a.ziel)
    os.makedirs(a.ziel)

    eigene = sorted(n for n in seitendateien(seite) if n not in VORLAGEN)
    for name in eigene:
        os.makedirs(os.path.dirname(os.path.join(a.ziel, name)), exist_ok=True)
        shutil.copyfile(os.path.join(seite, name), os.path.join(a.ziel, name))
    for name in MODUL:
        shutil.copyfile(os.path.join(a.modul, name), os.path.join(a.ziel, name))
    for name in SYMBOLE:
        shutil.copyfile(os.path.join(a.quelle, "data", "icons", name), os.path.join(a.ziel, name))

    schreibe_png(os.path.join(a.ziel, "kessel.png"), lies_bmp(os.path.join(bilder, "kessel.bmp")))
    schreibe_png(os.path.join(a.ziel, "rechner.png"), *glyphe(lies_bmp(os.path.join(bilder, "rechner.bmp")), 1))
    schreibe_png(os.path.join(a.ziel, "tuer.png"), *glyphe(lies_bmp(os.path.join(bilder, "tuer.bmp")), 2))
    schreibe_index(seite, [n for n in eigene if n.endswith(".js")], a.ziel)
    schreibe_service_worker(seite, a.ziel)


if __name__ == "__main__":
    main()
