// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's two WebAssembly modules, each an emscripten script that
// defines the module's factory (kessomat.js, permanenz.js) and its
// WebAssembly, both of the page's own version (fassung.js) and fetched at
// once, when the module is first needed: the calculator's by its view, the
// permanence evaluation's by its view, so that neither view waits for the
// other's bytes.
//
// The build puts each module's WebAssembly also packed with gzip beside it
// (NAME.gepackt, a name no server takes for an encoding of its own); a
// browser that unpacks gzip itself (DecompressionStream) fetches that
// instead, less than half the bytes from a server that sends every file as
// it is, and unpacks it as it arrives. A first visit on a slow phone waits
// above all for these files. A page the offline worker controls fetches the
// plain file: the worker keeps it unpacked (sw.js), and the browser can keep
// the compiled module of a file it knows by its address.
import { integritaet, spaeteAdresse } from "./fassung.js";

const ENTPACKT = typeof DecompressionStream === "function";

// The module's files as the page fetches them, by the module's script.
export const MODULE = {
  "kessomat.js": { fabrik: "KessomatKern", wasm: "kessomat.wasm" },
  "permanenz.js": { fabrik: "KessomatPermanenzModul", wasm: "permanenz.wasm" },
};
const gepackt = () => ENTPACKT && !navigator.serviceWorker?.controller;
export const wasmDatei = (name) => (gepackt() ? `${name}.gepackt` : name);

// Whether the page has asked for the script already.
export const gefragt = (skript) => [...document.scripts].some((s) => s.src.includes(skript));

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

// The module compiled from the answer itself where it is named as
// WebAssembly (no copy of its bytes in the page's script, which a slow
// phone takes a tenth of a second for), otherwise from its bytes.
async function instanziere(antwort, importe) {
  if (typeof WebAssembly.instantiateStreaming === "function" &&
      (antwort.headers.get("Content-Type") ?? "").startsWith("application/wasm")) {
    return WebAssembly.instantiateStreaming(antwort, importe);
  }
  return WebAssembly.instantiate(await antwort.arrayBuffer(), importe);
}

// The module of the script skript: the module, or the failure to load it
// (a script that failed is reported first). Where the packed WebAssembly
// fails (not there, not as built, or not packed: a server that takes
// .gepackt for an encoding of its own unpacks it on the way and fails its
// integrity), the plain one.
export async function ladeModul(skript) {
  const { fabrik, wasm: name } = MODULE[skript];
  const geladen = ladeSkript(skript);
  const datei = wasmDatei(name);
  const zuerst = hole(datei);
  zuerst.catch(() => {});  // reported, or the plain file asked for, below
  const kompiliere = async (importe) => {
    if (datei === name) return instanziere(await zuerst, importe);
    try {
      const antwort = await zuerst;
      return await instanziere(new Response(antwort.body.pipeThrough(new DecompressionStream("gzip")),
                                            { headers: { "Content-Type": "application/wasm" } }), importe);
    } catch {
      return instanziere(await hole(name), importe);
    }
  };
  await geladen;
  return new Promise((fertig, fehler) => {
    globalThis[fabrik]({
      instantiateWasm(importe, annehmen) {
        kompiliere(importe).then(({ instance, module }) => annehmen(instance, module), fehler);
        return {};
      },
    }).then(fertig, fehler);
  });
}
