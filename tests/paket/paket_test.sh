#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The Debian package as Debian builds it, in four steps that share one
# folder (the first builds, the others read the result):
#   paket_test.sh bauen   SOURCE_DIR OUT_DIR
#   paket_test.sh lintian OUT_DIR
#   paket_test.sh inhalt  OUT_DIR VERSION APP_ID PERMANENZ_ID
#   paket_test.sh apt     OUT_DIR
set -eu
schritt=$1
fehler() { echo "FAIL: $*" >&2; exit 1; }

case $schritt in
bauen)
    quelle=$2
    aus=$3
    rm -rf "$aus"
    mkdir -p "$aus/kessomat"
    # A scratch copy of the sources: in a git checkout the tracked files and
    # the new ones not ignored (so no build folder comes along), otherwise
    # the whole tree without build folders.
    if git -C "$quelle" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$quelle" && git ls-files -z --cached --others --exclude-standard) |
            (cd "$quelle" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            (cd "$quelle" && tar --null -T - -cf -) | tar -xf - -C "$aus/kessomat"
    else
        tar -C "$quelle" --exclude='./build*' -cf - . | tar -xf - -C "$aus/kessomat"
    fi
    [ -f "$aus/kessomat/debian/control" ] || fehler "the copy holds no debian/control"
    # Two jobs at most: the test suite runs beside the build. The build sees
    # none of the developer's own settings (DEB_* flags, a buildflags.conf in
    # the home folder), which would change what lintian finds.
    mkdir -p "$aus/home"
    if ! (cd "$aus/kessomat" && env -i PATH="$PATH" HOME="$aus/home" LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="parallel=2" \
            dpkg-buildpackage -us -uc -b) >"$aus/bauen.log" 2>&1; then
        tail -n 40 "$aus/bauen.log" >&2
        fehler "dpkg-buildpackage (whole log: $aus/bauen.log)"
    fi
    ls "$aus"/kessomat_*.deb >/dev/null 2>&1 || fehler "dpkg-buildpackage made no kessomat_*.deb"
    echo "built $(cd "$aus" && ls kessomat_*.deb)"
    ;;

lintian)
    aus=$2
    # The .changes file takes in the package and its build record; every
    # error and warning fails, and info tags are shown. A lintianrc or
    # LINTIAN_* variables of the developer's do not change the verdict.
    lintian --no-cfg --ignore-lintian-env --fail-on error,warning --info "$aus"/kessomat_*.changes || fehler "lintian"
    echo "lintian: no error, no warning"
    ;;

inhalt)
    aus=$2
    version=$3
    id=$4
    pid=$5
    paket=$(ls "$aus"/kessomat_*.deb)
    [ "$(dpkg-deb -f "$paket" Package)" = kessomat ] || fehler "package name"
    [ "$(dpkg-deb -f "$paket" Version)" = "$version" ] ||
        fehler "package version $(dpkg-deb -f "$paket" Version), project version $version"
    dpkg-deb -c "$paket" | awk '{ print $6 }' >"$aus/inhalt"
    for datei in \
        ./usr/bin/kessomat ./usr/bin/kessomat-table ./usr/bin/kessomat-permanenz \
        "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/32x32/apps/$id.png" \
        "./usr/share/applications/$pid.desktop" "./usr/share/metainfo/$pid.metainfo.xml" \
        "./usr/share/icons/hicolor/scalable/apps/$pid.svg" "./usr/share/icons/hicolor/32x32/apps/$pid.png" \
        ./usr/share/man/man1/kessomat.1.gz ./usr/share/man/man1/kessomat-table.1.gz \
        ./usr/share/man/man1/kessomat-permanenz.1.gz ./usr/share/man/de/man1/kessomat-permanenz.1.gz \
        ./usr/share/man/de/man1/kessomat.1.gz ./usr/share/man/de/man1/kessomat-table.1.gz \
        ./usr/share/doc/kessomat/copyright ./usr/share/doc/kessomat/changelog.gz; do
        grep -qx "$datei" "$aus/inhalt" || fehler "$datei is not in the package: $(cat "$aus/inhalt")"
    done
    # Nothing of the build or the tests: only the programs, their data and
    # the documentation.
    unerwartet=$(grep -v -e '/$' -e '^\./usr/bin/kessomat\(-table\|-permanenz\)\?$' -e '^\./usr/share/' "$aus/inhalt" || true)
    [ -z "$unerwartet" ] || fehler "unexpected files in the package: $unerwartet"
    # The libraries dpkg-shlibdeps read off the binaries, and the font the
    # window is laid out for, which nothing links.
    abhaengig=$(dpkg-deb -f "$paket" Depends)
    for paketname in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svgwidgets6 libxcb1 \
        fonts-liberation2; do
        echo "$abhaengig" | tr ',' '\n' | grep -q "^ *$paketname\\( \\|\$\\)" ||
            fehler "Depends lacks $paketname: $abhaengig"
    done
    dpkg-deb -f "$paket" Recommends | grep -q qt6-translations-l10n || fehler "Qt's translations are not recommended"
    echo "package $(basename "$paket"): Depends: $abhaengig"
    ;;

apt)
    aus=$2
    paket=$(ls "$aus"/kessomat_*.deb)
    version=$(dpkg-deb -f "$paket" Version)
    # apt resolves the dependencies against what is installed and the
    # archive. A simulation: nothing is installed, and it needs no root.
    # --reinstall gives the same answer whether no kessomat, this version or
    # another one is installed: a developer who installed the package to try
    # it must still pass.
    simuliere() { # DPKG-STATUS-FILE WHAT-IS-INSTALLED
        apt-get -s -o Dir::State::status="$1" install --reinstall "$paket" >"$aus/apt" 2>&1 ||
            fehler "apt cannot install the package ($2): $(tail -n 5 "$aus/apt")"
        grep -q '^Conf kessomat ' "$aus/apt" ||
            fehler "apt would not configure the package ($2): $(tail -n 5 "$aus/apt")"
        echo "$2: $(grep '^Conf kessomat ' "$aus/apt")"
    }
    simuliere /var/lib/dpkg/status "this machine"
    # The machine as it would be with this package installed, and with a
    # newer version of it: its package database with one more entry, the
    # package's own control data.
    for installiert in "$version" "$version.1"; do
        { cat /var/lib/dpkg/status
          echo
          dpkg-deb -f "$paket" | sed "s/^Version: .*/Version: $installiert/"
          printf 'Status: install ok installed\n\n'
        } >"$aus/status"
        simuliere "$aus/status" "kessomat $installiert installed"
    done
    ;;

*)
    fehler "unknown step $schritt"
    ;;
esac
