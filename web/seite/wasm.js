// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// A module's WebAssembly as the page fetches and compiles it. The build
// puts each one also packed with gzip beside it (NAME.gepackt, a name no
// server takes for an encoding of its own); a browser that unpacks gzip
// itself (DecompressionStream) fetches that instead, less than half the
// bytes from a server that sends every file as it is, and unpacks it as it
// arrives. A first visit on a slow phone waits above all for these files.

export const ENTPACKT = typeof DecompressionStream === "function";

// The file the page fetches for the module name (kessomat.wasm, ...).
export const wasmDatei = (name) => (ENTPACKT ? `${name}.gepackt` : name);

// The module compiled from the answer itself where it is named as
// WebAssembly (no copy of its bytes in the page's script, which a slow
// phone takes a tenth of a second for), otherwise from its bytes.
export async function instanziere(antwort, importe) {
  if (typeof WebAssembly.instantiateStreaming === "function" &&
      (antwort.headers.get("Content-Type") ?? "").startsWith("application/wasm")) {
    return WebAssembly.instantiateStreaming(antwort, importe);
  }
  return WebAssembly.instantiate(await antwort.arrayBuffer(), importe);
}

// An emscripten module's factory called with its WebAssembly, hole(datei)
// fetching a file: the module, or the failure to load it. The file is asked
// for at once. Where the packed one fails (not there, not as built, or not
// packed: a server that takes .gepackt for an encoding of its own unpacks
// it on the way), the plain one.
export function ladeModul(fabrik, name, hole) {
  const zuerst = hole(wasmDatei(name));
  zuerst.catch(() => {});  // reported, or the plain file asked for, below
  const kompiliere = async (importe) => {
    if (!ENTPACKT) return instanziere(await zuerst, importe);
    try {
      const antwort = await zuerst;
      return await instanziere(new Response(antwort.body.pipeThrough(new DecompressionStream("gzip")),
                                            { headers: { "Content-Type": "application/wasm" } }), importe);
    } catch {
      return instanziere(await hole(name), importe);
    }
  };
  return new Promise((fertig, fehler) => {
    fabrik({
      instantiateWasm(importe, annehmen) {
        kompiliere(importe).then(({ instance, module }) => annehmen(instance, module), fehler);
        return {};
      },
    }).then(fertig, fehler);
  });
}
