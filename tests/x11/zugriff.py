# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Reading the program over the accessibility bus (AT-SPI), as a screen
reader does. pyatspi binds to one session bus for good when it is imported,
so this module does not import it when it is loaded: a test points its own
process at the session first (verbinde), a helper process that runs in the
session (fernbedienung.py) imports it with the environment it was given."""

import os
import re
import xml.etree.ElementTree as ET
from pathlib import Path

from sitzung import warte

QUELLE = Path(__file__).resolve().parents[2]


def _panele():
    """The descriptions of the seven result fields, in the order the
    calculate command writes them: the order from the core's list of panels,
    each panel's description from the window's form."""
    befehl = (QUELLE / "core" / "befehl.h").read_text(encoding="utf-8")
    liste = re.search(r"AusgabePanels\{([^}]*)\}", befehl).group(1)
    form = ET.parse(QUELLE / "ui" / "Delta2.ui")
    beschreibung = {w.get("name"): w.findtext("property[@name='accessibleDescription']/string")
                    for w in form.iter("widget")}
    return [beschreibung[name] for name in re.findall(r'"(\w+)"', liste)]


PANELE = _panele()


def verbinde(sitzung):
    """Points this process at the session's bus and display, then imports
    pyatspi and returns it."""
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = sitzung.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ["DISPLAY"] = sitzung.env["DISPLAY"]
    import pyatspi
    return pyatspi


def objekte(wurzel):
    """The object and everything below it, depth first."""
    yield wurzel
    for i in range(wurzel.childCount):
        kind = wurzel.getChildAtIndex(i)
        if kind is not None:
            yield from objekte(kind)


def anwendung(name, sekunden=15):
    """The application of this name on the bus once it shows a window, or
    None when it does not within the time."""
    import pyatspi

    def suche():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        return None
    return warte(suche, sekunden)


def panele(app):
    """The texts of the result fields in PANELE's order; None for one that
    is not there."""
    gefunden = {o.description: o.name for o in objekte(app) if o.description in PANELE}
    return [gefunden.get(p) for p in PANELE]
