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

# Processor seconds of one run, to the millisecond (time(1) gives
# hundredths, too coarse beside wc -w's tenth of a second), from the
# kernel's account of the finished child.
lauf() {
    /usr/bin/python3 -c '
import os, sys
kind = os.posix_spawnp(sys.argv[1], sys.argv[1:], os.environ,
                       file_actions=[(os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0)])
_, status, r = os.wait4(kind, 0)
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(sys.argv[1] + " failed")
print("%.3f" % (r.ru_utime + r.ru_stime))' "$@"
}

# Peak memory of one run in KiB (a child's own, which a child of Python
# would not give: it counts the interpreter's pages before the program).
spitze() {
    /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}

# min, median and max of the numbers on standard input.
spanne() {
    sort -n | awk '{ w[NR] = $1 } END { printf "%.3f %.3f %.3f", w[1], w[int((NR + 1) / 2)], w[NR] }'
}

# The tool with the given options against wc -w, pair by pair.
gepaart() {
    : > "$ordner/a"; : > "$ordner/b"; : > "$ordner/q"
    lauf "$programm" --permanence "$ordner/10m.txt" "$@" > /dev/null  # warm-up, not counted
    lauf wc -w "$ordner/10m.txt" > /dev/null
    i=0
    while [ "$i" -lt "$paare" ]; do
        a=$(lauf "$programm" --permanence "$ordner/10m.txt" "$@")
        b=$(lauf wc -w "$ordner/10m.txt")
        echo "$a" >> "$ordner/a"
        echo "$b" >> "$ordner/b"
        awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", (b > 0 ? a / b : 0) }' >> "$ordner/q"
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
for _ in 1 2 3 4 5; do lauf "$programm" --permanence "$ordner/1m.txt" --wheel >> "$ordner/k"; done
echo "--wheel on 1 000 000 spins: $(spanne < "$ordner/k") s (min median max of 5)"
spitze_klein=$(spitze "$programm" --permanence "$ordner/1m.txt")
spitze_gross=$(spitze "$programm" --permanence "$ordner/10m.txt")
echo "peak memory: ${spitze_klein} KiB for 1 000 000 spins, ${spitze_gross} KiB for 10 000 000 spins"
