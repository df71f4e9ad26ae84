# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Reading the program over the accessibility bus (AT-SPI), as a screen
reader does. pyatspi binds to one session bus for good when it is imported,
so this module does not import it when it is loaded: a test points its own
process at the session first (verbinde), a helper process that runs in the
session (zugang.py) imports it with the environment it was given."""

import os

from sitzung import warte


# The descriptions of the seven result fields, in the window's order.
PANELE = ["Erwartungswert",
          "1 - Delta - Bereich unten", "1 - Delta - Bereich oben", "1 - Delta - Bereich Abweichung",
          "3 - Delta - Bereich unten", "3 - Delta - Bereich oben", "3 - Delta - Bereich Abweichung"]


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
