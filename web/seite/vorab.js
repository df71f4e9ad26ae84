// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page asks at once for the module of the view it is opened at: the
// calculator's, or at #permanenz the permanence evaluation's, by far the
// largest of its files. This script runs as soon as it arrives (async),
// before the style sheets are in and long before the page's own script, and
// adds links that preload both of the module's files under the address and
// with the integrity by which the view asks for them (wasm.js), so that the
// browser hands the view what is already on its way. The other view's
// module waits until it is needed. Where the view has asked already (its
// script element is there; its WebAssembly was asked for in the same step),
// a preload would only fetch both again.
import { dezimaltrenner } from "./dezimaltrenner.js";
import { integritaet, spaeteAdresse } from "./fassung.js";
import { gefragt, MODULE, wasmDatei } from "./wasm.js";

const skript = location.hash === "#permanenz" ? "permanenz.js" : "kessomat.js";
if (!gefragt(skript)) {
  for (const [datei, art] of [[wasmDatei(MODULE[skript].wasm), "fetch"], [skript, "script"]]) {
    const link = document.createElement("link");
    link.rel = "preload";
    link.as = art;
    link.href = spaeteAdresse(datei);
    link.integrity = integritaet(datei);
    // The view fetches the module's WebAssembly with fetch(): a request in
    // CORS mode, which a preload only answers if it was one too.
    if (art === "fetch") link.crossOrigin = "anonymous";
    document.head.append(link);
  }
}

// In either view: the browser's first formatting of a number in a language
// loads that language's data, a sixth of a second on a slow phone, which the
// first calculation or the first table would wait for; asked here, while
// the page waits for its files, it is in by then (the page's script keeps
// its own answer, but the data are the browser's, loaded once).
dezimaltrenner();
