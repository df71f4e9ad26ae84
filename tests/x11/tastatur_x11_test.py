#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The count field under a German keyboard layout in a real window system:
dead keys compose their characters in Qt's own compose input method, and
the composed characters meet the same key filter as typed ones. Keys come
from xdotool, the field is read over the accessibility bus.
Usage: tastatur_x11_test.py PROGRAM [SCREENSHOT]"""

import os
import threading
import unittest

from sitzung import Sitzung, gestartet, kommandozeile, warte
from zugriff import anwendung, objekte, verbinde

PROGRAMM = None
FOTO = None
SITZUNG = None
pyatspi = None

# Qt's input method plugins; with QT_IM_MODULE unset the X11 platform takes
# the compose one, which reads the locale's compose table.
COMPOSE = "libcomposeplatforminputcontextplugin.so"
IM_VARIABLEN = ("QT_IM_MODULE", "QT_IM_MODULES", "XMODIFIERS")


def setUpModule():
    global SITZUNG, pyatspi
    SITZUNG = gestartet(Sitzung("de_DE.UTF-8"), unittest.addModuleCleanup)
    for name in IM_VARIABLEN:
        SITZUNG.env.pop(name, None)
    # The German layout for every client of this display, the program included.
    SITZUNG.run("setxkbmap", "-layout", "de")
    pyatspi = verbinde(SITZUNG)


def lies_datei(pfad, binaer=False):
    try:
        with open(pfad, "rb" if binaer else "r") as datei:
            return datei.read()
    except OSError:
        return b"" if binaer else ""


class Auswahl:
    """Owns the X primary selection (what a user selects in another
    program) with a text, and hands it to whoever asks, as long as it runs."""

    def __init__(self, text):
        from Xlib import X, Xatom, display
        self.X, self.Xatom = X, Xatom
        self.text = text.encode()
        self.anzeige = display.Display(SITZUNG.env["DISPLAY"])
        self.fenster = self.anzeige.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.utf8 = self.anzeige.intern_atom("UTF8_STRING")
        self.ziele = self.anzeige.intern_atom("TARGETS")
        self.fenster.set_selection_owner(Xatom.PRIMARY, X.CurrentTime)
        self.anzeige.sync()
        self.ende = threading.Event()
        self.faden = threading.Thread(target=self._bediene, daemon=True)
        self.faden.start()

    def _bediene(self):
        from Xlib.protocol import event
        X, Xatom = self.X, self.Xatom
        while not self.ende.is_set():
            if not self.anzeige.pending_events():
                self.ende.wait(0.02)
                continue
            anfrage = self.anzeige.next_event()
            if anfrage.type != X.SelectionRequest:
                continue
            eigenschaft = anfrage.property
            if anfrage.target == self.ziele:
                anfrage.requestor.change_property(eigenschaft, Xatom.ATOM, 32, [self.ziele, self.utf8])
            elif anfrage.target == self.utf8:
                anfrage.requestor.change_property(eigenschaft, self.utf8, 8, self.text)
            else:
                eigenschaft = X.NONE
            anfrage.requestor.send_event(event.SelectionNotify(
                time=anfrage.time, requestor=anfrage.requestor, selection=anfrage.selection,
                target=anfrage.target, property=eigenschaft))
            self.anzeige.flush()

    def schliesse(self):
        self.ende.set()
        self.faden.join()
        self.anzeige.close()


class DeutscheTastatur(unittest.TestCase):
    def setUp(self):
        self.ausgabe = os.path.join(SITZUNG.tmp.name, "ausgabe")
        self.prozess = SITZUNG.starte_programm(PROGRAMM, ausgabe=self.ausgabe)
        self.addCleanup(lambda: self.prozess.poll() is None and self.prozess.kill())
        self.fenster = SITZUNG.fenster("Kessomat")
        self.assertIsNotNone(self.fenster, f"the window did not map; the program said: {lies_datei(self.ausgabe)}")
        self.assertTrue(SITZUNG.aktiviere(self.fenster), "the window did not become active")
        self.app = anwendung("kessomat")
        self.assertIsNotNone(self.app, "the program is not on the accessibility bus")

    def feld(self):
        felder = [o for o in objekte(self.app) if o.getRoleName() == "text"]
        self.assertEqual([o.name for o in felder], ["Anzahl der Coups"])
        return felder[0]

    def feldtext(self):
        return self.feld().queryText().getText(0, -1)

    def test_dead_keys_compose_and_the_composed_characters_are_filtered(self):
        # The layout the keys are sent with is the German one.
        self.assertRegex(SITZUNG.run("setxkbmap", "-query"), r"layout:\s+de\b")

        # No input method chosen: Qt's compose input context is the one loaded.
        umgebung = lies_datei(f"/proc/{self.prozess.pid}/environ", binaer=True).split(b"\0")
        gesetzt = [v.decode() for v in umgebung if v.split(b"=", 1)[0].decode() in IM_VARIABLEN]
        self.assertEqual(gesetzt, [])
        geladen = {os.path.basename(z.split()[-1]) for z in lies_datei(f"/proc/{self.prozess.pid}/maps").splitlines()
                   if "platforminputcontexts" in z}
        self.assertEqual(geladen, {COMPOSE}, "the input method plugins the program loaded")

        # From the close button: Berechnen, the selected chance, the field.
        SITZUNG.taste("Tab", "Tab", "Tab")
        feld = self.feld()
        self.assertTrue(warte(lambda: feld.getState().contains(pyatspi.STATE_FOCUSED), 10),
                        "the count field did not take the focus")

        # 1 2, then ^ 3 (composes ³), ´ e (é), ` a (à; Shift+´ on this
        # layout), 4. Had the dead keys not composed, 3 would be in the
        # field; had the composed characters passed unfiltered, ³, é and à.
        SITZUNG.taste("1", "2", "dead_circumflex", "3", "dead_acute", "e", "dead_grave", "a", "4")
        gelesen = warte(lambda: (lambda t: t if t.endswith("4") else None)(self.feldtext()), 10)
        if FOTO:
            SITZUNG.bildschirmfoto(FOTO)
        self.assertEqual(gelesen, "124", f"the field holds {self.feldtext()!r}")

        # And the program calculates with what the field shows: 124 coups of
        # the even chance, expected 124 * 18 / 37 = 60.324... hits.
        SITZUNG.taste("Return")
        erwartung = lambda: [o.name for o in objekte(self.app) if o.description == "Erwartungswert"]
        self.assertEqual(warte(lambda: erwartung() == ["60,32"] and erwartung(), 10), ["60,32"], erwartung())

        SITZUNG.taste("alt+l")
        self.assertEqual(self.prozess.wait(timeout=30), 0, lies_datei(self.ausgabe))

    def test_middle_click_pastes_the_selection_unfiltered(self):
        auswahl = Auswahl("-5 x")
        self.addCleanup(auswahl.schliesse)
        x, y, breite, hoehe = self.feld().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        SITZUNG.run("xdotool", "mousemove", str(x + breite // 2), str(y + hoehe // 2), "click", "2")
        gelesen = warte(lambda: self.feldtext() or None, 10)
        self.assertEqual(gelesen, "-5 x", f"the field holds {self.feldtext()!r}")


if __name__ == "__main__":
    PROGRAMM, FOTO = kommandozeile()
    unittest.main(verbosity=2)
