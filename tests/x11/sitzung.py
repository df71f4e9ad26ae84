# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""A private X session for the real-window tests: Xvfb, the openbox window
manager and a D-Bus session bus (which starts the accessibility bus on
demand). Each is started in a process group of its own and ended with that
group, so a test run ends exactly the processes it started, and nothing of
the caller's desktop is touched."""

import os
import re
import signal
import subprocess
import tempfile
import time

BREITE, HOEHE = 1024, 768


def warte(bedingung, sekunden=10.0, schritt=0.05):
    """Polls until bedingung() gives something true; returns it, or None."""
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        wert = bedingung()
        if wert:
            return wert
        time.sleep(schritt)
    return None


class Sitzung:
    def __init__(self, locale="de_DE.UTF-8", fenstermanager=True, dpi=None):
        self.locale = locale
        self.fenstermanager = fenstermanager
        self.dpi = dpi
        self.prozesse = []
        self.tmp = tempfile.TemporaryDirectory(prefix="kessomat-x11-")
        self.env = None

    def _starte(self, argumente, env, **kw):
        p = subprocess.Popen(argumente, env=env, start_new_session=True, **kw)
        self.prozesse.append(p)
        return p

    def __enter__(self):
        try:
            self._auf()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _auf(self):
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        basis = {k: v for k, v in os.environ.items()
                 if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
        basis.update({"XDG_RUNTIME_DIR": runtime, "HOME": self.tmp.name,
                      "LC_ALL": self.locale, "LANG": self.locale, "LANGUAGE": ""})

        lesen, schreiben = os.pipe()
        self._starte(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", f"{BREITE}x{HOEHE}x24",
                      "-nolisten", "tcp", "-noreset"], basis, pass_fds=(schreiben,),
                     stderr=subprocess.DEVNULL)
        os.close(schreiben)
        nummer = b""
        while not nummer.endswith(b"\n"):
            stueck = os.read(lesen, 16)
            if not stueck:
                raise RuntimeError("Xvfb did not start")
            nummer += stueck
        os.close(lesen)
        basis["DISPLAY"] = ":" + nummer.decode().strip()

        if self.dpi:
            # What a desktop's display settings write: the X resource that
            # toolkits read the screen's dots per inch from.
            from Xlib import Xatom, display
            anzeige = display.Display(basis["DISPLAY"])
            anzeige.screen().root.change_property(anzeige.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                                  f"Xft.dpi:\t{self.dpi}\n".encode())
            anzeige.sync()
            anzeige.close()

        bus = self._starte(["dbus-daemon", "--session", "--nofork", "--print-address=1"], basis,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        basis["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.env = basis

        if self.fenstermanager:
            self._starte(["openbox", "--sm-disable"], basis, stderr=subprocess.DEVNULL)
            if not warte(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop("-root")):
                raise RuntimeError("openbox did not start")

    def __exit__(self, *fehler):
        for p in reversed(self.prozesse):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for p in reversed(self.prozesse):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        self.tmp.cleanup()
        return False

    # --- X helpers -------------------------------------------------------

    def run(self, *argumente, check=True):
        return subprocess.run(argumente, env=self.env, capture_output=True, text=True, check=check).stdout

    def xprop(self, *argumente):
        return self.run("xprop", *argumente, check=False)

    def eigenschaft(self, fenster, name):
        """The value text of one property of a window, or None."""
        zeile = self.xprop("-id", str(fenster), name)
        if "not found" in zeile or "no such atom" in zeile:
            return None
        trenner = "=" if "=" in zeile else ":"
        if trenner not in zeile:
            return None
        return zeile.split(trenner, 1)[1].strip()

    def fenster(self, titel, sekunden=15):
        """The id of the mapped top-level window with exactly this title."""
        def suche():
            # xdotool matches names without regard to case; the error box's
            # title differs from the window's in case only.
            ids = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(titel)}$",
                           check=False).split()
            genau = [i for i in ids if self.run("xdotool", "getwindowname", i, check=False).rstrip("\n") == titel]
            return genau[-1] if genau else None
        return warte(suche, sekunden)

    def taste(self, *tasten):
        self.run("xdotool", "key", "--delay", "40", *tasten)

    def tippe(self, text):
        self.run("xdotool", "type", "--delay", "40", text)

    def aktiviere(self, fenster):
        """Activates the window; True once it is the active one. On a busy
        machine this can take a while, and keys sent before it go nowhere."""
        self.run("xdotool", "windowactivate", "--sync", str(fenster), check=False)
        return bool(warte(lambda: self.run("xdotool", "getactivewindow", check=False).strip() == str(fenster), 20))

    def schliesse(self, fenster):
        """Asks the window manager to close the window, as its close box or a
        taskbar does (_NET_CLOSE_WINDOW); the program gets WM_DELETE_WINDOW."""
        from Xlib import X, display
        from Xlib.protocol import event
        anzeige = display.Display(self.env["DISPLAY"])
        wurzel = anzeige.screen().root
        nachricht = event.ClientMessage(window=anzeige.create_resource_object("window", int(fenster)),
                                        client_type=anzeige.intern_atom("_NET_CLOSE_WINDOW"),
                                        data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        wurzel.send_event(nachricht, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        anzeige.sync()
        anzeige.close()

    def geometrie(self, fenster):
        """Client area: absolute x, y, width, height."""
        info = self.run("xwininfo", "-id", str(fenster))
        werte = {}
        for schluessel, muster in (("x", r"Absolute upper-left X:\s+(-?\d+)"),
                                   ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                                   ("w", r"Width:\s+(\d+)"), ("h", r"Height:\s+(\d+)")):
            werte[schluessel] = int(re.search(muster, info).group(1))
        return werte

    def bildschirmfoto(self, pfad):
        self.run("import", "-window", "root", pfad, check=False)

    def starte_programm(self, programm, *argumente, ausgabe=None):
        """Starts the program; its output goes to the file ausgabe, or else
        to the test's own, where a sanitizer's report shows."""
        # Qt talks to the accessibility bus only when asked to, or when a
        # screen reader is running; the tests read the window as one would.
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        if ausgabe is None:
            return self._starte([programm, *argumente], env)
        with open(ausgabe, "wb") as datei:
            return self._starte([programm, *argumente], env, stdout=datei, stderr=subprocess.STDOUT)
