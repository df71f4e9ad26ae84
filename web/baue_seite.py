#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Assembles the page into one folder that any static web server can serve:
the page's own files, the WebAssembly module, the window's pictures as PNG
(read from its bitmaps, with the glyphs' transparent colour as the button
draws it) and the service worker with the list of everything to keep offline.
Standard library only.

    baue_seite.py --quelle REPO --modul BUILD/web --ziel BUILD/site
"""
import argparse
import hashlib
import json
import os
import shutil
import struct
import zlib

SEITE = ["index.html", "kessomat.css", "fenster.js", "manifest.webmanifest"]
MODUL = ["kessomat.js", "kessomat.wasm"]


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


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--quelle", required=True, help="the repository")
    args.add_argument("--modul", required=True, help="folder of kessomat.js and kessomat.wasm")
    args.add_argument("--ziel", required=True, help="the site folder to write")
    a = args.parse_args()

    web = os.path.join(a.quelle, "web")
    bilder = os.path.join(a.quelle, "ui", "bilder")
    icons = os.path.join(a.quelle, "data", "icons")
    if os.path.isdir(a.ziel):
        shutil.rmtree(a.ziel)
    os.makedirs(a.ziel)

    for name in SEITE:
        shutil.copyfile(os.path.join(web, name), os.path.join(a.ziel, name))
    for name in MODUL:
        shutil.copyfile(os.path.join(a.modul, name), os.path.join(a.ziel, name))

    schreibe_png(os.path.join(a.ziel, "kessel.png"), lies_bmp(os.path.join(bilder, "kessel.bmp")))
    schreibe_png(os.path.join(a.ziel, "rechner.png"), *glyphe(lies_bmp(os.path.join(bilder, "rechner.bmp")), 1))
    schreibe_png(os.path.join(a.ziel, "tuer.png"), *glyphe(lies_bmp(os.path.join(bilder, "tuer.bmp")), 2))
    shutil.copyfile(os.path.join(icons, "kessomat.svg"), os.path.join(a.ziel, "kessomat.svg"))
    shutil.copyfile(os.path.join(icons, "kessomat-32.png"), os.path.join(a.ziel, "kessomat-32.png"))

    # The service worker keeps every file of the site. Its cache is named by
    # the files' contents, so a new build replaces the old cache as a whole.
    dateien = sorted(os.listdir(a.ziel))
    summe = hashlib.sha256()
    for name in dateien:
        with open(os.path.join(a.ziel, name), "rb") as f:
            summe.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    liste = ["./"] + ["./" + n for n in dateien]
    sw = sw.replace("/*DATEIEN*/[]", json.dumps(liste)).replace("/*VERSION*/\"\"", json.dumps(summe.hexdigest()[:16]))
    with open(os.path.join(a.ziel, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)


if __name__ == "__main__":
    main()
