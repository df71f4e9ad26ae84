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

async function ladeWasm(datei) {
  const antwort = await fetch(spaeteAdresse(datei), { integrity: integritaet(datei) });
  if (!antwort.ok) throw new Error(`${datei} konnte nicht geladen werden (${antwort.status})`);
  return antwort;
}

// The module compiled from the answer itself where the server names it as
// WebAssembly (no copy of its bytes in the page's script, which a slow
// phone takes a tenth of a second for), otherwise from its bytes.
async function instanziere(antwort, importe) {
  if (typeof WebAssembly.instantiateStreaming === "function" &&
      (antwort.headers.get("Content-Type") ?? "").startsWith("application/wasm")) {
    return WebAssembly.instantiateStreaming(antwort, importe);
  }
  return WebAssembly.instantiate(await antwort.arrayBuffer(), importe);
}

export function permanenzModul() {
  geladen ??= (async () => {
    const wasm = ladeWasm("permanenz.wasm");
    wasm.catch(() => {});  // reported below, after the script
    await ladeSkript("permanenz.js");
    const antwort = await wasm;
    return new Promise((fertig, fehler) => {
      globalThis.KessomatPermanenzModul({
        instantiateWasm(importe, annehmen) {
          instanziere(antwort, importe).then(({ instance, module }) => annehmen(instance, module), fehler);
          return {};
        },
      }).then(fertig, fehler);
    });
  })();
  return geladen;
}
