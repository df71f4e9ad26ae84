// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT

// The decimal separator of the browser's language, read at every
// calculation as the desktop reads the user's settings.
// The answer is kept for each language: the permanence view asks at every
// tapped spin.
const gefunden = new Map();

export function dezimaltrenner() {
  const sprache = navigator.language;
  if (!gefunden.has(sprache)) gefunden.set(sprache, trennerDer(sprache));
  return gefunden.get(sprache);
}

function trennerDer(sprache) {
  try {
    const teile = new Intl.NumberFormat(sprache).formatToParts(1.5);
    const teil = teile.find((t) => t.type === "decimal");
    return teil ? teil.value : ".";
  } catch (e) {
    return ".";
  }
}
