#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The calculator window in a real window system (Xvfb and openbox): what
only a window manager shows. Usage: fenster_x11_test.py PROGRAM [SCREENSHOT]"""

import os
import unittest

from sitzung import BREITE, HOEHE, Sitzung, gestartet, kommandozeile, warte

PROGRAMM = None
FOTO = None


class FensterImFenstersystem(unittest.TestCase):
    def setUp(self):
        self.sitzung = gestartet(Sitzung(), self.addCleanup)
        self.ausgabe = os.path.join(self.sitzung.tmp.name, "ausgabe")
        self.prozess = self.sitzung.starte_programm(PROGRAMM, ausgabe=self.ausgabe)
        self.fenster = self.sitzung.fenster("Kessomat")
        self.assertIsNotNone(self.fenster, "the window did not map")
        # The window manager has framed it once it announces the frame.
        self.assertTrue(warte(lambda: self.sitzung.eigenschaft(self.fenster, "_NET_FRAME_EXTENTS")))

    def rahmen(self):
        links, rechts, oben, unten = (int(v) for v in
                                      self.sitzung.eigenschaft(self.fenster, "_NET_FRAME_EXTENTS").split(","))
        return links, rechts, oben, unten

    def test_maps_centred_on_the_screen_by_its_outer_size(self):
        links, rechts, oben, unten = self.rahmen()

        def aussen():
            g = self.sitzung.geometrie(self.fenster)
            return g["x"] - links, g["y"] - oben, g["w"] + links + rechts, g["h"] + oben + unten

        erwartet = lambda a: ((BREITE - a[2]) // 2, (HOEHE - a[3]) // 2)
        self.assertTrue(warte(lambda: aussen()[:2] == erwartet(aussen()), 5),
                        f"outer {aussen()} not centred at {erwartet(aussen())}")

    def test_fixed_size_and_no_minimize_or_maximize(self):
        hinweise = self.sitzung.xprop("-id", self.fenster, "WM_NORMAL_HINTS")
        g = self.sitzung.geometrie(self.fenster)
        self.assertIn(f"program specified minimum size: {g['w']} by {g['h']}", hinweise)
        self.assertIn(f"program specified maximum size: {g['w']} by {g['h']}", hinweise)

        # What the program asks for: Motif functions without minimize (8)
        # and maximize (16), decorations without their boxes (32, 64).
        flags, funktionen, dekoration = (int(v, 16) for v in
                                         self.sitzung.eigenschaft(self.fenster, "_MOTIF_WM_HINTS").split(",")[:3])
        self.assertTrue(flags & 1 and flags & 2)
        self.assertEqual(funktionen & (8 | 16), 0)
        self.assertEqual(dekoration & (1 | 32 | 64), 0)
        self.assertTrue(funktionen & 32, "close stays")

        # What the window manager offers: no maximize, no resize. (openbox
        # keeps minimize on every window whatever the hints say.)
        erlaubt = self.sitzung.eigenschaft(self.fenster, "_NET_WM_ALLOWED_ACTIONS")
        for aktion in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(aktion, erlaubt)
        self.assertIn("_NET_WM_ACTION_CLOSE", erlaubt)

    def test_title_taskbar_and_no_icon(self):
        self.assertEqual(self.sitzung.eigenschaft(self.fenster, "_NET_WM_NAME"), '"Kessomat"')
        self.assertIn("_NET_WM_WINDOW_TYPE_NORMAL", self.sitzung.eigenschaft(self.fenster, "_NET_WM_WINDOW_TYPE"))
        zustand = self.sitzung.eigenschaft(self.fenster, "_NET_WM_STATE") or ""
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", zustand)
        self.assertIsNone(self.sitzung.eigenschaft(self.fenster, "WM_TRANSIENT_FOR"))
        clients = self.sitzung.xprop("-root", "_NET_CLIENT_LIST")
        self.assertIn(hex(int(self.fenster)), clients)
        self.assertEqual(clients.count("0x"), 1, "one window, one taskbar entry")

    def test_stays_above_another_active_window(self):
        self.assertIn("_NET_WM_STATE_ABOVE", self.sitzung.eigenschaft(self.fenster, "_NET_WM_STATE"))
        andere = self.sitzung._starte(["xmessage", "-center", "-name", "Anderes", "Anderes Programm"],
                                      self.sitzung.env)
        self.addCleanup(andere.kill)
        anderes = self.sitzung.fenster("Anderes")
        self.assertIsNotNone(anderes)
        self.assertTrue(self.sitzung.aktiviere(anderes))
        self.assertEqual(self.sitzung.run("xdotool", "getactivewindow").strip(), anderes)

        def stapel():
            return [int(w, 16) for w in
                    self.sitzung.xprop("-root", "_NET_CLIENT_LIST_STACKING").split("#", 1)[1].split(",")]
        reihenfolge = stapel()
        self.assertGreater(reihenfolge.index(int(self.fenster)), reihenfolge.index(int(anderes)),
                           "the calculator is stacked above the active window")

    def test_closing_through_the_window_manager_ends_with_code_0(self):
        if FOTO:
            self.sitzung.bildschirmfoto(FOTO)
        self.sitzung.schliesse(self.fenster)
        self.assertEqual(self.prozess.wait(timeout=30), 0)
        # Nothing is written on the way, not even a warning.
        with open(self.ausgabe, encoding="utf-8", errors="replace") as ausgabe:
            self.assertEqual(ausgabe.read(), "")


class FensterOhneFenstermanager(unittest.TestCase):
    """What the program itself sets on its window, before a window manager
    adds its own (openbox gives an icon-less window a generic one)."""

    def test_the_program_gives_its_window_no_icon(self):
        with Sitzung(fenstermanager=False) as sitzung:
            prozess = sitzung.starte_programm(PROGRAMM)
            fenster = sitzung.fenster("Kessomat")
            self.assertIsNotNone(fenster, "the window did not map")
            # The program has set its window's properties by now: the title.
            self.assertEqual(sitzung.eigenschaft(fenster, "_NET_WM_NAME"), '"Kessomat"')
            self.assertIsNone(sitzung.eigenschaft(fenster, "_NET_WM_ICON"))
            # Nor an icon the old way (icon pixmap, mask or window).
            self.assertNotIn("icon", sitzung.xprop("-id", fenster, "WM_HINTS"))
            self.assertIsNone(prozess.poll())
            prozess.terminate()
            prozess.wait(timeout=10)


class FensterBei120Dpi(unittest.TestCase):
    """A screen of 120 dots per inch: the whole window grows by 120/96,
    fonts and layout alike, and is centred by its new outer size."""

    def test_grows_with_the_screen_and_stays_centred(self):
        with Sitzung(dpi=120) as sitzung:
            prozess = sitzung.starte_programm(PROGRAMM)
            fenster = sitzung.fenster("Kessomat")
            self.assertIsNotNone(fenster)
            self.assertTrue(warte(lambda: sitzung.eigenschaft(fenster, "_NET_FRAME_EXTENTS")))
            g = sitzung.geometrie(fenster)
            self.assertEqual((g["w"], g["h"]), (480, 386))  # 384 x 309 at 125 %
            links, rechts, oben, unten = (int(v) for v in
                                          sitzung.eigenschaft(fenster, "_NET_FRAME_EXTENTS").split(","))

            # Qt places windows in device-independent pixels; at 125 % not
            # every screen pixel is a whole number of those, so the formula's
            # pixel can be missed by one.
            def abstand():
                g = sitzung.geometrie(fenster)
                breite, hoehe = g["w"] + links + rechts, g["h"] + oben + unten
                return (abs(g["x"] - links - (BREITE - breite) // 2), abs(g["y"] - oben - (HOEHE - hoehe) // 2))
            self.assertTrue(warte(lambda: max(abstand()) <= 1, 5), abstand())
            prozess.terminate()
            prozess.wait(timeout=10)


if __name__ == "__main__":
    PROGRAMM, FOTO = kommandozeile()
    unittest.main(verbosity=2)
