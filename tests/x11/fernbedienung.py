#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""A remote control of the calculator: a process of its own that lists its
windows, calculates or closes it over the accessibility bus (AT-SPI), as a
screen reader or a test tool does, on any platform, Wayland included. It
runs apart from the test, since pyatspi binds to one session bus for good
when it is imported (zugriff.py reads the bus for a test's own process);
prints its answer as JSON.

Usage: fernbedienung.py fenster
       fernbedienung.py rechne CHANCE COUPS     (selects, fills in, presses Berechnen)
       fernbedienung.py schliesse               (presses Schließen)"""

import json
import sys

import pyatspi

from sitzung import warte
from zugriff import anwendung, objekte, panele


def eines(app, rolle, name):
    treffer = [o for o in objekte(app) if o.getRoleName() == rolle and o.name == name]
    if len(treffer) != 1:
        sys.exit(f"{len(treffer)} objects of role {rolle!r} named {name!r}")
    return treffer[0]


def druecke(objekt):
    aktion = objekt.queryAction()
    namen = [aktion.getName(i) for i in range(aktion.nActions)]
    for name in ("press", "toggle"):
        if name in [n.lower() for n in namen]:
            aktion.doAction([n.lower() for n in namen].index(name))
            return
    sys.exit(f"{objekt.name!r} offers no press action: {namen}")


def main(befehl, *argumente):
    app = anwendung("kessomat", 20)
    if app is None:
        sys.exit("kessomat is not on the accessibility bus")
    if befehl == "fenster":
        # The application's top-level windows.
        fenster = [app.getChildAtIndex(i) for i in range(app.childCount)]
        return [{"name": o.name, "sichtbar": o.getState().contains(pyatspi.STATE_SHOWING)}
                for o in fenster if o is not None]
    if befehl == "rechne":
        chance, coups = argumente
        druecke(eines(app, "radio button", chance))
        if not warte(lambda: eines(app, "radio button", chance).getState().contains(pyatspi.STATE_CHECKED), 10):
            sys.exit(f"{chance!r} did not become selected")
        feld = eines(app, "text", "Anzahl der Coups")
        feld.queryEditableText().setTextContents(coups)
        if not warte(lambda: feld.queryText().getText(0, -1) == coups, 10):
            sys.exit(f"the count field holds {feld.queryText().getText(0, -1)!r}")
        vorher = panele(app)
        druecke(eines(app, "push button", "Berechnen"))
        warte(lambda: panele(app) != vorher, 10)
        return panele(app)
    if befehl == "schliesse":
        druecke(eines(app, "push button", "Schließen"))
        return True
    sys.exit(f"unknown command {befehl!r}")


if __name__ == "__main__":
    print(json.dumps(main(*sys.argv[1:]), ensure_ascii=False))
