#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The permanence window in a real X session with openbox, typed with
xdotool and read over the accessibility bus: typed spins give the table
tool's verdict and rows; a killed program loses no spin; a second program on
the same permanence shows it read-only and takes it over; a read-only data
folder is said at once and the spins stay in memory. Screenshots at 100 %
and 200 % and above a maximized window go to FOLDER.
Usage: permanenz_x11_test.py PROGRAM KESSOMAT_TABLE FOLDER"""

import glob
import os
import re
import signal
import subprocess
import sys
import unittest

from sitzung import MutterSitzung, Sitzung, gestartet, warte
from zugriff import objekte, verbinde

PROGRAMM = TABELLE = FOTOS = None
SITZUNG = None
pyatspi = None
TITEL = "Kessomat-Permanenz"


def setUpModule():
    global SITZUNG, pyatspi
    SITZUNG = gestartet(Sitzung("de_DE.UTF-8"), unittest.addModuleCleanup)
    pyatspi = verbinde(SITZUNG)


def lies(pfad):
    try:
        with open(pfad, encoding="utf-8", errors="replace") as datei:
            return datei.read()
    except OSError as fehler:
        return f"({fehler})"


def text(objekt):
    return objekt.queryText().getText(0, -1)


class Programm:
    """One running kessomat-permanenz, its X window and its accessible
    application, told apart from another one by its process id."""

    def __init__(self, test, daten, vorweg=(), env=None, sitzung=None, zugriff=True):
        self.sitzung = sitzung or SITZUNG
        self.daten = daten
        umgebung = dict(env or self.sitzung.env, XDG_DATA_HOME=daten,
                        XDG_CONFIG_HOME=os.path.join(os.path.dirname(daten), "einstellungen"))
        self.ausgabe = os.path.join(self.sitzung.tmp.name, f"ausgabe-{len(os.listdir(self.sitzung.tmp.name))}")
        if vorweg:
            self.prozess = self.sitzung.starte_programm(vorweg[0], *vorweg[1:], PROGRAMM, ausgabe=self.ausgabe,
                                                        env=umgebung)
        else:
            self.prozess = self.sitzung.starte_programm(PROGRAMM, ausgabe=self.ausgabe, env=umgebung)
        test.addCleanup(lambda: self.prozess.poll() is None and self.prozess.kill())
        pid = str(self.prozess.pid)
        self.fenster = warte(lambda: (self.sitzung.run("xdotool", "search", "--all", "--onlyvisible", "--pid", pid, "--name",
                                                       f"^{TITEL}$", check=False).split() or [None])[-1], 60)
        test.assertIsNotNone(self.fenster, f"no window; the program said: {lies(self.ausgabe)}")
        # The accessibility bus this process reads is that of the X session.
        self.app = warte(lambda: self._app(self.prozess.pid), 30) if zugriff else None
        test.assertTrue(self.app is not None or not zugriff, "the program is not on the accessibility bus")

    @staticmethod
    def _app(pid):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        return None

    def objekt(self, name):
        for o in objekte(self.app):
            if o.name == name:
                return o
        return None

    def wert(self, beschreibung):
        """The text of the label so described: its accessible name."""
        for o in objekte(self.app):
            if o.description == beschreibung:
                return o.name
        return None

    def tippe(self, text_):
        """Types the text into the active window, each line ended by the
        Return key (xdotool types a line feed as a key Qt does not take for
        Return)."""
        assert self.sitzung.aktiviere(self.fenster), "the window did not become active"
        for zeile in text_.split("\n")[:-1] if text_.endswith("\n") else text_.split("\n"):
            if zeile:
                self.sitzung.tippe(zeile)
            self.sitzung.taste("Return")

    def coups(self):
        return self.wert("Anzahl der Coups")

    def datei(self):
        dateien = glob.glob(os.path.join(self.daten, "kessomat", "permanenzen", "*.txt"))
        return dateien[0] if len(dateien) == 1 else dateien


def spins(pfad):
    return [int(z) for z in lies(pfad).splitlines() if z and not z.startswith("#")]


class Permanenzfenster(unittest.TestCase):
    def ordner(self):
        n = len(glob.glob(os.path.join(SITZUNG.tmp.name, "fall-*")))
        pfad = os.path.join(SITZUNG.tmp.name, f"fall-{n}", "daten")
        os.makedirs(pfad)
        return pfad

    def test_typed_spins_give_the_tools_verdict_and_rows_and_it_stays_on_top(self):
        p = Programm(self, self.ordner())
        self.assertIn("_NET_WM_STATE_ABOVE", SITZUNG.eigenschaft(p.fenster, "_NET_WM_STATE") or "")
        eingabe = [17, 5, 36, 0, 17, 23, 17, 32]
        p.tippe("".join(f"{z}\n" for z in eingabe))
        self.assertTrue(warte(lambda: p.coups() == f"Coups: {len(eingabe)}"), p.coups())
        # "00" is refused with the tool's message, and nothing is recorded.
        p.tippe("00\n")
        self.assertTrue(warte(lambda: "Doppelnull" in (p.wert("Meldung") or "")), p.wert("Meldung"))
        self.assertEqual(p.coups(), f"Coups: {len(eingabe)}")
        SITZUNG.taste("ctrl+a", "BackSpace")

        datei = p.datei()
        self.assertEqual(spins(datei), eingabe)
        tool = subprocess.run([TABELLE, "--permanence", datei, "--decimal-separator", ","], capture_output=True,
                              text=True, check=True).stdout.splitlines()
        urteil = p.wert("Urteil")
        self.assertTrue(urteil.startswith(f"Nach {len(eingabe)} Coups"), urteil)
        self.assertTrue(p.wert("Auffällig 1").startswith("Zahl 17"), p.wert("Auffällig 1"))

        tabelle = p.objekt("Alle Sätze").queryTable()
        self.assertEqual((tabelle.nRows, tabelle.nColumns), (159, len(re.split(r" {2,}", tool[0].strip()))))
        for zeile in (0, 1, 120):
            zellen = re.split(r" {2,}", tool[zeile + 1].strip())
            gelesen = [tabelle.getAccessibleAt(zeile, s).name for s in range(tabelle.nColumns)]
            self.assertEqual(gelesen, zellen)
        if FOTOS:
            SITZUNG.bildschirmfoto(os.path.join(FOTOS, "permanenz-x11-100.png"))

    def test_a_killed_program_loses_no_spin(self):
        daten = self.ordner()
        p = Programm(self, daten)
        eingabe = [(7 * i + 3) % 37 for i in range(40)]
        # A change of croupier among them, kept as the spins are.
        zeilen = [str(z) for z in eingabe[:20]] + ["W"] + [str(z) for z in eingabe[20:]]
        p.tippe("".join(f"{z}\n" for z in zeilen))
        self.assertTrue(warte(lambda: p.coups() == f"Coups: {len(eingabe)}", 30), p.coups())
        p.prozess.send_signal(signal.SIGKILL)
        p.prozess.wait()
        gespeichert = lambda pfad: [z for z in lies(pfad).splitlines() if z and not z.startswith("#")]
        self.assertEqual(gespeichert(p.datei()), zeilen)
        wieder = Programm(self, daten)
        self.assertTrue(warte(lambda: wieder.coups() == f"Coups: {len(eingabe)}"), wieder.coups())
        wieder.tippe("36\n")
        self.assertTrue(warte(lambda: gespeichert(wieder.datei()) == zeilen + ["36"]), gespeichert(wieder.datei()))

    def test_a_second_program_shows_it_read_only_and_takes_it_over(self):
        daten = self.ordner()
        erstes = Programm(self, daten)
        erstes.tippe("4\n8\n")
        self.assertTrue(warte(lambda: erstes.coups() == "Coups: 2"))
        zweites = Programm(self, daten)
        self.assertTrue(warte(lambda: zweites.coups() == "Coups: 2"), zweites.coups())
        self.assertIn("in einem anderen Kessomat-Permanenz-Fenster geöffnet", zweites.wert("Hinweis"))
        feld = zweites.objekt("Coup")
        self.assertTrue(feld.getState().contains(pyatspi.STATE_READ_ONLY))
        zweites.tippe("9\n")
        erstes.tippe("15\n")
        # The second follows what the first writes, and wrote nothing itself.
        self.assertTrue(warte(lambda: zweites.coups() == "Coups: 3"),
                        f"{zweites.coups()}, stored {spins(erstes.datei())}")
        self.assertEqual(spins(erstes.datei()), [4, 8, 15])

        uebernehmen = zweites.objekt("Hier übernehmen")
        uebernehmen.queryAction().doAction(0)
        self.assertTrue(warte(lambda: "übernommen" in (erstes.wert("Hinweis") or "")), erstes.wert("Hinweis"))
        self.assertTrue(warte(lambda: not zweites.objekt("Coup").getState().contains(pyatspi.STATE_READ_ONLY)))
        zweites.tippe("21\n")
        erstes.tippe("1\n")
        self.assertTrue(warte(lambda: erstes.coups() == "Coups: 4"),
                        f"{erstes.coups()!r}, {erstes.wert('Hinweis')!r}; {zweites.coups()!r}, {zweites.wert('Hinweis')!r}; "
                        f"stored {spins(erstes.datei())}")
        self.assertEqual(spins(erstes.datei()), [4, 8, 15, 21])

    def test_a_read_only_data_folder_is_said_and_the_spins_stay(self):
        daten = self.ordner()
        permanenzen = os.path.join(daten, "kessomat", "permanenzen")
        os.makedirs(permanenzen)
        with open(os.path.join(permanenzen, "Tisch 3.txt"), "w") as datei:
            datei.write("5\n")
        if os.geteuid() == 0:
            # Root writes through any mode: the folder is mounted read-only,
            # in a mount namespace of the program's own.
            vorweg = ["unshare", "--mount", "sh", "-c",
                      'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && exec "$@"', daten]
        else:
            os.chmod(os.path.join(permanenzen, "Tisch 3.txt"), 0o444)
            os.chmod(permanenzen, 0o555)
            self.addCleanup(os.chmod, permanenzen, 0o755)
            vorweg = ()
        p = Programm(self, daten, vorweg=vorweg)
        self.assertTrue(warte(lambda: p.coups() == "Coups: 1"), p.coups())
        hinweis = p.wert("Hinweis")
        self.assertIn("lässt sich nicht zum Schreiben öffnen", hinweis)
        self.assertIn("Speichern unter", hinweis)
        self.assertTrue(p.objekt("Speichern unter").getState().contains(pyatspi.STATE_SHOWING))
        p.tippe("17\n")
        self.assertTrue(warte(lambda: p.coups() == "Coups: 2"), p.coups())
        self.assertEqual(lies(os.path.join(permanenzen, "Tisch 3.txt")), "5\n")

    def test_a_full_disk_is_said_at_once_and_the_spins_stay(self):
        daten = self.ordner()
        # A disk of two pages: one holds a permanence that all but fills
        # its page, the other a filler; the second spin typed needs a page
        # more. The program sees it alone, in a mount namespace of its own.
        fuellen = ('mount -t tmpfs -o size=8k tmpfs "$0" && mkdir -p "$0/kessomat/permanenzen" && '
                   '{ printf "# x\\n"; yes 1 | head -n 2044; } > "$0/kessomat/permanenzen/Tisch.txt" && '
                   'head -c 4096 /dev/zero > "$0/fueller"; exec "$@"')
        namensraum = ["unshare", "--mount"] if os.geteuid() == 0 else ["unshare", "--user", "--map-root-user",
                                                                       "--mount"]
        p = Programm(self, daten, vorweg=[*namensraum, "sh", "-c", fuellen, daten])
        self.assertTrue(warte(lambda: p.coups() == "Coups: 2044"), f"{p.coups()}; {p.wert('Hinweis')}")
        p.tippe("17\n5\n")
        self.assertTrue(warte(lambda: "Speichern unter" in (p.wert("Hinweis") or "")), p.wert("Hinweis"))
        self.assertIn("ließ sich nicht in", p.wert("Hinweis"))
        self.assertTrue(p.objekt("Speichern unter").getState().contains(pyatspi.STATE_SHOWING))
        p.tippe("36\n")
        self.assertTrue(warte(lambda: p.coups() == "Coups: 2047"), p.coups())


MAXIMIERE = """
import sys
from Xlib import X, display
from Xlib.protocol import event
anzeige = display.Display()
atom = anzeige.intern_atom
nachricht = event.ClientMessage(window=anzeige.create_resource_object("window", int(sys.argv[1])),
                                client_type=atom("_NET_WM_STATE"),
                                data=(32, [1, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                           atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
anzeige.screen().root.send_event(nachricht, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
anzeige.sync()
"""


def maximiere(sitzung, fenster):
    """Asks the window manager to maximize the window (_NET_WM_STATE), from a
    process of its own: python-xlib fails on a second display in one process."""
    subprocess.run([sys.executable, "-c", MAXIMIERE, str(fenster)], env=sitzung.env, check=True, timeout=30)


def ueber_maximiertem_fenster(test, sitzung, foto):
    """The window stays above another window that is maximized and active:
    the window manager stacks it higher. Returns the screenshot's path."""
    daten = os.path.join(sitzung.tmp.name, "oben", "daten")
    os.makedirs(daten, exist_ok=True)
    p = Programm(test, daten, sitzung=sitzung, zugriff=sitzung is SITZUNG)
    p.tippe("17\n5\n36\n")
    spiel = sitzung._starte(["xmessage", "-title", "Livestream", "-geometry", "400x300+0+0", "Der Livestream"],
                            sitzung.env)
    test.addCleanup(lambda: spiel.poll() is None and spiel.kill())
    anderes = sitzung.fenster("Livestream", 30)
    test.assertIsNotNone(anderes)
    maximiere(sitzung, anderes)
    test.assertTrue(warte(lambda: "MAXIMIZED_HORZ" in (sitzung.eigenschaft(anderes, "_NET_WM_STATE") or "")),
                    sitzung.eigenschaft(anderes, "_NET_WM_STATE"))
    sitzung.aktiviere(anderes)

    def gestapelt():
        liste = sitzung.xprop("-root", "_NET_CLIENT_LIST_STACKING")
        ids = [int(i, 16) for i in re.findall(r"0x[0-9a-f]+", liste)]
        return ids.index(int(p.fenster)) > ids.index(int(anderes)) if int(anderes) in ids else False
    test.assertTrue(warte(gestapelt, 10), sitzung.xprop("-root", "_NET_CLIENT_LIST_STACKING"))
    if isinstance(sitzung, MutterSitzung):
        # Xwayland's root window cannot be read: the picture is put together
        # from the two windows, each read on its own, where they stand and
        # in the order the compositor stacks them.
        teile = []
        for i, fenster in enumerate((anderes, p.fenster)):
            bild = os.path.join(sitzung.tmp.name, f"fenster-{i}.png")
            sitzung.run("import", "-window", str(fenster), bild)
            g = sitzung.geometrie(fenster)
            teile += [bild, "-geometry", f"+{g['x']}+{g['y']}", "-composite"]
        sitzung.run("convert", "-size", f"{sitzung.BREITE}x{sitzung.HOEHE}", "xc:#303030", *teile, foto)
    else:
        sitzung.bildschirmfoto(foto)
    test.assertTrue(os.path.exists(foto), foto)
    return foto


class UeberDemSpiel(unittest.TestCase):
    def test_stays_above_a_maximized_active_window(self):
        ueber_maximiertem_fenster(self, SITZUNG, os.path.join(FOTOS or SITZUNG.tmp.name, "permanenz-x11-oben.png"))


class UnterMutter(unittest.TestCase):
    """In a Wayland session (mutter, with Xwayland) the window runs as an
    X11 client, so that it can stay on top, as the calculator does."""

    def test_stays_above_a_maximized_active_window_in_a_wayland_session(self):
        sitzung = gestartet(MutterSitzung(x11=True), self.addCleanup)
        ueber_maximiertem_fenster(self, sitzung, os.path.join(FOTOS or sitzung.tmp.name, "permanenz-wayland-oben.png"))


class Doppelt(unittest.TestCase):
    """At 200 %: the window twice as large, its texts sharp."""

    def test_at_200_percent(self):
        daten = os.path.join(SITZUNG.tmp.name, "doppelt", "daten")
        os.makedirs(daten)
        p = Programm(self, daten, env=dict(SITZUNG.env, QT_SCALE_FACTOR="2"))
        p.tippe("17\n5\n")
        self.assertTrue(warte(lambda: p.coups() == "Coups: 2"))
        g = SITZUNG.geometrie(p.fenster)
        self.assertGreaterEqual(g["w"], 2 * 300, g)
        if FOTOS:
            SITZUNG.bildschirmfoto(os.path.join(FOTOS, "permanenz-x11-200.png"))


if __name__ == "__main__":
    PROGRAMM, TABELLE = sys.argv[1], sys.argv[2]
    FOTOS = sys.argv[3] if len(sys.argv) > 3 else None
    if FOTOS:
        os.makedirs(FOTOS, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
