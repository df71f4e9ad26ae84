#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Start-up benchmark: the time from starting a program to its window being
mapped on an X server (Xvfb), and its resident memory once shown; the median
of several runs of kessomat and, alternating with it, of a bare Qt Widgets
window of the same size and number of controls (the floor).

    bench/start.py build/app/kessomat build/bench/leerfenster [RUNS]
"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
from sitzung import Sitzung  # noqa: E402
from Xlib import X, display  # noqa: E402

FENSTER_GESETZT = 0.3  # seconds for the first paint before memory is read


def ein_lauf(sitzung, programm):
    anzeige = display.Display(sitzung.env["DISPLAY"])
    wurzel = anzeige.screen().root
    wurzel.change_attributes(event_mask=X.SubstructureNotifyMask)
    anzeige.sync()
    env = dict(sitzung.env)
    start = time.monotonic()
    prozess = subprocess.Popen([programm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            ereignis = anzeige.next_event()
            if ereignis.type == X.MapNotify and not ereignis.override:
                dauer = time.monotonic() - start
                break
        time.sleep(FENSTER_GESETZT)
        with open(f"/proc/{prozess.pid}/status") as status:
            rss = next(int(z.split()[1]) for z in status if z.startswith("VmRSS:"))
        return dauer, rss
    finally:
        prozess.terminate()
        prozess.wait()
        anzeige.close()


def main():
    programm, boden = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    laeufe = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    ergebnisse = {programm: [], boden: []}
    # No window manager: a mapped window is mapped at once, and nothing else
    # draws. No accessibility bus: a desktop without a screen reader.
    with Sitzung("de_DE.UTF-8", fenstermanager=False) as sitzung:
        for p in (programm, boden):  # warm the file cache
            ein_lauf(sitzung, p)
        for _ in range(laeufe):
            for p in (programm, boden):
                ergebnisse[p].append(ein_lauf(sitzung, p))
    zeilen = {}
    for p, werte in ergebnisse.items():
        zeilen[p] = (statistics.median(w[0] for w in werte) * 1000, statistics.median(w[1] for w in werte) / 1024)
    (zk, mk), (zb, mb) = zeilen[programm], zeilen[boden]
    print(f"runs: {laeufe} each, median")
    print(f"{'':14}{'to mapped':>12}{'resident':>12}")
    print(f"{'kessomat':14}{zk:>9.1f} ms{mk:>8.1f} MiB")
    print(f"{'bare window':14}{zb:>9.1f} ms{mb:>8.1f} MiB")
    print(f"{'ratio':14}{zk / zb:>12.2f}{mk / mb:>12.2f}   (goal: at most 1.05 and 1.15)")


if __name__ == "__main__":
    main()
