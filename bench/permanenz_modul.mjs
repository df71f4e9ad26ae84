// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's permanence module, under Node and in headless Chromium (the
// system's, through playwright-core as the page's tests start it):
// - with 100 000 spins entered, one tapped spin: permanenz_tippe, then the
//   table (permanenz_tabelle) and the values to sort by (permanenz_werte),
//   as the page does after each tap; the first taps apart, while the browser
//   still runs the module's baseline code, then the median and the 95th
//   percentile of many;
// - a million spins read from text in pieces of a mebibyte and the first
//   table (the text made beforehand, as a file the page has opened), and
//   a few taps beyond a million spins;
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

// Runs under Node and in the page alike, so it carries everything it needs.
async function messe(laden, { taps, erste, runden }) {
  const m = await laden();
  const f = {
    tippe: m.cwrap("permanenz_tippe", "string", ["number"]),
    tabelle: m.cwrap("permanenz_tabelle", "string", ["string"]),
    werte: m.cwrap("permanenz_werte", "string", []),
    zurueck: m.cwrap("permanenz_zurueck", "number", []),
    neu: m.cwrap("permanenz_neu", null, []),
    anfang: m.cwrap("permanenz_lies_anfang", null, ["string"]),
    lies: m.cwrap("permanenz_lies", "string", ["number", "number"]),
    ende: m.cwrap("permanenz_lies_ende", "string", []),
  };
  // Twelve numbers a line, as a casino prints them; repeatable.
  const text = (n, saat) => {
    const zeilen = [];
    let s = saat, zeile = [];
    for (let i = 0; i < n; i++) {
      s = (Math.imul(s, 1103515245) + 12345) >>> 0;
      zeile.push(Math.floor(((s >>> 8) / 16777216) * 37));
      if (zeile.length === 12 || i === n - 1) zeilen.push(zeile.join(" ")), (zeile = []);
    }
    return new TextEncoder().encode(zeilen.join("\n") + "\n");
  };
  const lies = (bytes, stueck) => {
    f.anfang("bench");
    const p = m._malloc(stueck);
    for (let i = 0; i < bytes.length; i += stueck) {
      const teil = bytes.subarray(i, i + stueck);
      m.HEAPU8.set(teil, p);
      const meldung = f.lies(p, teil.length);
      if (meldung) throw new Error(meldung);
    }
    m._free(p);
    const meldung = f.ende();
    if (meldung) throw new Error(meldung);
  };
  const zeit = (g) => {
    const t0 = performance.now();
    g();
    return performance.now() - t0;
  };
  const statistik = (z) => {
    const s = [...z].sort((a, b) => a - b);
    return { min: s[0], median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)], max: s[s.length - 1] };
  };

  lies(text(100000, 11), 1 << 20);
  const anfang = [], tippe = [], tabelle = [], werte = [], zurueck = [];
  for (let i = 0; i < erste + taps; i++) {
    const teile = [zeit(() => f.tippe(i % 37)), zeit(() => f.tabelle(",")), zeit(() => f.werte())];
    if (i < erste) anfang.push(teile.reduce((a, b) => a + b));
    else tippe.push(teile[0]), tabelle.push(teile[1]), werte.push(teile[2]);
  }
  for (let i = 0; i < taps; i++) zurueck.push(zeit(() => (f.zurueck(), f.tabelle(","), f.werte())));
  const update = tippe.map((t, i) => t + tabelle[i] + werte[i]);

  const million = text(1000000, 13);
  const lesen = [];
  for (let r = 0; r < runden; r++) {
    f.neu();
    lesen.push(zeit(() => (lies(million, 1 << 20), f.tabelle(","), f.werte())));
  }
  // Beyond a million coups the probabilities take another path.
  const darueber = [];
  for (let i = 0; i < erste; i++) darueber.push(zeit(() => (f.tippe(i), f.tabelle(","), f.werte())));

  return {
    darueber,
    erste: anfang, update: statistik(update), tippe: statistik(tippe), tabelle: statistik(tabelle),
    werte: statistik(werte), zurueck: statistik(zurueck), million: { ...statistik(lesen), bytes: million.length },
  };
}

const OPTIONEN = { taps: 400, erste: 5, runden: 5 };
const ms = (x) => `${x.toFixed(2)} ms`;

function zeige(wo, e) {
  console.log(`${wo}:`);
  console.log(`  100 000 spins, first ${e.erste.length} taps (tippe + tabelle + werte): ${e.erste.map(ms).join(", ")}`);
  for (const [name, s] of [["tippe + tabelle + werte", e.update], ["  permanenz_tippe", e.tippe],
    ["  permanenz_tabelle", e.tabelle], ["  permanenz_werte", e.werte], ["zurueck + tabelle + werte", e.zurueck]])
    console.log(`  ${name.padEnd(26)} min ${ms(s.min)}, median ${ms(s.median)}, 95 % ${ms(s.p95)}, max ${ms(s.max)}`);
  console.log(`  1 000 000 spins (${e.million.bytes} bytes) read in 1 MiB pieces + first table: ` +
    `min ${ms(e.million.min)}, median ${ms(e.million.median)}, max ${ms(e.million.max)} of ${OPTIONEN.runden}`);
  console.log(`  then ${e.darueber.length} taps beyond a million (tippe + tabelle + werte): ${e.darueber.map(ms).join(", ")}`);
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
zeige(`Node ${process.version}`, await messe(() => fabrik({ wasmBinary }), OPTIONEN));

const { server, url } = await starteServer();
const browser = await starteChromium();
try {
  const seite = await (await browser.newContext({ serviceWorkers: "block" })).newPage();
  await seite.goto(url);
  await seite.addScriptTag({ url: "permanenz.js" });
  const ergebnis = await seite.evaluate(`(${messe})(KessomatPermanenz, ${JSON.stringify(OPTIONEN)})`);
  zeige(`Chromium ${browser.version()}`, ergebnis);
} finally {
  await browser.close();
  server.close();
}
