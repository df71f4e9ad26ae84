#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# kessomat-table --permanence against an earlier build of it, byte for
# byte: on the permanences the tests and the docs carry, and on generated
# ones of a thousand to ten million spins (fair, with changes of croupier,
# with a biased throw, with a biased pocket), with every column, --wheel,
# --format tsv, --decimals 6 and 15, --chance Zahl and --spins-needed, and
# the pictures (--plot, --plot-wheel, --plot-throw) up to a million spins.
# Each difference is named; the exit status says whether there was one.
#
#   bench/permanenz_gleich.sh VORHER [build/tabelle/kessomat-table] [GROESSTE]
#
# VORHER is the earlier program; GROESSTE the largest generated permanence
# in spins (10000000 unless given; ten million spins take about a minute).
set -eu
vorher=$1
programm=${2:-build/tabelle/kessomat-table}
groesste=${3:-10000000}
quelle=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export LC_ALL=C.UTF-8

# n spins, twelve a line. art: fair; wechsel (a "W" before every 997th
# spin); wurf (a throw of 11 pockets clockwise one time in eight); zahl
# (pocket 17 one time in thirty more).
erzeuge() {
    awk -v n="$1" -v art="$2" -v saat="$3" 'BEGIN {
        split("0 32 15 19 4 21 2 25 17 34 6 27 13 36 11 30 8 23 10 5 24 16 33 1 20 14 31 9 22 18 29 7 28 12 35 3 26", k, " ")
        for (i = 1; i <= 37; ++i) platz[k[i]] = i - 1
        srand(saat)
        vorige = -1
        for (i = 0; i < n; ++i) {
            if (art == "wechsel" && i % 997 == 996)
                printf "W "
            z = int(rand() * 37)
            if (art == "wurf" && vorige >= 0 && rand() < 0.125)
                z = k[(platz[vorige] + 11) % 37 + 1]
            if (art == "zahl" && rand() < 1 / 30)
                z = 17
            vorige = z
            printf "%d%s", z, (i % 12 == 11 || i == n - 1 ? "\n" : " ")
        }
    }' > "$4"
}

dateien=""
for f in "$quelle"/web/tests/permanenzen/*.txt "$quelle"/docs/permanenz-beispiel.txt; do
    cp "$f" "$ordner/$(basename "$f")"
    dateien="$dateien $(basename "$f")"
done
saat=1
for n in 1000 100000 1000000 3000000 10000000; do
    [ "$n" -le "$groesste" ] || continue
    for art in fair wechsel wurf zahl; do
        # The largest only fair and with a biased throw: each takes a while.
        if [ "$n" -ge 3000000 ] && [ "$art" != fair ] && [ "$art" != wurf ]; then
            continue
        fi
        erzeuge "$n" "$art" "$saat" "$ordner/$art-$n.txt"
        dateien="$dateien $art-$n.txt"
        saat=$((saat + 1))
    done
done

unterschiede=0
vergleiche() {
    datei=$1
    shift
    if "$vorher" "$@" > "$ordner/vorher.out" 2> "$ordner/vorher.err"; then a=0; else a=$?; fi
    if "$programm" "$@" > "$ordner/jetzt.out" 2> "$ordner/jetzt.err"; then b=0; else b=$?; fi
    if [ "$a" != "$b" ] || ! cmp -s "$ordner/vorher.out" "$ordner/jetzt.out" \
        || ! cmp -s "$ordner/vorher.err" "$ordner/jetzt.err"; then
        echo "VERSCHIEDEN: $datei $*"
        diff "$ordner/vorher.out" "$ordner/jetzt.out" | head -n 6 || true
        unterschiede=$((unterschiede + 1))
    fi
}

# The pictures: each program writes them under the same names (the
# picture of the Ecart names its file), then they are compared.
vergleiche_bilder() {
    datei=$1
    shift
    for wer in vorher jetzt; do
        [ "$wer" = vorher ] && p=$vorher || p=$programm
        rm -f "$ordner/ecart.svg" "$ordner/kessel.svg" "$ordner/wurf.svg"
        "$p" "$@" > /dev/null 2>&1 || true
        for b in ecart kessel wurf; do
            if [ -f "$ordner/$b.svg" ]; then mv "$ordner/$b.svg" "$ordner/$wer-$b.svg"; else : > "$ordner/$wer-$b.svg"; fi
        done
    done
    for b in ecart kessel wurf; do
        if ! cmp -s "$ordner/vorher-$b.svg" "$ordner/jetzt-$b.svg"; then
            echo "VERSCHIEDEN: $datei $* ($b.svg)"
            diff "$ordner/vorher-$b.svg" "$ordner/jetzt-$b.svg" | head -n 6 || true
            unterschiede=$((unterschiede + 1))
        fi
    done
}

laeufe=0
for d in $dateien; do
    # Pictures of a permanence up to a million spins (the picture of the
    # Ecart keeps a thousand sections of any longer one alike).
    case $d in *-3000000.txt|*-10000000.txt) ;; *)
        for optionen in "" "--chance Zahl --decimal-separator ," "--wheel"; do
            # shellcheck disable=SC2086 # the options are words
            vergleiche_bilder "$d" --permanence "$ordner/$d" $optionen --plot-wheel "$ordner/kessel.svg" \
                --plot-throw "$ordner/wurf.svg" $( [ "$optionen" = --wheel ] || echo --plot "$ordner/ecart.svg" )
            laeufe=$((laeufe + 1))
        done ;;
    esac
done
for d in $dateien; do
    for optionen in "" "--wheel" "--format tsv" "--decimals 6" "--decimals 15" "--chance Zahl" \
                    "--wheel --decimals 15" "--spins-needed"; do
        # shellcheck disable=SC2086 # the options are words
        vergleiche "$d" --permanence "$ordner/$d" $optionen
        laeufe=$((laeufe + 1))
    done
done
echo "$laeufe Vergleiche auf $(echo $dateien | wc -w) Permanenzen, $unterschiede verschieden"
[ "$unterschiede" -eq 0 ]
