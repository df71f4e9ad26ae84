// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// A new version of the site on a plain static server (Python's
// http.server: Last-Modified, no Cache-Control), with the old version's
// files a month old, so that the browser keeps them in its HTTP cache for
// days: a returning visitor runs the new version by the second visit after
// the update at the latest; a page open before the update keeps running
// its own version's files, the permanence module it loads only later
// included; the old version's store goes once no page runs it.
//
// Both versions are built by the site's own build script, from the page's
// files and the built modules, each with a line that names its version
// added to the page's script and to both modules, as a change in the
// source would differ.
//
// And the update from the version that kept one permanence to the one that
// keeps several: the first visit after it finds every spin of the old
// store as a permanence of its own, while a tab still open on the old
// version neither blocks that nor writes into the new store. The old
// version is built from the repository's history by its own build script.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import {
  appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, utimesSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";

import { SITE, siteOderUeberspringen, starteChromium } from "./umgebung.mjs";

siteOderUeberspringen();

const REPO = new URL("../..", import.meta.url).pathname;
// The modules the browser build made, beside its site.
const MODULE = process.env.KESSOMAT_WEB_MODULE ?? join(dirname(SITE), "web");
const MODULDATEIEN = ["kessomat.js", "kessomat.wasm", "permanenz.js", "permanenz.wasm"];
if (!MODULDATEIEN.every((d) => existsSync(join(MODULE, d)))) {
  console.log(`skipped: no built modules in ${MODULE}`);
  process.exit(77);
}

const ordner = mkdtempSync(join(tmpdir(), "kessomat-aktualisierung-"));
const BEREITSTELLUNG = join(ordner, "bereitgestellt");
mkdirSync(BEREITSTELLUNG);

// A version of the site: the page's files and the modules, each script with
// a line that names the version, built as the browser build builds it.
function baue(name, { aus = null } = {}) {
  const quelle = join(ordner, `quelle-${name}`);
  const modul = join(ordner, `modul-${name}`);
  let skript = join(REPO, "web", "baue_seite.py");
  if (aus) {
    mkdirSync(quelle, { recursive: true });
    const archiv = spawnSync("sh", ["-c", `git -C "$0" archive "$1" web/seite web/baue_seite.py web/bau | tar -x -C "$2"`, REPO, aus, quelle],
                             { encoding: "utf8" });
    assert.equal(archiv.status, 0, `the page of ${aus} from git: ${archiv.stderr}`);
    skript = join(quelle, "web", "baue_seite.py");
  } else {
    cpSync(join(REPO, "web", "seite"), join(quelle, "web", "seite"), { recursive: true });
  }
  for (const teil of ["ui", "data"]) symlinkSync(join(REPO, teil), join(quelle, teil));
  mkdirSync(modul);
  for (const d of MODULDATEIEN) cpSync(join(MODULE, d), join(modul, d));
  const nenne = (teil) => `\n;globalThis.KessomatProbe = Object.assign(globalThis.KessomatProbe || {}, { ${teil}: "${name}" });\n`;
  appendFileSync(join(quelle, "web", "seite", "seite.js"), nenne("seite"));
  appendFileSync(join(modul, "kessomat.js"), nenne("kern"));
  appendFileSync(join(modul, "permanenz.js"), nenne("permanenz"));
  const site = join(ordner, `site-${name}`);
  const r = spawnSync("python3", ["-B", skript, "--quelle", quelle, "--modul", modul, "--ziel", site],
                      { encoding: "utf8" });
  assert.equal(r.status, 0, `baue_seite.py for ${name}: ${r.stderr}`);
  const fassung = JSON.parse(/<script type="application\/json" id="Fassung">(.*?)<\/script>/.exec(
    readFileSync(join(site, "index.html"), "utf8"))[1]).fassung;
  return { name, site, fassung };
}

// The version on the server, its files last changed alter days ago.
function stelleBereit({ site }, alter) {
  for (const d of readdirSync(BEREITSTELLUNG)) rmSync(join(BEREITSTELLUNG, d), { recursive: true, force: true });
  cpSync(site, BEREITSTELLUNG, { recursive: true });
  const zeit = new Date(Date.now() - alter * 86400000);
  const datiere = (pfad) => {
    for (const e of readdirSync(pfad, { withFileTypes: true })) {
      const p = join(pfad, e.name);
      if (e.isDirectory()) datiere(p);
      utimesSync(p, zeit, zeit);
    }
  };
  datiere(BEREITSTELLUNG);
}

// Python's static server on a free port of the loopback address; what it
// logs (a line per request) is kept for a failure's message.
const server = { prozess: null, url: "", log: [] };
let browser;
before(async () => {
  server.prozess = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", BEREITSTELLUNG],
                         { stdio: ["ignore", "pipe", "pipe"] });
  server.url = await new Promise((fertig, fehler) => {
    server.prozess.on("exit", (code) => fehler(new Error(`http.server ended with ${code}: ${server.log.join("")}`)));
    server.prozess.stdout.on("data", (d) => {
      const port = /port (\d+)/.exec(String(d));
      if (port) fertig(`http://127.0.0.1:${port[1]}/`);
    });
    server.prozess.stderr.on("data", (d) => server.log.push(String(d)));
  });
  browser = await starteChromium();
});
after(async () => {
  await browser?.close();
  if (server.prozess && server.prozess.exitCode === null) {
    const ende = new Promise((fertig) => server.prozess.once("exit", fertig));
    server.prozess.kill("SIGTERM");
    await ende;
  }
  rmSync(ordner, { recursive: true, force: true });
});

// What runs in a page: the version it was built with, the probes of its
// scripts, whether a worker controls it, whether a new worker is still on
// its way (installing, or waiting to take over), and the workers' stores.
const zustand = (seite) => seite.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return {
    fassung: JSON.parse(document.getElementById("Fassung").textContent).fassung,
    probe: { ...globalThis.KessomatProbe },
    kontrolliert: navigator.serviceWorker.controller !== null,
    unterwegs: Boolean(r?.installing || r?.waiting),
    speicher: (await caches.keys()).sort(),
  };
});

async function besuche(kontext, fehler, adresse = "") {
  const seite = await kontext.newPage();
  seite.on("pageerror", (e) => fehler.push(`${seite.url()}: ${e.message}`));
  await seite.goto(server.url + adresse);
  await seite.evaluate(() => window.Kessomat.bereit.then(() => navigator.serviceWorker.ready).then(() => undefined));
  return seite;
}

// Polls bedingung in the page, at most zeit ms; fails with the page's state
// and what the server served.
async function warteAuf(seite, bedingung, was, zeit = 30000) {
  const ende = Date.now() + zeit;
  let z;
  while (!bedingung((z = await zustand(seite)))) {
    if (Date.now() > ende) {
      assert.fail(`${was}: not within ${zeit} ms; the page: ${JSON.stringify(z)}; the server's last requests:\n` +
                  server.log.slice(-30).join(""));
    }
    await seite.waitForTimeout(100);
  }
  return z;
}

test("an update on a static server: the next visits run the new version, an open page keeps its own", { timeout: 240000 }, async () => {
  const alt = baue("alt");
  const neu = baue("neu");
  assert.notEqual(alt.fassung, neu.fassung, "the two builds' versions");
  const laeuft = (v) => (z) => z.fassung === v.fassung && z.probe.seite === v.name && z.probe.kern === v.name;

  stelleBereit(alt, 30);
  const kontext = await browser.newContext({ locale: "de-DE", viewport: { width: 1024, height: 768 } });
  const fehler = [];
  try {
    // The first visit installs the worker; the next one is answered by it.
    const erster = await besuche(kontext, fehler);
    await warteAuf(erster, (z) => z.kontrolliert && z.speicher.includes(`kessomat-${alt.fassung}`), "the first visit's worker");
    await erster.close();
    const offen = await besuche(kontext, fehler);
    const vorher = await zustand(offen);
    assert.ok(laeuft(alt)(vorher), `the page before the update: ${JSON.stringify(vorher)}`);

    // The update; the page above stays open.
    stelleBereit(neu, 0);
    const besuche_ = [];
    let neuAb = 0;
    for (let n = 1; n <= 2 && !neuAb; n++) {
      const seite = await besuche(kontext, fehler);
      besuche_.push(seite);
      if (laeuft(neu)(await zustand(seite))) neuAb = n;
      // A visitor comes back later: by then the worker that the visit
      // found has filled its store and is in charge.
      else await warteAuf(seite, (z) => z.speicher.includes(`kessomat-${neu.fassung}`) && !z.unterwegs, `visit ${n}: the new worker`);
    }
    assert.ok(neuAb > 0, `the new version by the second visit after the update: ${JSON.stringify(await zustand(besuche_.at(-1)))}` +
              `; the server's last requests:\n${server.log.slice(-30).join("")}`);
    console.log(`the new version runs from visit ${neuAb} after the update`);

    // The page open since before the update: its own version throughout,
    // the permanence module loaded only now included, and it works.
    await offen.evaluate(() => (location.hash = "#permanenz"));
    await offen.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
    const z = await zustand(offen);
    assert.ok(laeuft(alt)(z) && z.probe.permanenz === alt.name, `the page open since before the update: ${JSON.stringify(z)}`);
    assert.ok(z.speicher.includes(`kessomat-${alt.fassung}`), `the old version's store while a page runs it: ${z.speicher}`);
    await offen.click("#Zahl13");
    await offen.evaluate(() => window.KessomatPermanenz.ruhig());
    assert.equal(await offen.textContent("#AnzahlCoups"), "1", "a tap in the page open since before the update");

    // The new visit's view: the new module, showing the spin of the other tab.
    const neue = besuche_.at(-1);
    await neue.evaluate(() => (location.hash = "#permanenz"));
    await neue.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
    assert.equal((await zustand(neue)).probe.permanenz, neu.name, "the new visit's permanence module");
    assert.equal(await neue.textContent("#AnzahlCoups"), "1", "the new visit's view");

    // Once no page runs the old version, its store goes with the next visit.
    await offen.close();
    for (const seite of besuche_) await seite.close();
    const spaeter = await besuche(kontext, fehler);
    const danach = await zustand(spaeter);
    assert.ok(laeuft(neu)(danach), `a later visit: ${JSON.stringify(danach)}`);
    await warteAuf(spaeter, (z) => !z.speicher.includes(`kessomat-${alt.fassung}`) && z.speicher.includes(`kessomat-${neu.fassung}`),
                   "the old version's store gone, the new one's kept");
    assert.deepEqual(fehler, [], "exceptions in the pages");
  } finally {
    await kontext.close();
  }
});

// The last version that kept one permanence in its store.
const EINE_PERMANENZ = "1001459f5c2b9dc1cab6354c88ee0f23416dc917";

test("from one permanence to several: every stored spin becomes the permanence \"Permanenz\"; a tab on the old version blocks nothing and writes nothing into the new store", { timeout: 240000 }, async (t) => {
  if (spawnSync("git", ["-C", REPO, "cat-file", "-e", `${EINE_PERMANENZ}^{commit}`]).status !== 0) {
    t.skip(`the old version (${EINE_PERMANENZ}) is not in this repository's history`);
    return;
  }
  const alt = baue("eine", { aus: EINE_PERMANENZ });
  const neu = baue("mehrere");
  // Both on one server, and so of one origin, in folders of their own: the
  // browser's HTTP cache cannot answer for one with the other's files.
  for (const d of readdirSync(BEREITSTELLUNG)) rmSync(join(BEREITSTELLUNG, d), { recursive: true, force: true });
  cpSync(alt.site, join(BEREITSTELLUNG, "alt"), { recursive: true });
  cpSync(neu.site, join(BEREITSTELLUNG, "neu"), { recursive: true });
  const kontext = await browser.newContext({ locale: "de-DE", viewport: { width: 1024, height: 768 }, serviceWorkers: "block" });
  const fehler = [];
  const ruhig = (seite) => seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
  const lage = (seite) => seite.evaluate(() => ({
    coups: document.getElementById("AnzahlCoups").textContent,
    hinweise: [...document.getElementById("Hinweise").children].map((p) => p.textContent),
    liste: [...(document.getElementById("Permanenzen")?.options ?? [])].map((o) => o.text),
    tafel: !document.getElementById("Zahl5").disabled,
  }));
  try {
    // The old version: a permanence across the end of a stored piece.
    const alte = await kontext.newPage();
    alte.on("pageerror", (e) => fehler.push(`old: ${e.message}`));
    await alte.goto(server.url + "alt/#permanenz");
    await ruhig(alte);
    const spins = Array.from({ length: 16390 }, (_, i) => (i * 7 + 3) % 37);
    await alte.fill("#Eingabe", spins.join(" "));
    await alte.click("#Auswerten");
    await ruhig(alte);
    for (const z of [26, 0]) await alte.click(`#Zahl${z}`);
    spins.push(26, 0);
    await ruhig(alte);
    assert.equal((await lage(alte)).coups, String(spins.length), "the old version's count");

    // The update, the old tab still open: the new version opens at once.
    const neue = await kontext.newPage();
    neue.on("pageerror", (e) => fehler.push(`new: ${e.message}`));
    await neue.goto(server.url + "neu/#permanenz");
    const offen = await Promise.race([ruhig(neue).then(() => true), new Promise((f) => setTimeout(() => f(false), 20000))]);
    assert.ok(offen, `the new version's view within 20 s beside a tab on the old version: ${JSON.stringify(await lage(neue))}`);
    const l = await lage(neue);
    assert.deepEqual({ coups: l.coups, liste: l.liste, tafel: l.tafel }, { coups: String(spins.length), liste: ["Permanenz"], tafel: true },
                     `the new version's first visit: ${JSON.stringify(l)}`);
    const [download] = await Promise.all([neue.waitForEvent("download"), neue.click("#Speichern")]);
    const datei = join(ordner, "umgezogen.txt");
    await download.saveAs(datei);
    assert.deepEqual(readFileSync(datei, "utf8").split(/\s+/).filter(Boolean).map(Number), spins, "every spin, in order");

    // The old tab is told that the permanence goes on elsewhere; taken back
    // there, its taps go into the old store only.
    const ende = Date.now() + 10000;
    while (!(await lage(alte)).hinweise.some((h) => /weitergeführt/.test(h))) {
      if (Date.now() > ende) assert.fail(`the old tab's notice: ${JSON.stringify(await lage(alte))}`);
      await alte.waitForTimeout(100);
    }
    assert.equal((await lage(alte)).tafel, false, "the old tab's pad");
    await alte.click("#Weiterfuehren");
    await ruhig(alte);
    await alte.click("#Zahl5");
    await ruhig(alte);
    await neue.reload();
    await ruhig(neue);
    const danach = await lage(neue);
    assert.deepEqual({ coups: danach.coups, liste: danach.liste }, { coups: String(spins.length), liste: ["Permanenz"] },
                     `the new store after the old tab's tap: ${JSON.stringify(danach)}`);
    // A further tab of the new version takes nothing over twice.
    const dritte = await kontext.newPage();
    await dritte.goto(server.url + "neu/#permanenz");
    await ruhig(dritte);
    assert.deepEqual((await lage(dritte)).liste, ["Permanenz"], "a further tab's list");
    assert.deepEqual(fehler, [], "exceptions in the pages");
  } finally {
    await kontext.close();
  }
});
