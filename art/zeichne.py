#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Draws every picture of Kessomat, to the sizes and colour depths the window
uses, with nothing but the standard library. Run it from this folder; it
writes the files into ../ui/bilder and ../data/icons.

    python3 zeichne.py
"""
import math
import os
import struct
import zlib

HIER = os.path.dirname(os.path.abspath(__file__))
BILDER = os.path.join(HIER, "..", "ui", "bilder")
ICONS = os.path.join(HIER, "..", "data", "icons")

# The 16 colours of the classic palette, in their usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SCHWARZ, DUNKELROT, DUNKELGRUEN, OLIV, MARINE, LILA, PETROL, SILBER, \
    GRAU, ROT, GRUEN, GELB, BLAU, MAGENTA, TUERKIS, WEISS = range(16)


def bmp4(pfad, pixel):
    """A 16-colour (4 bits per pixel) BMP of rows of palette indices, top row first."""
    hoehe, breite = len(pixel), len(pixel[0])
    zeilenbytes = ((breite * 4 + 31) // 32) * 4
    daten = bytearray()
    for zeile in reversed(pixel):
        z = bytearray()
        for x in range(0, breite, 2):
            hi = zeile[x]
            lo = zeile[x + 1] if x + 1 < breite else 0
            z.append((hi << 4) | lo)
        z += b"\0" * (zeilenbytes - len(z))
        daten += z
    farben = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    kopf = 14 + 40 + len(farben)
    with open(pfad, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", kopf + len(daten), 0, 0, kopf))
        f.write(struct.pack("<IiiHHIIiiII", 40, breite, hoehe, 1, 4, 0, len(daten), 3780, 3780, 16, 16))
        f.write(farben + daten)


def bmp24(pfad, pixel):
    """A 24-bit BMP of rows of (r, g, b), top row first."""
    hoehe, breite = len(pixel), len(pixel[0])
    zeilenbytes = ((breite * 24 + 31) // 32) * 4
    daten = bytearray()
    for zeile in reversed(pixel):
        z = bytearray()
        for (r, g, b) in zeile:
            z += bytes((b, g, r))
        z += b"\0" * (zeilenbytes - len(z))
        daten += z
    with open(pfad, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + len(daten), 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, breite, hoehe, 1, 24, 0, len(daten), 3780, 3780, 0, 0))
        f.write(daten)


def png32(pfad, pixel):
    """A 32-bit RGBA PNG of rows of (r, g, b, a)."""
    hoehe, breite = len(pixel), len(pixel[0])
    roh = b"".join(b"\0" + b"".join(bytes(p) for p in zeile) for zeile in pixel)

    def block(art, inhalt):
        return struct.pack(">I", len(inhalt)) + art + inhalt + struct.pack(">I", zlib.crc32(art + inhalt))

    with open(pfad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)))
        f.write(block(b"IDAT", zlib.compress(roh, 9)))
        f.write(block(b"IEND", b""))


def flaeche(breite, hoehe, farbe):
    return [[farbe] * breite for _ in range(hoehe)]


def rechteck(bild, x0, y0, x1, y1, farbe):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            bild[y][x] = farbe


def rechner(groesse, grund):
    """A pocket calculator: teal body, white display, grey keys."""
    bild = flaeche(groesse, groesse, grund)
    if groesse == 15:
        rechteck(bild, 2, 0, 12, 14, SCHWARZ)
        rechteck(bild, 3, 1, 11, 13, PETROL)
        rechteck(bild, 4, 2, 10, 4, WEISS)
        for ty in (6, 9, 12):
            for tx in (4, 7, 10):
                rechteck(bild, tx, ty, tx, ty + 1, SILBER)
        bild[3][9] = SCHWARZ
    else:
        rechteck(bild, 5, 1, 26, 30, SCHWARZ)
        rechteck(bild, 6, 2, 25, 29, PETROL)
        rechteck(bild, 8, 4, 23, 9, WEISS)
        rechteck(bild, 20, 6, 22, 7, SCHWARZ)
        for zeile in range(4):
            for spalte in range(4):
                x, y = 8 + spalte * 4, 12 + zeile * 4
                rechteck(bild, x, y, x + 2, y + 2, SILBER)
                rechteck(bild, x + 2, y + 1, x + 2, y + 2, GRAU)
    return bild


def tuer(offen, deaktiviert):
    """A door ajar, 16 x 16, on the olive background."""
    bild = flaeche(16, 16, OLIV)
    rahmen = GRAU if deaktiviert else SCHWARZ
    blatt = SILBER if deaktiviert else DUNKELROT
    licht = WEISS if deaktiviert else GELB
    rechteck(bild, 3, 1, 12, 14, rahmen)
    rechteck(bild, 4, 2, 11, 14, licht if offen else blatt)
    # the door leaf swung open to the left
    for y in range(2, 15):
        schraeg = (y - 2) // 4
        rechteck(bild, 4, y + (0 if y < 3 else 0), 8 - schraeg, y, blatt)
    rechteck(bild, 7, 8, 7, 8, rahmen)
    rechteck(bild, 1, 15, 14, 15, rahmen)
    return bild


def hilfe(deaktiviert):
    """A question mark, 16 x 16, on the olive background."""
    bild = flaeche(16, 16, OLIV)
    farbe = GRAU if deaktiviert else MARINE
    for (x, y) in [(6, 2), (7, 2), (8, 2), (9, 2), (5, 3), (10, 3), (10, 4), (10, 5), (9, 6),
                   (8, 7), (7, 8), (7, 9), (7, 12), (7, 13), (8, 12), (8, 13), (5, 4)]:
        bild[y][x] = farbe
        bild[y][min(x + 1, 15)] = farbe if (x, y) in [(7, 8), (7, 9)] else bild[y][min(x + 1, 15)]
    return bild


# The same pictures at twice the resolution, for screens at 200 %: Qt takes
# NAME@2x.bmp where the device pixel ratio is 2. Drawn afresh at the finer
# grid (thin outlines, smooth slopes and curves), not enlarged, so that they
# do not look blocky; same colours, same key colour in the bottom-left pixel.

def tuer2x(deaktiviert):
    """The door ajar, 32 x 32."""
    bild = flaeche(32, 32, OLIV)
    rahmen = GRAU if deaktiviert else SCHWARZ
    blatt = SILBER if deaktiviert else DUNKELROT
    licht = WEISS if deaktiviert else GELB
    kante = GRAU if deaktiviert else SCHWARZ
    rechteck(bild, 6, 2, 25, 29, rahmen)
    rechteck(bild, 7, 3, 24, 29, licht)
    # the leaf swung open to the left, its free edge slanting in perspective
    for y in range(3, 30):
        rechts = round(17 - (y - 3) / 4)
        rechteck(bild, 7, y, rechts, y, blatt)
        bild[y][rechts + 1] = kante
    rechteck(bild, 11, 15, 12, 16, rahmen)  # the knob, on the leaf
    rechteck(bild, 2, 30, 29, 31, rahmen)   # the floor
    return bild


def hilfe2x(deaktiviert):
    """A question mark, 32 x 32: an open arc, a stem and a dot."""
    bild = flaeche(32, 32, OLIV)
    farbe = GRAU if deaktiviert else MARINE
    mx, my, r, dicke = 15.5, 10.5, 6.0, 1.4
    for y in range(32):
        for x in range(32):
            px, py = x + 0.5, y + 0.5
            abstand = math.hypot(px - mx, py - my)
            winkel = math.degrees(math.atan2(py - my, px - mx)) % 360
            # the arc from the left (160 degrees) over the top round to the
            # lower right (70 degrees), where it turns down into the stem
            bogen = abs(abstand - r) <= dicke and (winkel >= 160 or winkel <= 70)
            hals = 14.0 <= px <= 17.0 and 16.0 <= py <= 21.5
            punkt = math.hypot(px - 15.5, py - 25.5) <= 1.9
            if bogen or hals or punkt:
                bild[y][x] = farbe
    return bild


def rechner2x():
    """The pocket calculator, 30 x 30, on magenta."""
    bild = flaeche(30, 30, MAGENTA)
    rechteck(bild, 4, 0, 25, 29, SCHWARZ)
    rechteck(bild, 5, 1, 24, 28, PETROL)
    rechteck(bild, 7, 3, 22, 8, SCHWARZ)
    rechteck(bild, 8, 4, 21, 7, WEISS)
    rechteck(bild, 18, 5, 19, 6, SCHWARZ)  # a digit on the display
    for zeile in range(3):
        for spalte in range(3):
            x, y = 7 + spalte * 6, 11 + zeile * 6
            rechteck(bild, x, y, x + 3, y + 3, SILBER)
            rechteck(bild, x + 1, y + 3, x + 3, y + 3, GRAU)
            rechteck(bild, x + 3, y + 1, x + 3, y + 3, GRAU)
    return bild


def strip(*bilder):
    return [sum((b[y] for b in bilder), []) for y in range(len(bilder[0]))]


def kessel(groesse, alpha=False):
    """Close-up of a roulette wheel: wooden rim, red and black pockets with the
    green zero, a silver turret in the middle."""
    holz, holzDunkel = (120, 72, 32), (84, 48, 20)
    rot, schwarz, gruen = (200, 24, 24), (24, 24, 24), (0, 140, 60)
    silber, gold = (210, 210, 215), (212, 175, 55)
    mitte = (groesse - 1) / 2
    r_aussen = groesse / 2
    bild = []
    for y in range(groesse):
        zeile = []
        for x in range(groesse):
            dx, dy = x - mitte, y - mitte
            r = math.hypot(dx, dy) / r_aussen
            winkel = (math.degrees(math.atan2(dy, dx)) + 90) % 360
            tasche = int(winkel / (360 / 37))
            if r > 1.0:
                farbe, a = (192, 192, 192), 0
            elif r > 0.86:
                farbe, a = (holz if (x + y) % 3 else holzDunkel), 255
            elif r > 0.56:
                farbe = gruen if tasche == 0 else (rot if tasche % 2 else schwarz)
                if abs((winkel % (360 / 37))) < 1.2:
                    farbe = gold
                a = 255
            elif r > 0.50:
                farbe, a = gold, 255
            elif r > 0.20:
                farbe, a = (holz if (int(winkel / 45) % 2) else holzDunkel), 255
            else:
                glanz = int(60 * (1 - r / 0.2))
                farbe, a = tuple(min(255, c + glanz) for c in silber), 255
            if not alpha and a == 0:
                farbe = (192, 192, 192)
            zeile.append(farbe + ((a,) if alpha else ()))
        bild.append(zeile)
    return bild


def programmsymbol():
    """The program's icon, 32 x 32 with alpha: the wheel with a small
    calculator in front of its lower right."""
    bild = kessel(32, alpha=True)
    klein = rechner(15, MAGENTA)
    for y in range(15):
        for x in range(15):
            p = klein[y][x]
            if p != MAGENTA:
                bild[16 + y][16 + x] = PALETTE[p] + (255,)
    return bild


def main():
    os.makedirs(BILDER, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    bmp4(os.path.join(BILDER, "tuer.bmp"), strip(tuer(True, False), tuer(True, True)))
    bmp4(os.path.join(BILDER, "hilfe.bmp"), strip(hilfe(False), hilfe(True)))
    bmp4(os.path.join(BILDER, "rechner.bmp"), rechner(15, MAGENTA))
    bmp24(os.path.join(BILDER, "kessel.bmp"), kessel(50))
    bmp4(os.path.join(BILDER, "tuer@2x.bmp"), strip(tuer2x(False), tuer2x(True)))
    bmp4(os.path.join(BILDER, "hilfe@2x.bmp"), strip(hilfe2x(False), hilfe2x(True)))
    bmp4(os.path.join(BILDER, "rechner@2x.bmp"), rechner2x())
    bmp24(os.path.join(BILDER, "kessel@2x.bmp"), kessel(100))
    png32(os.path.join(ICONS, "kessomat-32.png"), programmsymbol())


if __name__ == "__main__":
    main()
