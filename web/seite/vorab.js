// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Opened at the permanence view (#permanenz), the page asks at once for
// that view's module, by far the largest of its files: this script runs as
// soon as it arrives (async), before the style sheets are in and long
// before the page's own script, and adds links that preload both files
// under the address and with the integrity by which the view asks for them
// (fassung.js), so that the browser hands the view what is already on its
// way. At the calculator it preloads nothing: the calculator does not load
// that module. Where the view has asked already (its script element is
// there; its WebAssembly was asked for in the same step), a preload would
// only fetch both again.
import { dezimaltrenner } from "./dezimaltrenner.js";
import { integritaet, spaeteAdresse } from "./fassung.js";
import { WASM } from "./permanenz/modul.js";

const gefragt = () => [...document.scripts].some((s) => s.src.includes("permanenz.js"));

if (location.hash === "#permanenz" && !gefragt()) {
  for (const [datei, art] of [[WASM, "fetch"], ["permanenz.js", "script"]]) {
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
