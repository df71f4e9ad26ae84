#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# Installs the build into a staging folder and checks the tree as a desktop
# and a packager see it. The Debian package has its own tests
# (tests/paket/paket_test.sh).
#   installation_test.sh BUILD_DIR APP_ID PYTHON PERMANENZ_ID
set -eu
build=$1
id=$2
python=$3
pid=$4
hier=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fehler() { echo "FAIL: $*" >&2; exit 1; }

stage=$tmp/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
for datei in \
    usr/bin/kessomat usr/bin/kessomat-table usr/bin/kessomat-permanenz \
    usr/share/man/man1/kessomat.1 usr/share/man/man1/kessomat-table.1 usr/share/man/man1/kessomat-permanenz.1 \
    usr/share/man/de/man1/kessomat.1 usr/share/man/de/man1/kessomat-table.1 \
    usr/share/man/de/man1/kessomat-permanenz.1; do
    [ -f "$stage/$datei" ] || fehler "$datei is not installed"
done
# Each program its entry, metainfo and icon, under its id.
for i in "$id" "$pid"; do
    for datei in "usr/share/applications/$i.desktop" "usr/share/metainfo/$i.metainfo.xml" \
        "usr/share/icons/hicolor/scalable/apps/$i.svg" "usr/share/icons/hicolor/32x32/apps/$i.png"; do
        [ -f "$stage/$datei" ] || fehler "$datei is not installed"
    done
    file "$stage/usr/share/icons/hicolor/32x32/apps/$i.png" | grep -q "32 x 32" || fehler "the PNG icon is not 32 x 32"
    grep -q '<svg' "$stage/usr/share/icons/hicolor/scalable/apps/$i.svg" || fehler "the scalable icon is no SVG"
    desktop-file-validate "$stage/usr/share/applications/$i.desktop" || fehler "desktop entry $i"
    appstreamcli validate --no-net "$stage/usr/share/metainfo/$i.metainfo.xml" || fehler "metainfo $i"
    grep -qx "Icon=$i" "$stage/usr/share/applications/$i.desktop" || fehler "the entry $i names another icon"
    grep -q "<launchable type=\"desktop-id\">$i.desktop</launchable>" "$stage/usr/share/metainfo/$i.metainfo.xml" \
        || fehler "the metainfo $i names another entry"
done
grep -q "^Exec=kessomat-permanenz " "$stage/usr/share/applications/$pid.desktop" || fehler "the entry $pid starts another program"
for seite in man1/kessomat man1/kessomat-table man1/kessomat-permanenz \
    de/man1/kessomat de/man1/kessomat-table de/man1/kessomat-permanenz; do
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$stage/usr/share/man/$seite.1" \
        >/dev/null 2>"$tmp/man.err" || fehler "man page $seite"
    [ ! -s "$tmp/man.err" ] || fehler "man page $seite: $(cat "$tmp/man.err")"
done
"$stage/usr/bin/kessomat-table" --coups 37 --chance Zahl >/dev/null || fehler "installed kessomat-table"
# The libraries come from the system's directories: no run path, which would
# let the loader search elsewhere first.
for programm in kessomat kessomat-table kessomat-permanenz; do
    ! readelf -d "$stage/usr/bin/$programm" | grep -qiE 'rpath|runpath' || fehler "$programm has a run path"
done

# The installed program starts in a real window system and maps its window.
"$python" -W ignore::ResourceWarning "$hier/startet.py" "$stage/usr/bin/kessomat" || fehler "installed kessomat"

echo "installed tree: complete and valid; the installed kessomat starts"
