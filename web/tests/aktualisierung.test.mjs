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
function baue(name) {
  const quelle = join(ordner, `quelle-${name}`);
  const modul = join(ordner, `modul-${name}`);
  cpSync(join(REPO, "web", "seite"), join(quelle, "web", "seite"), { recursive: true });
  for (const teil of ["ui", "data"]) symlinkSync(join(REPO, teil), join(quelle, teil));
  mkdirSync(modul);
  for (const d of MODULDATEIEN) cpSync(join(MODULE, d), join(modul, d));
  const nenne = (teil) => `\n;globalThis.KessomatProbe = Object.assign(globalThis.KessomatProbe || {}, { ${teil}: "${name}" });\n`;
  appendFileSync(join(quelle, "web", "seite", "seite.js"), nenne("seite"));
  appendFileSync(join(modul, "kessomat.js"), nenne("kern"));
  appendFileSync(join(modul, "permanenz.js"), nenne("permanenz"));
  const site = join(ordner, `site-${name}`);
  const r = spawnSync("python3", ["-B", join(REPO, "web", "baue_seite.py"), "--quelle", quelle, "--modul", modul, "--ziel", site],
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
