#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The promises of the values that hold at any look, by simulation with fixed
# seeds (20 000 fair sessions of 20 000 spins, looked at by 1 000, 10 000 and
# 20 000; 2 000 sessions of each croupier and each biased wheel), checked and
# tabulated by jederzeit_pruefung.py. Takes about an hour on two quiet cores;
# a scale below 1 takes fewer sessions (0.25: 5 000 fair sessions).
#
#   bench/jederzeit.sh [build/bench/kessomat_bench_jederzeit [scale]]
set -eu
programm=${1:-build/bench/kessomat_bench_jederzeit}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$programm" "${2:-1}" > "$ordner/jederzeit.json"
/usr/bin/python3 "$(dirname "$0")/jederzeit_pruefung.py" "$ordner/jederzeit.json"
