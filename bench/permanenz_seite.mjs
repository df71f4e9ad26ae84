// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view of the page in headless Chromium (the system's,
// through playwright-core as the page's tests start it):
// - with 100 000 spins entered, a pad key clicked: the click handler, which
//   writes the table before it returns, the time to the next animation
//   frame and until that frame is drawn, against a frame's 16 ms (the
//   handler and the drawing together are what must fit); the first taps
//   apart, while the browser still runs the module's baseline code, then
//   the median and the 95th percentile of many; the same for Zurück;
// - a million spins pasted and opened as a file: the time to the table,
//   against the 2 s it may take, and until the spins are stored; then pad
//   keys clicked beyond a million, the handler as above;
// - what the view adds to the page's download: the files it alone loads,
//   raw and with gzip, against the calculator's, and what the browser
//   fetched for each view.
//
//   node bench/permanenz_seite.mjs [SITE]     (default build-web/site)
//
// Times are wall-clock, with the machine shared: the minimum is the nearest
// to the page's own cost, the median and the 95th percentile what a user
// sees. Nothing here passes or fails.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { cpus, loadavg } from "node:os";
import { join, relative, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const SITE = resolve(process.argv[2] ?? new URL("../build-web/site", import.meta.url).pathname);
process.env.KESSOMAT_WEB_SITE = SITE;
const { spinsAus, starteChromium, starteServer } = await import("../web/tests/umgebung.mjs");

const OPTIONEN = { taps: 200, erste: 5, zurueck: 50, runden: 3 };
const BILD = 1000 / 60;
const ms = (x) => `${x.toFixed(2)} ms`;
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;

function statistik(zeiten) {
  const s = [...zeiten].sort((a, b) => a - b);
  return { min: s[0], median: s[s.length >> 1], p95: s[Math.floor(s.length * 0.95)], max: s[s.length - 1] };
}
const zeigeStatistik = (name, z) => {
  const s = statistik(z);
  console.log(`  ${name.padEnd(34)} min ${ms(s.min)}, median ${ms(s.median)}, 95 % ${ms(s.p95)}, max ${ms(s.max)}`);
};

// Twelve numbers a line, as a casino prints them; repeatable.
function permanenzText(n, saat) {
  const spins = spinsAus(n, saat);
  const zeilen = [];
  for (let i = 0; i < n; i += 12) zeilen.push(spins.subarray(i, i + 12).join(" "));
  return zeilen.join("\n") + "\n";
}

// --- (c) the files ----------------------------------------------------------

function dateien(ordner) {
  const alle = [];
  for (const eintrag of readdirSync(ordner, { withFileTypes: true })) {
    const pfad = join(ordner, eintrag.name);
    if (eintrag.isDirectory()) alle.push(...dateien(pfad));
    else alle.push(relative(SITE, pfad).split(sep).join("/"));
  }
  return alle;
}

const gzip = (name) => gzipSync(readFileSync(join(SITE, name)), { level: 9 }).length;
const summe = (namen) => namen.reduce((s, n) => ({ roh: s.roh + statSync(join(SITE, n)).size, gzip: s.gzip + gzip(n) }),
                                      { roh: 0, gzip: 0 });

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(1)).join(" ")}`);
console.log(`site: ${SITE}`);
const alle = dateien(SITE).sort();
const ansicht = alle.filter((n) => n.startsWith("permanenz/") || /^permanenz\.(js|wasm)$/.test(n));
const rechner = alle.filter((n) => !ansicht.includes(n));
console.log("the permanence view's own files (raw, gzip -9):");
for (const n of ansicht) console.log(`  ${n.padEnd(28)} ${String(statSync(join(SITE, n)).size).padStart(8)} B ${String(gzip(n)).padStart(8)} B`);
const a = summe(ansicht);
const r = summe(rechner);
console.log(`  ${"together".padEnd(28)} ${kb(a.roh).padStart(10)} ${kb(a.gzip).padStart(10)}`);
console.log(`the calculator's files and the rest of the site (${rechner.length}): ${kb(r.roh)} raw, ${kb(r.gzip)} gzip -9` +
            ` (index.html, which holds both views' markup: ${statSync(join(SITE, "index.html")).size} B)`);
console.log(`the view adds ${(100 * a.roh / r.roh).toFixed(0)} % raw, ${(100 * a.gzip / r.gzip).toFixed(0)} % with gzip`);

// --- in the browser -----------------------------------------------------------

const { server, url } = await starteServer();
const browser = await starteChromium();
try {
  const kontext = await browser.newContext({ locale: "de-DE", viewport: { width: 1280, height: 800 }, serviceWorkers: "block" });
  const seite = await kontext.newPage();

  // What the browser fetches for the calculator, and then for the view.
  const geholt = [];
  seite.on("requestfinished", async (anfrage) => {
    const antwort = await anfrage.response();
    const body = await antwort?.body().catch(() => null);
    geholt.push({ pfad: new URL(anfrage.url()).pathname.slice(1) || "index.html", bytes: body?.length ?? 0 });
  });
  await seite.goto(url);
  await seite.evaluate(() => window.Kessomat.bereit.then(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 500)))));
  const fuerRechner = geholt.splice(0);
  await seite.click("a#ZurPermanenz");
  await seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => undefined));
  await seite.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  const fuerAnsicht = geholt.splice(0);
  const zeigeGeholt = (name, liste) => console.log(`${name}: ${liste.length} files, ` +
    `${kb(liste.reduce((s, g) => s + g.bytes, 0))} (${liste.map((g) => g.pfad).join(", ")})`);
  console.log(`Chromium ${browser.version()}:`);
  zeigeGeholt("  fetched for the calculator view", fuerRechner);
  zeigeGeholt("  fetched besides on #ZurPermanenz", fuerAnsicht);

  // (a) 100 000 spins, then pad keys clicked in the page.
  await seite.evaluate(() => {
    for (let d = document.getElementById("Eingabe").closest("details:not([open])"); d; d = d.parentElement?.closest("details:not([open])"))
      d.open = true;
  });
  // Long texts go in as the context menu's paste puts them: Playwright's
  // fill types them through the browser's text input, for minutes.
  const fuegeEin = (inhalt) => seite.evaluate((inhalt) => {
    const feld = document.getElementById("Eingabe");
    feld.value = inhalt;
    feld.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste" }));
  }, inhalt);
  await fuegeEin(permanenzText(100000, 11));
  await seite.click("#Auswerten");
  await seite.evaluate(() => window.KessomatPermanenz.ruhig());
  console.log(`  ${await seite.textContent("#AnzahlCoups")} spins entered`);
  const taps = await seite.evaluate(async ({ taps, erste, zurueck }) => {
    // The next frame begins with its animation frame callbacks; style,
    // layout and paint of the changed table follow, and a message posted
    // from the callback is taken after them.
    const bild = () => new Promise((r) => requestAnimationFrame(() => {
      const anfang = performance.now();
      const kanal = new MessageChannel();
      kanal.port1.onmessage = () => r([anfang, performance.now()]);
      kanal.port2.postMessage(0);
    }));
    // One click: the handler's time, the times to the next frame and until
    // it is drawn, then until storing is done (awaited before the next
    // click, as a user taps a few times a second).
    async function klick(id) {
      const knopf = document.getElementById(id);
      const t0 = performance.now();
      knopf.click();
      const t1 = performance.now();
      const [t2, t3] = await bild();
      await window.KessomatPermanenz.ruhig();
      return { handler: t1 - t0, bild: t2 - t0, gezeichnet: t3 - t0, ruhig: performance.now() - t0 };
    }
    const ergebnis = { erste: [], taps: [], zurueck: [] };
    for (let i = 0; i < erste; i++) ergebnis.erste.push(await klick(`Zahl${i % 37}`));
    for (let i = 0; i < taps; i++) ergebnis.taps.push(await klick(`Zahl${(7 * i) % 37}`));
    for (let i = 0; i < zurueck; i++) ergebnis.zurueck.push(await klick("Zurueck"));
    ergebnis.coups = document.getElementById("AnzahlCoups").textContent;
    return ergebnis;
  }, OPTIONEN);
  console.log(`  100 000 spins, a pad key clicked (a frame is ${ms(BILD)}):`);
  console.log(`  first ${OPTIONEN.erste} clicks, handler: ${taps.erste.map((t) => ms(t.handler)).join(", ")}; ` +
              `until the next frame is drawn: ${taps.erste.map((t) => ms(t.gezeichnet)).join(", ")}`);
  zeigeStatistik(`click handler (${OPTIONEN.taps} taps)`, taps.taps.map((t) => t.handler));
  zeigeStatistik("click to the next frame", taps.taps.map((t) => t.bild));
  zeigeStatistik("click until that frame is drawn", taps.taps.map((t) => t.gezeichnet));
  zeigeStatistik("click until stored (ruhig)", taps.taps.map((t) => t.ruhig));
  zeigeStatistik(`Zurück handler (${OPTIONEN.zurueck})`, taps.zurueck.map((t) => t.handler));
  zeigeStatistik("Zurück until the frame is drawn", taps.zurueck.map((t) => t.gezeichnet));
  const ueber = taps.taps.filter((t) => t.handler > BILD).length;
  const gezeichnetUeber = taps.taps.filter((t) => t.gezeichnet - t.bild + t.handler > BILD).length;
  console.log(`  over a frame's ${ms(BILD)}: ${ueber} of ${OPTIONEN.taps} handlers, ${gezeichnetUeber} handlers with ` +
              `the drawing of their frame; ${taps.coups} spins at the end`);

  // (b) a million spins, pasted and opened. The clock starts as the click or
  // the file's change event reaches the page (before the view's handler),
  // and stops at the first frame whose table counts a million coups.
  const million = permanenzText(1000000, 13);
  console.log(`  1 000 000 spins (${million.length} bytes of text), the goal 2 s to the table:`);
  await seite.evaluate(() => {
    for (const art of ["click", "change"]) {
      window.addEventListener(art, (e) => {
        if (e.target.id === "Auswerten" || e.target.id === "Datei") window.millionStart ??= performance.now();
      }, { capture: true });
    }
  });
  const warte = () => seite.evaluate(() => {
    window.millionStart = null;
    window.millionTabelle = new Promise((fertig) => {
      const sieh = () => {
        const kopf = [...document.querySelectorAll("#Auswertung thead tr th")].map((th) => th.textContent);
        const zelle = document.querySelector("#Auswertung tbody tr")?.cells[kopf.indexOf("Coups")];
        if (window.millionStart !== null && zelle?.textContent === "1000000") fertig(performance.now());
        else requestAnimationFrame(sieh);
      };
      requestAnimationFrame(sieh);
    });
  });
  const messe = () => seite.evaluate(async () => {
    const tabelle = await window.millionTabelle;
    await window.KessomatPermanenz.ruhig();
    return { tabelle: tabelle - window.millionStart, ruhig: performance.now() - window.millionStart };
  });
  // An empty permanence shown first (a text or file read becomes one of its
  // own beside it).
  const leere = async () => {
    await seite.click("#Neu");
    await seite.evaluate(() => window.KessomatPermanenz.ruhig());
  };
  for (const [weg, gib] of [
    ["pasted (#Eingabe, #Auswerten)", async () => {
      await fuegeEin(million);
      await warte();
      await seite.click("#Auswerten");
    }],
    ["opened (#Datei)", async () => {
      await warte();
      await seite.setInputFiles("#Datei", { name: "million.txt", mimeType: "text/plain", buffer: Buffer.from(million) });
    }],
  ]) {
    const zeiten = [];
    for (let i = 0; i < OPTIONEN.runden; i++) {
      await leere();
      await gib();
      zeiten.push(await messe());
    }
    console.log(`  ${weg}: to the table ${zeiten.map((z) => ms(z.tabelle)).join(", ")}; ` +
                `until stored ${zeiten.map((z) => ms(z.ruhig)).join(", ")}`);
  }
  // Taps beyond a million: the first ones apart, then many.
  const darueber = await seite.evaluate(async ({ taps, erste }) => {
    const zeiten = [];
    for (let i = 0; i < erste + taps; i++) {
      const t0 = performance.now();
      document.getElementById(`Zahl${(7 * i) % 37}`).click();
      zeiten.push(performance.now() - t0);
      await window.KessomatPermanenz.ruhig();
    }
    return zeiten;
  }, OPTIONEN);
  console.log(`  then ${OPTIONEN.erste} clicks beyond a million, handler: ${darueber.slice(0, OPTIONEN.erste).map(ms).join(", ")}`);
  zeigeStatistik(`then ${OPTIONEN.taps} more, handler`, darueber.slice(OPTIONEN.erste));
  await kontext.close();
} finally {
  await browser.close();
  server.close();
}
