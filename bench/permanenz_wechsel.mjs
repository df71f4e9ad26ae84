// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Switching between permanences in the page's view, in headless Chromium
// (the system's, through playwright-core as the page's tests start it):
// one permanence of 100 000 spins (opened as a file) and an empty one
// (Neu); then, many times, the empty one and back, chosen in the list as a
// user chooses: the time from the choice until the verdict of the 100 000
// spins is in the page (the goal is 0.5 s), and until the frame that shows
// it is drawn. The switch stores nothing new; it reads the spins from the
// browser's store, lays them into the module, writes the table's rows in
// view and works out the verdict. The view keeps the module's objects of
// the last permanences shown, so a switch back lays in no spin again; the
// first switch after a reload weighs all 100 000, measured apart.
//
//   node bench/permanenz_wechsel.mjs [SITE]     (default build-web/site)
//
// Times are wall-clock, with the machine shared. Nothing here passes or
// fails.
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { cpus, loadavg, tmpdir } from "node:os";
import { join, resolve } from "node:path";

const SITE = resolve(process.argv[2] ?? new URL("../build-web/site", import.meta.url).pathname);
process.env.KESSOMAT_WEB_SITE = SITE;
const { spinsAus, starteChromium, starteServer } = await import("../web/tests/umgebung.mjs");

const RUNDEN = 20;
const NEU_GELADEN = 5;
const SPINS = 100000;
const ms = (x) => `${x.toFixed(1)} ms`;
function statistik(zeiten) {
  const s = [...zeiten].sort((a, b) => a - b);
  return `min ${ms(s[0])}, median ${ms(s[s.length >> 1])}, max ${ms(s[s.length - 1])}`;
}

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(1)).join(" ")}`);
const ordner = mkdtempSync(join(tmpdir(), "kessomat-wechsel-"));
const datei = join(ordner, "lang.txt");
writeFileSync(datei, spinsAus(SPINS, 7).join("\n") + "\n");
const { server, url } = await starteServer();
const browser = await starteChromium();
try {
  const kontext = await browser.newContext({ locale: "de-DE", viewport: { width: 1280, height: 800 }, serviceWorkers: "block" });
  const seite = await kontext.newPage();
  await seite.goto(url + "#permanenz");
  const ruhig = () => seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
  await ruhig();
  await seite.setInputFiles("#Datei", datei);
  await ruhig();
  await seite.click("#Neu");
  await ruhig();

  // One switch, chosen by name: until the verdict of its spins is written,
  // and until the next frame after that is drawn.
  const wechsle = (name, coups) => seite.evaluate(([name, coups]) => new Promise((fertig) => {
    const liste = document.getElementById("Permanenzen");
    const urteil = document.getElementById("Urteil");
    const start = performance.now();
    const fertigWenn = () => {
      if (document.getElementById("AnzahlCoups").textContent !== String(coups)) return;
      if (coups > 0 && !urteil.textContent.startsWith("Nach ")) return;
      const geschrieben = performance.now() - start;
      beobachter.disconnect();
      requestAnimationFrame(() => setTimeout(() => fertig({ urteil: geschrieben, bild: performance.now() - start })));
    };
    const beobachter = new MutationObserver(fertigWenn);
    beobachter.observe(document.getElementById("Permanenz"), { childList: true, characterData: true, subtree: true });
    liste.value = [...liste.options].find((o) => o.text === name).value;
    liste.dispatchEvent(new Event("change"));
  }), [name, coups]);

  // n switches to the long permanence and back to the empty one (which Neu
  // left shown), each after vorher().
  async function miss(n, titel, vorher = async () => {}) {
    const urteile = [];
    const bilder = [];
    for (let i = 0; i < n; i++) {
      await vorher();
      const t = await wechsle("lang", SPINS);
      urteile.push(t.urteil);
      bilder.push(t.bild);
      await ruhig();
      await wechsle("Permanenz 2", 0);
      await ruhig();
    }
    console.log(`${titel}, ${n} times:`);
    console.log(`  until its verdict is in the page      ${statistik(urteile)}`);
    console.log(`  until the frame that shows it is drawn ${statistik(bilder)}`);
  }
  await miss(RUNDEN, `switching to a permanence of ${SPINS} spins shown before (its module's object kept)`);
  // The first switch after a reload: every spin weighed anew.
  await miss(NEU_GELADEN, `the first switch after a reload to a permanence of ${SPINS} spins`, async () => {
    await seite.reload();
    await ruhig();
  });
  console.log(`  the verdict: ${(await seite.textContent("#Urteil")).slice(0, 80)}...`);
} finally {
  await browser.close();
  server.close();
  rmSync(ordner, { recursive: true, force: true });
}
