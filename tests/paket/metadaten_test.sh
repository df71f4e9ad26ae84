#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# The desktop entry, the AppStream metainfo and the four manual pages as the
# build makes them: valid, English with German translations, and each manual
# naming every option of its program and its exit statuses.
#   metadaten_test.sh SOURCE_DIR BUILD_DIR APP_ID KESSOMAT_TABLE PYTHON PERMANENZ_ID
set -eu
quelle=$1
build=$2
id=$3
tabelle=$4
python=$5
pid=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler() { echo "FAIL: $*" >&2; exit 1; }

# Each program's entry and metainfo: the calculator's and the permanence
# window's.
for i in "$id" "$pid"; do
    eintrag=$quelle/data/$i.desktop
    meta=$quelle/data/$i.metainfo.xml
    # Desktop entry: valid, every text in English and in German.
    desktop-file-validate "$eintrag" || fehler "desktop entry $i"
    for schluessel in Name GenericName Comment Keywords; do
        grep -q "^$schluessel=" "$eintrag" || fehler "the desktop entry has no $schluessel"
        grep -q "^$schluessel\\[de\\]=" "$eintrag" || fehler "the desktop entry has no $schluessel[de]"
    done

    # Metainfo: well-formed XML (appstreamcli forgives what a strict parser, such
    # as lintian's, refuses: "--" inside a comment, for one); valid; of the
    # pedantic hints only the one docs/installing.md explains.
    "$python" -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$meta" ||
        fehler "$i: the metainfo is not well-formed XML"
    appstreamcli validate --no-net --pedantic "$meta" >"$tmp/as" 2>&1 || { cat "$tmp/as"; fehler "metainfo $i"; }
    unerklaert=$(grep -E '^[EWIP]: ' "$tmp/as" | grep -v ': cid-contains-uppercase-letter ' || true)
    [ -z "$unerklaert" ] || fehler "appstreamcli reports what nobody has explained: $unerklaert"
    for element in summary p keyword; do
        englisch=$(grep -c "<$element>" "$meta" || true)
        deutsch=$(grep -c "<$element xml:lang=\"de\">" "$meta" || true)
        [ "$englisch" -gt 0 ] || fehler "the metainfo has no English <$element>"
        [ "$englisch" -eq "$deutsch" ] || fehler "the metainfo has $englisch English and $deutsch German <$element>"
    done
    # No address at all until the project has a real one.
    ! grep -nE 'https?://' "$eintrag" "$meta" || fehler "an address in the desktop entry or the metainfo"
done

# Manual pages: render without a warning, name every option and the exit
# statuses. The options of kessomat-table are read off its help text.
optionen_tabelle=$("$tabelle" --help | grep -oE '^ +-(-[a-z]+)+' | tr -d ' ')
[ -n "$optionen_tabelle" ] || fehler "no options found in kessomat-table --help"
for seite in \
    "app/man/man1/kessomat.1 EXIT STATUS" "app/man/de/man1/kessomat.1 EXIT-STATUS" \
    "tabelle/man/man1/kessomat-table.1 EXIT STATUS" "tabelle/man/de/man1/kessomat-table.1 EXIT-STATUS" \
    "permanenzfenster/man/man1/kessomat-permanenz.1 EXIT STATUS" \
    "permanenzfenster/man/de/man1/kessomat-permanenz.1 EXIT-STATUS"; do
    set -- $seite
    datei=$build/$1
    ueberschrift="$2${3:+ $3}"
    [ -f "$datei" ] || fehler "$datei is missing"
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$datei" >"$tmp/text" 2>"$tmp/warnungen" ||
        fehler "man $datei: $(cat "$tmp/warnungen")"
    [ ! -s "$tmp/warnungen" ] || fehler "man $datei warns: $(cat "$tmp/warnungen")"
    case $1 in
    */kessomat.1 | */kessomat-permanenz.1) optionen="--version"; status="0 1" ;;
    *) optionen="$optionen_tabelle -h"; status="0 1 2" ;;
    esac
    for option in $optionen; do
        # As written in the page's source: every hyphen escaped, and not the
        # start of a longer name (-h is not \-help).
        muster="$(echo "$option" | sed 's/-/\\\\-/g')([^a-z\\\\]|\$)"
        grep -qE -- "$muster" "$datei" || fehler "$datei does not name $option"
    done
    # The exit status section, up to the next heading.
    awk -v h="$ueberschrift" '$0 == h { an = 1; next } /^[^ ]/ { an = 0 } an' "$tmp/text" >"$tmp/status"
    [ -s "$tmp/status" ] || fehler "$datei has no section $ueberschrift"
    for s in $status; do
        grep -qE "(^|[^0-9.,])$s([^0-9.,]|[.,]( |$)|$)" "$tmp/status" || fehler "$datei: $ueberschrift does not name $s: $(cat "$tmp/status")"
    done
done
echo "two desktop entries, two metainfos and six manual pages: valid"
