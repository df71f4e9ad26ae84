#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The promises of the values that hold at any look, by simulation with fixed
# seeds (10 000 fair sessions of 1 000 and of 10 000 spins; 2 000 sessions of
# each biased wheel), checked and tabulated by jederzeit_pruefung.py. Takes
# some minutes on two cores; a scale below 1 takes fewer sessions.
#
#   bench/jederzeit.sh [build/bench/kessomat_bench_jederzeit [scale]]
set -eu
programm=${1:-build/bench/kessomat_bench_jederzeit}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$programm" "${2:-1}" > "$ordner/jederzeit.json"
/usr/bin/python3 "$(dirname "$0")/jederzeit_pruefung.py" "$ordner/jederzeit.json"
