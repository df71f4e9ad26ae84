#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Screenshots of the window as users see it: under Xvfb and openbox, with a
font configuration that knows only one folder of faces, or at a screen's
dots per inch. Each picture shows the window with its frame, after a
calculation of 37 coups of "Einf. Chance".

    scripts/fensterfotos.py build/app/kessomat OUT.png [--fonts DIR] [--dpi N]
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
from sitzung import Sitzung  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programm")
    parser.add_argument("bild")
    parser.add_argument("--fonts", help="the one folder of faces fontconfig may use")
    parser.add_argument("--dpi", type=int, help="Xft.dpi of the screen, e.g. 192 for 200 %%")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="kessomat-fotos-") as tmp, Sitzung(dpi=args.dpi) as sitzung:
        if args.fonts:
            conf = os.path.join(tmp, "fonts.conf")
            with open(conf, "w") as f:
                f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                        f"<fontconfig><dir>{args.fonts}</dir><cachedir>{tmp}/cache</cachedir></fontconfig>\n")
            sitzung.env["FONTCONFIG_FILE"] = conf
        programm = sitzung.starte_programm(args.programm, ausgabe=os.path.join(tmp, "ausgabe"))
        fenster = sitzung.fenster("Kessomat")
        if not fenster or not sitzung.aktiviere(fenster):
            with open(os.path.join(tmp, "ausgabe")) as f:
                sys.exit("the window did not appear; the program said:\n" + f.read())
        sitzung.taste("Tab", "Tab", "Tab")
        sitzung.tippe("37")
        sitzung.taste("Return")
        time.sleep(0.5)
        g = sitzung.geometrie(fenster)
        voll = os.path.join(tmp, "voll.png")
        sitzung.bildschirmfoto(voll)
        # The window with a margin for its frame.
        rand = 40 if not args.dpi else 40 * args.dpi // 96
        subprocess.run(["convert", voll, "-crop",
                        f"{g['w'] + 2 * rand}x{g['h'] + 2 * rand}+{max(g['x'] - rand, 0)}+{max(g['y'] - rand, 0)}",
                        "+repage", args.bild], check=True)
        print(f"{args.bild}: client area {g['w']} x {g['h']}")
        sitzung.schliesse(fenster)
        programm.wait(timeout=10)


if __name__ == "__main__":
    main()
