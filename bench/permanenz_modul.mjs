// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's permanence module, under Node and in headless Chromium (the
// system's, through playwright-core as the page's tests start it):
// - with 100 000 spins entered, one tapped spin: Permanenz.tippe, then the
//   rows (zeilen: their texts and the values to sort by), as the page does
//   after each tap; the first taps apart, while the browser
//   still runs the module's baseline code, then the median and the 95th
//   percentile of many;
// - a million spins read from text in pieces of a mebibyte and the first
//   table (the text made beforehand, as a file the page has opened), then
//   taps beyond a million spins, the first few apart, then the median and
//   the 95th percentile of many;
// - the module's size, raw and with gzip.
//
//   node bench/permanenz_modul.mjs [SITE]     (default build-web/site)
//
// Times are wall-clock: on a shared machine the minimum is the nearest to
// the module's own cost, the median and the 95th percentile what a user sees.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { cpus, loadavg } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

const SITE = resolve(process.argv[2] ?? new URL("../build-web/site", import.meta.url).pathname);
process.env.KESSOMAT_WEB_SITE = SITE;
const { starteChromium, starteServer } = await import("../web/tests/umgebung.mjs");

// The measurements, the same code under Node and in the page.
const MESSUNG = new URL("permanenz_messung.js", import.meta.url).pathname;
await import(MESSUNG);

const OPTIONEN = { taps: 400, erste: 5, runden: 5 };
const ms = (x) => `${x.toFixed(2)} ms`;

function zeige(wo, e) {
  console.log(`${wo}:`);
  console.log(`  100 000 spins, first ${e.erste.length} taps (tippe + zeilen): ${e.erste.map(ms).join(", ")}`);
  if (e.cpuJeTap) console.log(`  processor time per tap after the first ${e.erste.length}: ${ms(e.cpuJeTap)}`);
  for (const [name, s] of [["tippe + zeilen", e.update], ["  tippe", e.tippe], ["  zeilen", e.zeilen],
    ["zurueck + zeilen", e.zurueck]])
    console.log(`  ${name.padEnd(26)} min ${ms(s.min)}, median ${ms(s.median)}, 95 % ${ms(s.p95)}, max ${ms(s.max)}`);
  console.log(`  1 000 000 spins (${e.million.bytes} bytes) read in 1 MiB pieces + first table: ` +
    `min ${ms(e.million.min)}, median ${ms(e.million.median)}, max ${ms(e.million.max)} of ${OPTIONEN.runden}`);
  console.log(`  then ${e.darueber.length} taps beyond a million (tippe + zeilen): ${e.darueber.map(ms).join(", ")}`);
  const u = e.ueberMillion;
  console.log(`  then ${OPTIONEN.taps} more: min ${ms(u.min)}, median ${ms(u.median)}, 95 % ${ms(u.p95)}, max ${ms(u.max)}`);
}

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(1)).join(" ")}`);
for (const datei of ["permanenz.wasm", "permanenz.js"]) {
  const inhalt = readFileSync(join(SITE, datei));
  console.log(`${datei}: ${inhalt.length} bytes, gzip -9 ${gzipSync(inhalt, { level: 9 }).length} bytes`);
}

// The module's bytes handed over, so that its loader fetches nothing under
// Node (playwright-core needs Node's fetch, the loader would use it).
const require = createRequire(import.meta.url);
const fabrik = require(join(SITE, "permanenz.js"));
const wasmBinary = readFileSync(join(SITE, "permanenz.wasm"));
zeige(`Node ${process.version}`, await globalThis.messePermanenz(() => fabrik({ wasmBinary }), OPTIONEN));

const { server, url } = await starteServer();
const browser = await starteChromium();
try {
  const seite = await (await browser.newContext({ serviceWorkers: "block" })).newPage();
  await seite.goto(url);
  await seite.addScriptTag({ url: "permanenz.js" });
  await seite.addScriptTag({ content: readFileSync(MESSUNG, "utf8") });
  const ergebnis = await seite.evaluate((o) => messePermanenz(KessomatPermanenzModul, o), OPTIONEN);
  zeige(`Chromium ${browser.version()}`, ergebnis);
} finally {
  await browser.close();
  server.close();
}
