#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The one version of CMakeLists.txt reaches both programs, the four manual
# pages, the metainfo's newest release and the Debian changelog.
#   version_test.sh VERSION SOURCE_DIR BUILD_DIR KESSOMAT KESSOMAT_TABLE APP_ID KESSOMAT_PERMANENZ PERMANENZ_ID
set -eu
version=$1
quelle=$2
build=$3
kessomat=$4
tabelle=$5
id=$6
permanenz=$7
pid=$8
fehler() { echo "FAIL: $*" >&2; exit 1; }
gleich() { [ "$2" = "$3" ] || fehler "$1: \"$2\", expected \"$3\""; }

# The calculator answers without a window system: with no display to reach,
# Qt would abort if it were started.
gleich "kessomat --version" "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$kessomat" --version)" \
    "kessomat $version"
gleich "kessomat-table --version" "$("$tabelle" --version)" "kessomat-table $version"
gleich "kessomat-permanenz --version" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$permanenz" --version)" "kessomat-permanenz $version"
# Qt still reads its own options: a platform that does not exist stops the
# program with Qt's message naming it.
if env -u DISPLAY "$kessomat" -platform keine-plattform >/dev/null 2>"${TMPDIR:-/tmp}/kessomat-version.$$"; then
    rm -f "${TMPDIR:-/tmp}/kessomat-version.$$"
    fehler "kessomat -platform keine-plattform started"
fi
grep -q 'keine-plattform' "${TMPDIR:-/tmp}/kessomat-version.$$" ||
    fehler "Qt did not read -platform: $(cat "${TMPDIR:-/tmp}/kessomat-version.$$")"
rm -f "${TMPDIR:-/tmp}/kessomat-version.$$"

for seite in app/man/man1/kessomat.1 app/man/de/man1/kessomat.1 \
    tabelle/man/man1/kessomat-table.1 tabelle/man/de/man1/kessomat-table.1 \
    permanenzfenster/man/man1/kessomat-permanenz.1 permanenzfenster/man/de/man1/kessomat-permanenz.1; do
    kopf=$(grep '^\.TH ' "$build/$seite")
    case $kopf in
    *"\"Kessomat $version\""*) ;;
    *) fehler "$seite: $kopf (expected \"Kessomat $version\")" ;;
    esac
done

for i in "$id" "$pid"; do
    neueste=$(grep -oE '<release version="[^"]*"' "$quelle/data/$i.metainfo.xml" | head -n 1 | cut -d'"' -f2)
    gleich "the newest release of $i.metainfo.xml" "$neueste" "$version"
done
gleich "debian/changelog" "$(dpkg-parsechangelog -l "$quelle/debian/changelog" -S Version)" "$version"
echo "version $version everywhere"
