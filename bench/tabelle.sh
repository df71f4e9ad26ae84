#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# Rows per second of kessomat-table for one chance over a million counts with
# every column, and its peak memory for ten thousand and for a million rows:
# the two peaks are alike when rows stream out as they are computed.
#
#   bench/tabelle.sh [build/tabelle/kessomat-table]
set -eu
programm=${1:-build/tabelle/kessomat-table}

lauf() {
    /usr/bin/time -f '%e %M' "$programm" --chance 0 --coups "$1" --format tsv 2>&1 >/dev/null | tail -n 1
}

set -- $(lauf 1:1000000)
sekunden=$1; spitze_gross=$2
set -- $(lauf 1:10000)
spitze_klein=$2
echo "kessomat-table, Einf. Chance, 1 000 000 rows: ${sekunden} s," \
     "$(awk "BEGIN { printf \"%.0f\", 1000000 / $sekunden }") rows/s"
echo "peak memory: ${spitze_klein} KiB for 10 000 rows, ${spitze_gross} KiB for 1 000 000 rows"
