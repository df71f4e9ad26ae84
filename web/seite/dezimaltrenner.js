// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT

// The decimal separator of the browser's language, read at every
// calculation as the desktop reads the user's settings.
export function dezimaltrenner() {
  try {
    const teile = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const teil = teile.find((t) => t.type === "decimal");
    return teil ? teil.value : ".";
  } catch (e) {
    return ".";
  }
}
