#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The calculator end to end in a real window system, driven by real key
strokes (xdotool) and read through the accessibility bus as a screen reader
reads it (AT-SPI), under a German locale.
Usage: befehle_x11_test.py PROGRAM"""

import unittest

from sitzung import Sitzung, gestartet, kommandozeile, warte
from zugriff import anwendung, objekte, panele, verbinde

PROGRAMM = None
SITZUNG = None
pyatspi = None


def setUpModule():
    global SITZUNG, pyatspi
    SITZUNG = gestartet(Sitzung("de_DE.UTF-8"), unittest.addModuleCleanup)
    pyatspi = verbinde(SITZUNG)


class EndeZuEnde(unittest.TestCase):
    def starte(self):
        prozess = SITZUNG.starte_programm(PROGRAMM)
        self.addCleanup(lambda: prozess.poll() is None and prozess.kill())
        fenster = SITZUNG.fenster("Kessomat")
        self.assertIsNotNone(fenster, "the window did not map")
        self.assertTrue(SITZUNG.aktiviere(fenster), "the window did not become active")
        return prozess, fenster

    def test_keyboard_only_calculation_error_box_and_alt_l(self):
        prozess, fenster = self.starte()
        app = anwendung("kessomat")
        self.assertIsNotNone(app, "the program is not on the accessibility bus")

        # The focus starts on the close button: Tab to Berechnen, Tab to the
        # selected chance, Down to "Kol./Dutzend", Tab to the count field.
        SITZUNG.taste("Tab", "Tab", "Down", "Tab")
        SITZUNG.tippe("37")
        SITZUNG.taste("Return")
        erwartet = ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]
        self.assertEqual(warte(lambda: panele(app) == erwartet and erwartet, 10), erwartet, panele(app))

        # What a screen reader says of the count field and the chances.
        feld = [o for o in objekte(app) if o.getRoleName() == "text"]
        self.assertEqual([o.name for o in feld], ["Anzahl der Coups"])
        auswahl = [o.name for o in objekte(app) if o.getRoleName() == "radio button"
                   and o.getState().contains(pyatspi.STATE_CHECKED)]
        self.assertEqual(auswahl, ["Kol./Dutzend"])

        # A count with a full stop: the error box, captioned with the title.
        SITZUNG.taste("shift+Home")
        SITZUNG.tippe("1.000")
        SITZUNG.taste("Return")
        box = SITZUNG.fenster("kessomat")
        self.assertIsNotNone(box, "no error box")
        texte = warte(lambda: [o.name for o in objekte(app) if o.getRoleName() == "label"
                               and "valid integer" in (o.name or "")], 10)
        self.assertEqual(texte, ["''1.000'' is not a valid integer value."])
        self.assertTrue(SITZUNG.aktiviere(box), "the box did not become active")
        SITZUNG.taste("Return")
        self.assertTrue(warte(lambda: not SITZUNG.fenster("kessomat", 0.2), 5), "the box stayed open")
        self.assertEqual(panele(app), erwartet)

        self.assertTrue(SITZUNG.aktiviere(fenster))
        SITZUNG.taste("alt+l")
        self.assertEqual(prozess.wait(timeout=30), 0)

    def test_enter_space_or_l_right_after_start_end_the_program(self):
        for taste in ("Return", "space", "l"):
            with self.subTest(taste=taste):
                prozess, _ = self.starte()
                SITZUNG.taste(taste)
                self.assertEqual(prozess.wait(timeout=30), 0)


if __name__ == "__main__":
    PROGRAMM, _ = kommandozeile()  # no screenshot here
    unittest.main(verbosity=2)
