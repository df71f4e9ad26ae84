#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# A packager's build: configured with the tests off, it looks for none of
# the packages only the tests and benchmarks need, and says which features
# it found. The generator has one folder per configuration (Ninja
# Multi-Config), so the build also shows that the programs find the form
# headers uic writes for each configuration.
#   konfiguration_test.sh SOURCE_DIR OUT_DIR
set -eu
quelle=$1
aus=$2
fehler() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$aus"
cmake -S "$quelle" -B "$aus" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF >"$aus.log" 2>&1 ||
    { cat "$aus.log"; fehler "configure"; }
# What the test-only packages would leave in the cache: find_package's
# <name>_DIR, pkg-config's module entries, find_program's paths. The option
# that turns the benchmarks on names them, and is left out.
gefunden=$(grep -inE 'mpfr|gtest|gmock|googletest|benchmark|python|xvfb|openbox|xdotool' "$aus/CMakeCache.txt" |
    grep -v -e '^[0-9]*:KESSOMAT_BENCHMARKS:BOOL=OFF$' -e '^[0-9]*://Build the benchmarks' || true)
[ -z "$gefunden" ] || fehler "the cache names test-only packages: $gefunden"
for merkmal in "Native extended arithmetic" "X11 frame support"; do
    grep -q "^ \* $merkmal," "$aus.log" || fehler "the feature summary lacks $merkmal: $(cat "$aus.log")"
done
cmake --build "$aus" --config Debug --target kessomat -j 2 >"$aus.bau.log" 2>&1 ||
    { tail -n 40 "$aus.bau.log"; fehler "build (Ninja Multi-Config, Debug)"; }
"$aus/app/Debug/kessomat" --version || fehler "the Debug kessomat does not run"
echo "configured without the test-only packages; built with Ninja Multi-Config"
