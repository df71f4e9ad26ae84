# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""A private X session for the real-window tests: Xvfb, the openbox window
manager and a D-Bus session bus (which starts the accessibility bus on
demand). Each is started in a process group of its own and ended with that
group, so a test run ends exactly the processes it started, and nothing of
the caller's desktop is touched.

What every process of a session writes goes to a log file in the session's
temporary folder. When a test fails while a session is open, the test's
output gets the session's report: the programs under test with their exit
status and output, the windows that are mapped, what the window manager
manages, the names on the session bus, and the logs of the X server, the
window manager and the bus (see Bericht at the end of this file)."""

import glob
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BREITE, HOEHE = 1024, 768


# How a user may scale Qt, choose its style, theme or input method, or point
# fontconfig and the XDG folders at configuration of their own: a session
# shows the window as the test sets it up, not as the caller's desktop would.
BENUTZEREINSTELLUNGEN = (
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI", "QT_STYLE_OVERRIDE",
    "QT_QPA_PLATFORMTHEME", "FONTCONFIG_FILE", "FONTCONFIG_PATH",
    "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS")


def warte(bedingung, sekunden=10.0, schritt=0.05):
    """Polls until bedingung() gives something true; returns it, or None."""
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        wert = bedingung()
        if wert:
            return wert
        time.sleep(schritt)
    return None


def _zustand(pid):
    """How a child process stands, without reaping it: a reaped child's id
    may belong to another process at once, and so may its process group's."""
    try:
        info = os.waitid(os.P_PID, pid, os.WEXITED | os.WNOHANG | os.WNOWAIT)
    except ChildProcessError:
        return "reaped"
    if info is None:
        return "running"
    if info.si_code == os.CLD_EXITED:
        return f"exited with status {info.si_status}"
    return f"ended by signal {info.si_status}"


# Put before a session's command: should the test's process die before it
# could end the session (killed by a timeout, say), the kernel ends the
# session's processes with it (PR_SET_PDEATHSIG, kept across the exec).
# setpriv sets it in the new process without running any Python there,
# which after a fork of a threaded test process (pyatspi) could deadlock.
MIT_DEM_TEST_ENDEN = ["setpriv", "--pdeathsig", "TERM", "--"]


def _ende_der_datei(pfad, zeichen=6000):
    try:
        with open(pfad, encoding="utf-8", errors="replace") as datei:
            text = datei.read()
    except OSError as fehler:
        return f"(unreadable: {fehler})"
    if len(text) > zeichen:
        text = f"[... {len(text) - zeichen} characters before]\n" + text[-zeichen:]
    return text or "(empty)"


class Prozesse:
    """The processes one session starts, each in a process group of its own
    with its output in a log file; ended together, and only those."""

    # Sessions started and not yet ended, for the failure report.
    offen = []

    def __init__(self, praefix):
        self.prozesse = []
        self.tmp = tempfile.TemporaryDirectory(prefix=praefix)
        self.protokolle = os.path.join(self.tmp.name, "log")
        os.mkdir(self.protokolle)
        self.env = None
        self._beendet = False
        Prozesse.offen.append(self)

    def _starte(self, argumente, env, name=None, programm=False, **kw):
        """Starts a process in a new process group. What it writes goes to
        a log file of the session unless stdout or stderr say otherwise."""
        name = name or os.path.basename(argumente[0])
        protokoll = None
        if "stdout" not in kw and "stderr" not in kw:
            protokoll = os.path.join(self.protokolle, f"{name}-{len(self.prozesse)}.log")
            with open(protokoll, "wb") as datei:
                p = subprocess.Popen(MIT_DEM_TEST_ENDEN + list(argumente), env=env, start_new_session=True,
                                     stdout=datei, stderr=subprocess.STDOUT, **kw)
        else:
            p = subprocess.Popen(MIT_DEM_TEST_ENDEN + list(argumente), env=env, start_new_session=True, **kw)
        p.kessomat_name = name
        p.kessomat_protokoll = protokoll
        p.kessomat_programm = programm
        # What of its log the test's output has shown already: True for all
        # (the test reads it itself), or the text a report showed.
        p.kessomat_gezeigt = None
        self.prozesse.append(p)
        return p

    def __enter__(self):
        try:
            self._auf()
        except BaseException:
            # What went wrong while starting, and then end what did start.
            sys.stderr.write(self.bericht())
            self._beende()
            raise
        return self

    def __exit__(self, typ=None, wert=None, verlauf=None):
        # A failure leaves the block with an exception; a script that ends
        # well leaves it with sys.exit(0).
        gut = typ is None or (issubclass(typ, SystemExit) and wert.code in (0, None))
        if not gut and not self._beendet:
            sys.stderr.write(self.bericht())
        self._beende()
        return False

    def _beende(self):
        """Ends every process group the session started whose leader it has
        not yet reaped; a reaped leader's group id may already be another's.
        Can be called more than once."""
        if self._beendet:
            return
        self._beendet = True
        if self in Prozesse.offen:
            Prozesse.offen.remove(self)
        zu_beenden = []
        for p in reversed(self.prozesse):
            if p.returncode is not None:
                continue
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            zu_beenden.append(p)
        for p in zu_beenden:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                # Still unreaped, so the group id is still this one's.
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
        # What a program under test wrote (a sanitizer's report, a warning)
        # shows in the test's output, as if it had written there itself.
        for p in self.prozesse:
            if p.kessomat_programm and p.kessomat_protokoll and p.kessomat_gezeigt is not True:
                text = _ende_der_datei(p.kessomat_protokoll, 100000)
                if text not in ("(empty)", p.kessomat_gezeigt):
                    sys.stderr.write(f"--- output of {p.kessomat_name} (pid {p.pid}) ---\n{text}\n")
        self.tmp.cleanup()

    def _starte_bus(self, env):
        """A session bus of the session's own; returns its address. The bus
        and the services it starts write into its log."""
        lesen, schreiben = os.pipe()
        bus = self._starte(["dbus-daemon", "--session", "--nofork", f"--print-address={schreiben}"], env,
                           pass_fds=(schreiben,))
        os.close(schreiben)
        with os.fdopen(lesen) as adresse:
            zeile = adresse.readline().strip()
        if not zeile:
            raise RuntimeError(f"the session bus did not start ({_zustand(bus.pid)})")
        return zeile

    def run(self, *argumente, check=True, timeout=60):
        return subprocess.run(argumente, env=self.env, capture_output=True, text=True, check=check,
                              timeout=timeout).stdout

    # --- the failure report ------------------------------------------------

    def _bericht_prozesse(self):
        zeilen = []
        for p in self.prozesse:
            zustand = f"exited with status {p.returncode}" if p.returncode is not None else _zustand(p.pid)
            if p.returncode is not None and p.returncode < 0:
                zustand = f"ended by signal {-p.returncode}"
            befehl = " ".join(map(str, p.args[len(MIT_DEM_TEST_ENDEN):]))
            zeilen.append(f"  {p.kessomat_name} (pid {p.pid}): {zustand}: {befehl}")
        return "\n".join(zeilen)

    def _bericht_fenster(self):
        """The session's own part of the report: windows, managers, bus."""
        return ""

    def _versuche(self, *argumente):
        try:
            ergebnis = subprocess.run(argumente, env=self.env, capture_output=True, text=True, timeout=10)
            return (ergebnis.stdout + ergebnis.stderr).rstrip() or "(nothing)"
        except (OSError, subprocess.SubprocessError) as fehler:
            return f"({' '.join(argumente)} failed: {fehler})"

    def _bericht_bus(self):
        if not self.env or "DBUS_SESSION_BUS_ADDRESS" not in self.env:
            return ""
        namen = self._versuche("dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                               "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.ListNames")
        namen = re.findall(r'string "([^"]+)"', namen) or [namen]
        return "names on the session bus: " + ", ".join(n for n in namen if not n.startswith(":")) + "\n"

    def bericht(self):
        """What the session saw: for a failing test's output."""
        teile = [f"\n======== session report ({self.tmp.name}) ========",
                 "processes:", self._bericht_prozesse()]
        try:
            teile.append(self._bericht_fenster())
            teile.append(self._bericht_bus())
        except Exception as fehler:  # a report must not hide the failure it explains
            teile.append(f"(report incomplete: {fehler!r})")
        for p in self.prozesse:
            if p.kessomat_protokoll:
                text = _ende_der_datei(p.kessomat_protokoll)
                if p.kessomat_gezeigt is not True:
                    p.kessomat_gezeigt = text  # not again at the end, unless more follows
                teile.append(f"--- output of {p.kessomat_name} (pid {p.pid}) ---\n{text}")
        teile.append("======== end of session report ========\n")
        return "\n".join(t for t in teile if t)


class Sitzung(Prozesse):
    def __init__(self, locale="de_DE.UTF-8", fenstermanager=True, dpi=None):
        super().__init__("kessomat-x11-")
        self.locale = locale
        self.fenstermanager = fenstermanager
        self.dpi = dpi

    def _grundumgebung(self, ohne=(), **dazu):
        """The environment the session starts from: the caller's, without
        what leads to the caller's desktop or changes how Qt and fontconfig
        show a window there (and the names in ohne), with a runtime folder
        and home of the session's own, its locale, and dazu."""
        runtime = os.path.join(self.tmp.name, "runtime")
        os.mkdir(runtime, 0o700)
        weg = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XAUTHORITY",
               "XDG_SESSION_TYPE") + BENUTZEREINSTELLUNGEN + tuple(ohne)
        basis = {k: v for k, v in os.environ.items() if k not in weg}
        basis.update({"XDG_RUNTIME_DIR": runtime, "HOME": self.tmp.name, **dazu,
                      "LC_ALL": self.locale, "LANG": self.locale, "LANGUAGE": ""})
        return basis

    def _auf(self):
        basis = self._grundumgebung()

        lesen, schreiben = os.pipe()
        self._starte(["Xvfb", "-displayfd", str(schreiben), "-screen", "0", f"{BREITE}x{HOEHE}x24",
                      "-nolisten", "tcp", "-noreset"], basis, pass_fds=(schreiben,))
        os.close(schreiben)
        nummer = b""
        while not nummer.endswith(b"\n"):
            stueck = os.read(lesen, 16)
            if not stueck:
                raise RuntimeError("Xvfb did not start")
            nummer += stueck
        os.close(lesen)
        basis["DISPLAY"] = ":" + nummer.decode().strip()
        self.env = basis

        if self.dpi:
            # What a desktop's display settings write: the X resource that
            # toolkits read the screen's dots per inch from.
            from Xlib import Xatom, display
            anzeige = display.Display(basis["DISPLAY"])
            anzeige.screen().root.change_property(anzeige.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                                  f"Xft.dpi:\t{self.dpi}\n".encode())
            anzeige.sync()
            anzeige.close()

        basis["DBUS_SESSION_BUS_ADDRESS"] = self._starte_bus(basis)

        if self.fenstermanager:
            self._starte(["openbox", "--sm-disable"], basis)
            if not warte(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop("-root"), 60):
                raise RuntimeError("openbox did not start")

    # --- X helpers -------------------------------------------------------

    def anzeige(self):
        """A python-xlib connection to the session's X server; python-xlib
        takes the authorization file from this process's environment."""
        from Xlib import display
        vorher = os.environ.get("XAUTHORITY")
        if "XAUTHORITY" in self.env:
            os.environ["XAUTHORITY"] = self.env["XAUTHORITY"]
        try:
            return display.Display(self.env["DISPLAY"])
        finally:
            if vorher is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = vorher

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

    def fenster(self, titel, sekunden=60):
        """The id of the mapped top-level window with exactly this title.
        The wait is generous: on a machine busy with builds and a browser a
        start-up has been seen to take more than ten seconds, and a window
        that never maps costs only the waiting."""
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
        from Xlib import X
        from Xlib.protocol import event
        anzeige = self.anzeige()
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

    def starte_programm(self, programm, *argumente, ausgabe=None, env=None):
        """Starts the program; its output goes to the file ausgabe, or else
        to a log of the session that the test's output shows at the end
        (where a sanitizer's report shows) and in a failure's report."""
        # Qt talks to the accessibility bus only when asked to, or when a
        # screen reader is running; the tests read the window as one would.
        umgebung = dict(env if env is not None else self.env,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        name = os.path.basename(programm)
        if ausgabe is None:
            return self._starte([programm, *argumente], umgebung, name=name, programm=True)
        with open(ausgabe, "wb") as datei:
            p = self._starte([programm, *argumente], umgebung, name=name, programm=True,
                             stdout=datei, stderr=subprocess.STDOUT)
        p.kessomat_protokoll = ausgabe
        p.kessomat_gezeigt = True  # the test reads it itself
        return p

    # --- the failure report ------------------------------------------------

    def _bericht_fenster(self):
        if not self.env or "DISPLAY" not in self.env:
            return ""
        teile = [f"mapped windows on {self.env['DISPLAY']} (id, title, class, absolute geometry):",
                 self._abgebildete_fenster()]
        wurzel = self._versuche("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_ACTIVE_WINDOW",
                                "_NET_CLIENT_LIST_STACKING")
        teile += ["the window manager's view (root window):", wurzel]
        for fenster in re.findall(r"0x[0-9a-f]+", wurzel.split("_NET_CLIENT_LIST_STACKING", 1)[-1]):
            teile.append(f"client {fenster}:")
            teile.append(self._versuche("xprop", "-id", fenster, "WM_NAME", "_NET_WM_STATE", "_NET_FRAME_EXTENTS",
                                        "WM_STATE", "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"))
        return "\n".join(teile)


    def _abgebildete_fenster(self):
        """Every viewable window, indented by depth, with its title."""
        from Xlib import X, error
        anzeige = self.anzeige()
        zeilen = []

        def gehe(fenster, tiefe, x0, y0):
            for kind in fenster.query_tree().children:
                try:
                    if kind.get_attributes().map_state != X.IsViewable:
                        continue
                    g = kind.get_geometry()
                    name = kind.get_full_text_property(anzeige.intern_atom("_NET_WM_NAME")) or kind.get_wm_name()
                    klasse = kind.get_wm_class()
                except error.XError:
                    continue  # gone meanwhile
                x, y = x0 + g.x, y0 + g.y
                zeilen.append(f"{'  ' * tiefe}{hex(kind.id)} {name!r} {klasse or ''} {g.width}x{g.height}+{x}+{y}")
                gehe(kind, tiefe + 1, x + g.border_width, y + g.border_width)
        try:
            gehe(anzeige.screen().root, 1, 0, 0)
        finally:
            anzeige.close()
        return "\n".join(zeilen) or "  (none)"


class MutterSitzung(Sitzung):
    """A private Wayland session: GNOME's compositor mutter, headless, with
    one virtual 1280 x 1024 monitor, its own session bus and runtime folder,
    and Xwayland (x11=True) or no X server at all. env is what a client in
    that session gets: WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland, and
    with Xwayland also DISPLAY and XAUTHORITY."""

    BREITE, HOEHE = 1280, 1024

    def __init__(self, x11=True, locale="de_DE.UTF-8"):
        Prozesse.__init__(self, "kessomat-mutter-")
        self.locale = locale
        self.x11 = x11

    def _auf(self):
        # Settings from the compiled-in defaults, none written to disk.
        basis = self._grundumgebung(ohne=("XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"), GSETTINGS_BACKEND="memory")
        runtime = basis["XDG_RUNTIME_DIR"]
        self.env = basis
        basis["DBUS_SESSION_BUS_ADDRESS"] = self._starte_bus(basis)

        if self.x11:
            _x11_socketordner()
        name = f"kessomat-{os.getpid()}"
        mutter = self._starte(["mutter", "--headless", "--wayland", "--virtual-monitor",
                               f"{self.BREITE}x{self.HOEHE}", "--wayland-display", name]
                              + ([] if self.x11 else ["--no-x11"]), basis)
        if not warte(lambda: os.path.exists(os.path.join(runtime, name)) or mutter.poll() is not None, 60) \
                or mutter.poll() is not None:
            raise RuntimeError("mutter did not start")
        umgebung = dict(basis, WAYLAND_DISPLAY=name, XDG_SESSION_TYPE="wayland")
        if self.x11:
            # mutter names the Xwayland display in its log and writes the
            # X clients' authorization into the runtime folder.
            def anzeige():
                treffer = re.search(r"Using public X11 display (:\d+)", _ende_der_datei(mutter.kessomat_protokoll))
                return treffer and treffer.group(1)
            umgebung["DISPLAY"] = warte(anzeige, 60)
            if not umgebung["DISPLAY"]:
                raise RuntimeError("mutter named no X11 display")
            umgebung["XAUTHORITY"] = warte(lambda: (glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*"))
                                                    or [None])[0], 10)
            if not umgebung["XAUTHORITY"]:
                raise RuntimeError("mutter wrote no X authorization")
            self.env = umgebung
            if not warte(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop("-root"), 60):
                raise RuntimeError("mutter does not manage X11 windows")
        self.env = umgebung


def _x11_socketordner():
    """mutter starts Xwayland only where /tmp/.X11-unix is writable for
    every user and sticky, as the system's boot sets it up (systemd-tmpfiles:
    1777, owned by root); it makes the folder itself when it is missing, but
    with the umask's mode, and then refuses it. Set up as the boot would."""
    ordner = "/tmp/.X11-unix"
    try:
        os.mkdir(ordner, 0o1777)
    except FileExistsError:
        pass
    modus = os.stat(ordner).st_mode & 0o7777
    if modus != 0o1777 and os.stat(ordner).st_uid == os.getuid():
        sys.stderr.write(f"{ordner} had mode {modus:o}; set to 1777 as systemd-tmpfiles does\n")
        os.chmod(ordner, 0o1777)


def kommandozeile():
    """The command line every real-window test takes, PROGRAM [SCREENSHOT]:
    both as absolute paths (the screenshot None when not given), taken off
    sys.argv so that unittest gets the rest."""
    programm = os.path.abspath(sys.argv.pop(1))
    foto = None
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        foto = os.path.abspath(sys.argv.pop(1))
    return programm, foto


def gestartet(sitzung, ende_mit):
    """Starts the session, to be ended by the clean-up that ende_mit
    registers (unittest.addModuleCleanup, a test class's addClassCleanup,
    a test's addCleanup): so it ends even when the rest of the set-up fails
    (tearDown, tearDownClass or tearDownModule would then not run)."""
    ende_mit(sitzung.__exit__)
    sitzung.__enter__()
    return sitzung


class Bericht(unittest.TextTestResult):
    """Test results that add the report of every open session to a failure
    or an error, while the session still stands as the test left it."""

    def _berichte(self):
        for sitzung in list(Prozesse.offen):
            self.stream.write(sitzung.bericht())
            self.stream.flush()

    def addError(self, test, err):
        self._berichte()
        super().addError(test, err)

    def addFailure(self, test, err):
        self._berichte()
        super().addFailure(test, err)

    def addSubTest(self, test, subtest, err):
        if err is not None:
            self._berichte()
        super().addSubTest(test, subtest, err)


# Every real-window test program imports this module and runs unittest.main(),
# whose runner takes its result class from here.
unittest.TextTestRunner.resultclass = Bericht
