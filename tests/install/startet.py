#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
"""Starts a program in a private X session, waits for its window
"Kessomat" to map, closes it through the window manager and expects exit
status 0. Usage: startet.py PROGRAM"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from sitzung import Sitzung  # noqa: E402

with Sitzung() as sitzung:
    prozess = sitzung.starte_programm(sys.argv[1])
    fenster = sitzung.fenster("Kessomat")
    if not fenster:
        sys.exit("the window did not map")
    sitzung.schliesse(fenster)
    status = prozess.wait(timeout=30)
    sys.exit(0 if status == 0 else f"exit status {status}")
