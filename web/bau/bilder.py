# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The window's bitmaps as PNG for the page: read from uncompressed BMP, a
glyph cut from its strip with its transparent colour as the button draws it."""
import struct
import zlib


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
