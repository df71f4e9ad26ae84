// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence evaluation in the page: its WebAssembly module
// (permanenz.js, permanenz.wasm), loaded when the view is first shown, so
// that the calculator alone loads no more than it did. Every number, text
// and message of the view comes from here.

let geladen = null;

function ladeSkript(adresse) {
  return new Promise((fertig, fehler) => {
    const skript = document.createElement("script");
    skript.src = adresse;
    skript.onload = fertig;
    skript.onerror = () => fehler(new Error(`${adresse} konnte nicht geladen werden`));
    document.head.append(skript);
  });
}

// The module's functions by name. Bytes cross in a buffer of the module's
// memory; the memory grows as spins are entered, so HEAPU8 is taken afresh
// after every call.
function binde(m) {
  const f = (name, ergebnis, argumente) => m.cwrap(`permanenz_${name}`, ergebnis, argumente);
  const mitPuffer = (groesse, g) => {
    const p = m._malloc(Math.max(groesse, 1));
    try {
      return g(p);
    } finally {
      m._free(p);
    }
  };
  const lies = f("lies", "string", ["number", "number"]);
  const setze = f("setze", "string", ["number", "number"]);
  const spins = f("spins", "number", ["number", "number", "number"]);
  return {
    coups: f("coups", "number", []),
    tippe: f("tippe", "string", ["number"]),
    zurueck: f("zurueck", "number", []),
    neu: f("neu", null, []),
    liesAnfang: f("lies_anfang", null, ["string"]),
    lies: (bytes) => mitPuffer(bytes.length, (p) => {
      m.HEAPU8.set(bytes, p);
      return lies(p, bytes.length);
    }),
    liesEnde: f("lies_ende", "string", []),
    // Spins von .. von + anzahl - 1, as far as there are any.
    spins: (von, anzahl) => mitPuffer(anzahl, (p) => {
      const n = spins(p, von, anzahl);
      return m.HEAPU8.slice(p, p + n);
    }),
    setze: (bytes) => mitPuffer(bytes.length, (p) => {
      m.HEAPU8.set(bytes, p);
      return setze(p, bytes.length);
    }),
    text: f("text", "string", ["number", "number"]),
    tabelle: f("tabelle", "string", ["string"]),
    werte: f("werte", "string", []),
    bild: f("bild", "string", ["string", "string", "number"]),
    rot: f("rot", "string", []),
    urteil: f("urteil", "string", []),
    kessel: f("kessel", "string", []),
  };
}

export function permanenzModul() {
  geladen ??= ladeSkript("permanenz.js")
    .then(() => globalThis.KessomatPermanenzModul())
    .then(binde);
  return geladen;
}
