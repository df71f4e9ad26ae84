#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# kessomat-table --permanence on a generated permanence of ten million spins
# (every bet, all columns; and --wheel) against wc -w reading the same file:
# processor time (user + system), the two run in turn, pair by pair, both
# under LC_ALL=C.UTF-8, the ratio of each pair; min, median and max of
# seven pairs. Then --wheel on a million spins, and the peak memory at one
# and at ten million spins, which are alike when the spins are counted as
# they stream past.
#
#   bench/permanenz.sh [build/tabelle/kessomat-table] [PAARE]
set -eu
programm=${1:-build/tabelle/kessomat-table}
paare=${2:-7}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export LC_ALL=C.UTF-8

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

# Processor seconds of one run: "seconds peak-KiB".
lauf() {
    /usr/bin/time -f '%U %S %M' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.2f %d\n", $1 + $2, $3 }'
}

# min, median and max of the numbers on standard input.
spanne() {
    sort -n | awk '{ w[NR] = $1 } END { printf "%.2f %.2f %.2f", w[1], w[int((NR + 1) / 2)], w[NR] }'
}

# The tool with the given options against wc -w, pair by pair.
gepaart() {
    : > "$ordner/a"; : > "$ordner/b"; : > "$ordner/q"
    lauf "$programm" --permanence "$ordner/10m.txt" "$@" > /dev/null  # warm-up, not counted
    lauf wc -w "$ordner/10m.txt" > /dev/null
    i=0
    while [ "$i" -lt "$paare" ]; do
        a=$(lauf "$programm" --permanence "$ordner/10m.txt" "$@" | cut -d' ' -f1)
        b=$(lauf wc -w "$ordner/10m.txt" | cut -d' ' -f1)
        echo "$a" >> "$ordner/a"
        echo "$b" >> "$ordner/b"
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f\n", (b > 0 ? a / b : 0) }' >> "$ordner/q"
        i=$((i + 1))
    done
    echo "  tool $(spanne < "$ordner/a") s, wc -w $(spanne < "$ordner/b") s," \
         "ratio $(spanne < "$ordner/q") (min median max of $paare pairs)"
}

echo "10 000 000 spins ($(wc -c < "$ordner/10m.txt") bytes), processor time:"
echo "every bet, all columns:"
gepaart
echo "--wheel:"
gepaart --wheel
: > "$ordner/k"
for _ in 1 2 3 4 5; do lauf "$programm" --permanence "$ordner/1m.txt" --wheel | cut -d' ' -f1 >> "$ordner/k"; done
echo "--wheel on 1 000 000 spins: $(spanne < "$ordner/k") s (min median max of 5)"
spitze_klein=$(lauf "$programm" --permanence "$ordner/1m.txt" | cut -d' ' -f2)
spitze_gross=$(lauf "$programm" --permanence "$ordner/10m.txt" | cut -d' ' -f2)
echo "peak memory: ${spitze_klein} KiB for 1 000 000 spins, ${spitze_gross} KiB for 10 000 000 spins"
