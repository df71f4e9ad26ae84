// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence evaluation in the page: its WebAssembly module
// (permanenz.js, permanenz.wasm), loaded when the view is first shown, so
// that the calculator alone loads no more than it did. Every number, text
// and message of the view comes from here. Both files are the page's own
// version's (fassung.js); the two are fetched at once.
import { integritaet, spaeteAdresse } from "../fassung.js";

let geladen = null;

function ladeSkript(datei) {
  const adresse = spaeteAdresse(datei);
  return new Promise((fertig, fehler) => {
    const skript = document.createElement("script");
    skript.src = adresse;
    skript.integrity = integritaet(datei);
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

async function ladeWasm(datei) {
  const antwort = await fetch(spaeteAdresse(datei), { integrity: integritaet(datei) });
  if (!antwort.ok) throw new Error(`${datei} konnte nicht geladen werden (${antwort.status})`);
  return antwort.arrayBuffer();
}

export function permanenzModul() {
  geladen ??= (async () => {
    const wasm = ladeWasm("permanenz.wasm");
    wasm.catch(() => {});  // reported below, after the script
    await ladeSkript("permanenz.js");
    return binde(await globalThis.KessomatPermanenzModul({ wasmBinary: await wasm }));
  })();
  return geladen;
}
