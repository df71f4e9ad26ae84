#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""The real-window tests' session helper: it ends exactly the processes it
started, also when a test module's set-up fails half-way, and a failing test
reports what the session saw. Usage: sitzung_test.py PROGRAM"""

import glob
import io
import os
import signal
import subprocess
import sys
import unittest
from unittest import mock

from sitzung import Prozesse, kommandozeile, warte

HIER = os.path.dirname(os.path.abspath(__file__))
PROGRAMM = None


def stat(pid):
    try:
        with open(f"/proc/{pid}/stat") as datei:
            return datei.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None


def startzeit(pid):
    """The process's start time in clock ticks, or None: with the id it
    names one process, even if the id is used again later."""
    felder = stat(pid)
    return felder and felder[19]


def lebt(pid, start):
    """Whether the process still runs; an ended one that nobody reaped yet
    (its parent gone, the init of a container that does not reap) does not."""
    felder = stat(pid)
    return bool(felder) and felder[19] == start and felder[0] != "Z"


def lies(pfad):
    with open(pfad) as datei:
        return datei.read().strip()


def prozesse_mit(variable, wert):
    """The command lines of the processes whose environment holds variable=wert."""
    gesucht = f"{variable}={wert}".encode()
    gefunden = []
    for verzeichnis in glob.glob("/proc/[0-9]*"):
        try:
            with open(f"{verzeichnis}/environ", "rb") as umgebung:
                if gesucht not in umgebung.read().split(b"\0"):
                    continue
            with open(f"{verzeichnis}/cmdline", "rb") as zeile:
                gefunden.append(zeile.read().replace(b"\0", b" ").decode(errors="replace"))
        except OSError:
            pass
    return gefunden


class Nur(Prozesse):
    """A session of plain processes."""

    def __init__(self):
        super().__init__("kessomat-sitzung-test-")

    def _auf(self):
        self.env = dict(os.environ)


class EndetWasSieStartete(unittest.TestCase):
    def test_ends_each_group_it_started_with_its_members(self):
        with Nur() as sitzung:
            datei = os.path.join(sitzung.tmp.name, "kind")
            # A leader with a member of its group that it started itself.
            leiter = sitzung._starte(["sh", "-c", f"sleep 300 & echo $! > {datei}; wait"], sitzung.env)
            kind = int(warte(lambda: os.path.exists(datei) and lies(datei)))
            starts = startzeit(leiter.pid), startzeit(kind)
        self.assertFalse(lebt(leiter.pid, starts[0]))
        # The member got the signal with its leader; it is not the
        # session's child, so nothing can wait for it, and it may take a
        # moment to go.
        self.assertTrue(warte(lambda: not lebt(kind, starts[1]), 10), "the group's member outlived the session")

    def test_leaves_processes_of_others_alone(self):
        fremd = subprocess.Popen(["sleep", "300"], start_new_session=True)
        self.addCleanup(fremd.wait)
        self.addCleanup(fremd.kill)
        with Nur() as sitzung:
            sitzung._starte(["sleep", "300"], sitzung.env)
        self.assertIsNone(fremd.poll(), "the session ended a process it did not start")

    def test_signals_no_group_whose_leader_it_has_reaped(self):
        # A reaped leader's id can belong to another process at once, and
        # so can the process group of that id.
        with Nur() as sitzung:
            fertig = sitzung._starte(["true"], sitzung.env)
            fertig.wait()
            laeuft = sitzung._starte(["sleep", "300"], sitzung.env)
            echt = os.killpg
            with mock.patch("sitzung.os.killpg", side_effect=echt) as killpg:
                sitzung.__exit__()
        gruppen = [aufruf.args[0] for aufruf in killpg.call_args_list]
        self.assertNotIn(fertig.pid, gruppen)
        self.assertIn(laeuft.pid, gruppen)
        self.assertEqual(laeuft.returncode, -signal.SIGTERM)

    def test_ends_what_it_started_when_starting_fails(self):
        class Scheitert(Nur):
            def _auf(self):
                super()._auf()
                self.gestartet = self._starte(["sleep", "300"], self.env)
                raise RuntimeError("planted: the next step fails")

        sitzung = Scheitert()
        with mock.patch("sys.stderr"), self.assertRaises(RuntimeError):
            sitzung.__enter__()
        self.assertEqual(sitzung.gestartet.returncode, -signal.SIGTERM)
        self.assertFalse(os.path.exists(sitzung.tmp.name))


class ModulMitScheiterndemSetUp(unittest.TestCase):
    def setUp(self):
        umgebung = dict(os.environ)
        self.addCleanup(lambda: (os.environ.clear(), os.environ.update(umgebung)))

    def test_a_failing_set_up_module_still_ends_the_session_and_reports_it(self):
        # The end-to-end test's module, run here, in this process (so that
        # nothing but the module's own clean-up can end its session), with
        # its set-up failing where it imports pyatspi.
        import befehle_x11_test as modul
        modul.PROGRAMM = PROGRAMM
        bericht = io.StringIO()
        with mock.patch.dict(sys.modules, {"pyatspi": None}):
            ergebnis = unittest.TextTestRunner(stream=bericht, verbosity=2).run(
                unittest.defaultTestLoader.loadTestsFromModule(modul))
        ausgabe = bericht.getvalue()
        self.assertEqual([str(test) for test, _ in ergebnis.errors], ["setUpModule (befehle_x11_test)"], ausgabe)
        self.assertEqual(ergebnis.testsRun, 0)

        # The report names the session and what it had started then.
        self.assertIn("======== session report (", ausgabe)
        tmp = ausgabe.split("======== session report (", 1)[1].split(")", 1)[0]
        for teil in ("Xvfb (pid", "dbus-daemon (pid", "openbox (pid", "mapped windows on :",
                     "_NET_SUPPORTING_WM_CHECK", "names on the session bus: org.freedesktop.DBus"):
            self.assertIn(teil, ausgabe)

        # ... and none of it runs on.
        self.assertEqual(prozesse_mit("XDG_RUNTIME_DIR", os.path.join(tmp, "runtime")), [], ausgabe)
        self.assertFalse(os.path.exists(tmp))


if __name__ == "__main__":
    PROGRAMM, _ = kommandozeile()  # no screenshot here
    unittest.main(verbosity=2)
