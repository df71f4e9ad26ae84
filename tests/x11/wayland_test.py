#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The calculator in a Wayland session, under GNOME's compositor mutter
(headless): with Xwayland it runs as an X11 client, on top and centred,
unless the user chose a platform; with no X server at all it runs natively
on Wayland, read and worked over the accessibility bus.
Usage: wayland_test.py PROGRAM"""

import json
import os
import subprocess
import sys
import unittest

from sitzung import MutterSitzung, gestartet, kommandozeile, warte

PROGRAMM = None
FERNBEDIENUNG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fernbedienung.py")


def fernbedienung(sitzung, *befehl):
    """Works the program over the accessibility bus from a process of its own
    (fernbedienung.py)."""
    lauf = subprocess.run([sys.executable, FERNBEDIENUNG, *befehl], env=sitzung.env, capture_output=True, text=True,
                          timeout=90)
    if lauf.returncode != 0:
        raise AssertionError(f"fernbedienung.py {' '.join(befehl)}: {lauf.stderr.strip()}")
    return json.loads(lauf.stdout)


GEZEIGT = [{"name": "Kessomat", "sichtbar": True}]


class MitXwayland(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sitzung = gestartet(MutterSitzung(x11=True), cls.addClassCleanup)

    def test_runs_as_an_x11_client_on_top_and_centred(self):
        sitzung = self.sitzung
        ausgabe = os.path.join(sitzung.tmp.name, "ausgabe")
        prozess = sitzung.starte_programm(PROGRAMM, ausgabe=ausgabe)
        self.addCleanup(lambda: prozess.poll() is None and prozess.kill())
        fenster = sitzung.fenster("Kessomat")
        self.assertIsNotNone(fenster, "no X11 window: the program did not run through Xwayland")
        self.assertIn(hex(int(fenster)), sitzung.xprop("-root", "_NET_CLIENT_LIST"))
        self.assertIn("_NET_WM_STATE_ABOVE", sitzung.eigenschaft(fenster, "_NET_WM_STATE"))

        self.assertTrue(warte(lambda: sitzung.eigenschaft(fenster, "_NET_FRAME_EXTENTS")))

        def aussen():
            links, rechts, oben, unten = (int(v) for v in
                                          sitzung.eigenschaft(fenster, "_NET_FRAME_EXTENTS").split(","))
            g = sitzung.geometrie(fenster)
            return g["x"] - links, g["y"] - oben, g["w"] + links + rechts, g["h"] + oben + unten

        erwartet = lambda a: ((MutterSitzung.BREITE - a[2]) // 2, (MutterSitzung.HOEHE - a[3]) // 2)
        self.assertTrue(warte(lambda: aussen()[:2] == erwartet(aussen()), 5),
                        f"outer {aussen()} not centred at {erwartet(aussen())}")

        sitzung.schliesse(fenster)
        self.assertEqual(prozess.wait(timeout=30), 0)
        with open(ausgabe, encoding="utf-8", errors="replace") as datei:
            self.assertEqual(datei.read(), "")

    def test_the_users_choice_of_platform_wins(self):
        sitzung = self.sitzung
        for wahl, umgebung, argumente in (("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}, ()),
                                          ("-platform wayland", {}, ("-platform", "wayland"))):
            with self.subTest(wahl):
                prozess = sitzung.starte_programm(PROGRAMM, *argumente, env=dict(sitzung.env, **umgebung))
                self.addCleanup(lambda p=prozess: p.poll() is None and p.kill())
                # Shown, natively on Wayland: on the accessibility bus, and
                # no X11 client.
                self.assertEqual(fernbedienung(sitzung, "fenster"), GEZEIGT)
                self.assertIsNone(sitzung.fenster("Kessomat", 2), "an X11 window against the user's choice")
                self.assertNotIn("0x", sitzung.xprop("-root", "_NET_CLIENT_LIST").split(":", 1)[-1])
                fernbedienung(sitzung, "schliesse")
                self.assertEqual(prozess.wait(timeout=30), 0)


class OhneXServer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sitzung = gestartet(MutterSitzung(x11=False), cls.addClassCleanup)

    def test_runs_natively_shows_its_window_and_calculates(self):
        sitzung = self.sitzung
        self.assertNotIn("DISPLAY", sitzung.env)
        prozess = sitzung.starte_programm(PROGRAMM)
        self.addCleanup(lambda: prozess.poll() is None and prozess.kill())
        self.assertEqual(fernbedienung(sitzung, "fenster"), GEZEIGT)
        self.assertEqual(fernbedienung(sitzung, "rechne", "Kol./Dutzend", "37"),
                         ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"])
        fernbedienung(sitzung, "schliesse")
        self.assertEqual(prozess.wait(timeout=30), 0)


if __name__ == "__main__":
    PROGRAMM, _ = kommandozeile()  # no screenshot here
    unittest.main(verbosity=2)
