#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# Today's one-look Holm value, watched after every spin of a fair wheel: in
# how many evenings of 1 000 spins it is ever below 5 % (10 000 sessions,
# fixed seed), checked by blick_pruefung.py against scipy and a simulation of
# its own. About a minute on two cores.
#
#   bench/blick.sh [build/bench/kessomat_bench_blick [sessions [spins]]]
set -eu
programm=${1:-build/bench/kessomat_bench_blick}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
"$programm" "${2:-10000}" "${3:-1000}" > "$ordner/blick.json"
/usr/bin/python3 "$(dirname "$0")/blick_pruefung.py" "$ordner/blick.json"
