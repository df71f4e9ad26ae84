#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# kessomat-table --permanence on a generated permanence of ten million spins
# (every bet, all columns) against wc -w reading the same file, median of
# five runs each; and the peak memory at one and at ten million spins, which
# are alike when the spins are counted as they stream past.
#
#   bench/permanenz.sh [build/tabelle/kessomat-table]
set -eu
programm=${1:-build/tabelle/kessomat-table}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT

# Twelve numbers a line, as a casino's printed permanence.
erzeuge() {
    awk -v n="$1" 'BEGIN {
        srand(37)
        for (i = 0; i < n; ++i)
            printf "%d%s", int(rand() * 37), (i % 12 == 11 || i == n - 1 ? "\n" : " ")
    }' > "$2"
}
erzeuge 1000000 "$ordner/1m.txt"
erzeuge 10000000 "$ordner/10m.txt"

# Median of five runs of a command: "seconds peak-KiB".
median() {
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p
}

set -- $(median "$programm" --permanence "$ordner/10m.txt")
sekunden=$1; spitze_gross=$2
set -- $(median wc -w "$ordner/10m.txt")
wc_sekunden=$1
set -- $(median "$programm" --permanence "$ordner/1m.txt")
spitze_klein=$2
set -- $(median "$programm" --permanence "$ordner/10m.txt" --plot "$ordner/ecart.svg")
plot_sekunden=$1; plot_spitze=$2

echo "10 000 000 spins ($(wc -c < "$ordner/10m.txt") bytes), every bet:"
echo "  kessomat-table --permanence: ${sekunden} s, wc -w: ${wc_sekunden} s," \
     "ratio $(awk "BEGIN { printf \"%.2f\", $sekunden / $wc_sekunden }")"
echo "  with --plot: ${plot_sekunden} s, peak ${plot_spitze} KiB"
echo "peak memory: ${spitze_klein} KiB for 1 000 000 spins, ${spitze_gross} KiB for 10 000 000 spins"
