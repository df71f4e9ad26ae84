// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence evaluation in the page: its WebAssembly module
// (permanenz.js, permanenz.wasm), loaded when the view is first shown, so
// that the calculator alone loads no more than it did. Every number, text
// and message of the view comes from here. Both files are the page's own
// version's (fassung.js); the two are fetched at once. The module gives the
// class Permanenz (one permanence and its evaluation, answering with
// numbers, strings and arrays) and the functions koepfe() and rot().
import { integritaet, spaeteAdresse } from "../fassung.js";
import { ladeModul, wasmDatei } from "../wasm.js";

// The WebAssembly's file as the page fetches it (wasm.js).
export const WASM = wasmDatei("permanenz.wasm");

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

async function hole(datei) {
  const antwort = await fetch(spaeteAdresse(datei), { integrity: integritaet(datei) });
  if (!antwort.ok) throw new Error(`${datei} konnte nicht geladen werden (${antwort.status})`);
  return antwort;
}

// The WebAssembly is asked for with the script, not after it.
export function permanenzModul() {
  geladen ??= (async () => {
    const skript = ladeSkript("permanenz.js");
    const modul = ladeModul((m) => skript.then(() => globalThis.KessomatPermanenzModul(m)), "permanenz.wasm", hole);
    modul.catch(() => {});  // a script that failed is reported first
    await skript;
    return modul;
  })();
  return geladen;
}
