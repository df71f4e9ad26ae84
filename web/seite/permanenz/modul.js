// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence evaluation in the page: its WebAssembly module
// (permanenz.js, permanenz.wasm), loaded when the view is first shown, so
// that the calculator alone loads no more than it did. Every number, text
// and message of the view comes from here. Both files are the page's own
// version's (wasm.js); the two are fetched at once. The module gives the
// class Permanenz (one permanence and its evaluation, answering with
// numbers, strings and arrays) and the functions koepfe(), rot() and
// chancen().
import { ladeModul } from "../wasm.js";

let geladen = null;

export function permanenzModul() {
  geladen ??= ladeModul("permanenz.js");
  return geladen;
}
