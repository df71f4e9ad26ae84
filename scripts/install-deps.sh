#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Kessomat developers
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages that building, running and testing Kessomat
# need. Idempotent: it asks apt only when a package is missing, so a second
# run costs a dpkg query and nothing else.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-translations-l10n qt6-svg-dev
libgl-dev libxcb1-dev
libgtest-dev libgmock-dev googletest libbenchmark-dev libmpfr-dev libgmp-dev libboost-dev
clang libclang-rt-14-dev
valgrind
xvfb xauth openbox xdotool x11-utils x11-xkb-utils xkb-data libx11-data imagemagick
mutter xwayland qt6-wayland
dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi gir1.2-atspi-2.0 python3-xlib
fonts-dejavu-core fonts-liberation2 fonts-freefont-ttf fontconfig locales
desktop-file-utils appstream dpkg-dev debhelper lintian file time man-db
emscripten chromium
python3-scipy python3-mpmath python3-statsmodels
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    echo "install-deps: installing$missing"
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
fi

# The window tests compare German and English number texts; both locales
# must exist for Qt's system locale to report their separators.
need_locale() {
    locale -a 2>/dev/null | sed 's/utf8/UTF-8/' | grep -qx "$1"
}
if ! need_locale de_DE.UTF-8 || ! need_locale en_US.UTF-8; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    for l in "de_DE.UTF-8 UTF-8" "en_US.UTF-8 UTF-8"; do
        grep -qx "$l" /etc/locale.gen 2>/dev/null || echo "$l" | $SUDO tee -a /etc/locale.gen >/dev/null
    done
    $SUDO locale-gen >/dev/null
fi

# The page's browser tests drive the system's Chromium through playwright-core
# from the npm registry, exactly the version of web/package-lock.json. It
# brings no browser of its own; install scripts are not run.
cd "$(dirname "$0")/.."
if [ ! -f web/node_modules/playwright-core/package.json ] \
   || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    echo "install-deps: npm ci in web/"
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund)
fi
