// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The core in the page: the calculator's WebAssembly module (kessomat.js,
// kessomat.wasm; wasm.js), and its functions by name. Every number and
// message the page shows comes from here; the views only move texts
// between the core and their controls.

import { ladeModul } from "./wasm.js";

let geladen = null;

// The core once its module is loaded (loading starts with the first call).
// It also names the result panels, in the order the calculate command writes
// them, and the chances, in the order of the chance list.
export function kern() {
  geladen ??= ladeModul("kessomat.js").then((m) => {
    const panels = [];
    for (let i = 0; ; i++) {
      const id = m.ccall("kessomat_panel", "string", ["number"], [i]);
      if (id === "") break;
      panels.push(id);
    }
    const chancen = [];
    const anzahl = m.ccall("kessomat_anzahl_chancen", "number", [], []);
    for (let i = 0; i < anzahl; i++) {
      chancen.push(m.ccall("kessomat_chance", "string", ["number"], [i]));
    }
    return {
      panels,
      chancen,
      berechne: (chance, text, trenner) =>
        m.ccall("kessomat_berechne", "string", ["number", "string", "string"], [chance, text, trenner]),
      hilfe: () => m.ccall("kessomat_hilfe", "string", [], []),
    };
  });
  return geladen;
}
