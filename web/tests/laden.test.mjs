// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What a first visit fetches, in the system's Chromium: the calculator
// fetches its own module once (preloaded from the page's head) and nothing
// of the permanence view's; opened at #permanenz, the page preloads that
// view's module under its version's address and with its integrity, and
// the view takes what was preloaded instead of asking again. Its
// WebAssembly comes packed where the browser unpacks gzip, plain where it
// does not or where the packed file does not arrive as built.
import { after, before, test as nodeTest } from "node:test";
import assert from "node:assert/strict";

import { browserFuerTests, siteOderUeberspringen } from "./umgebung.mjs";

siteOderUeberspringen();

const offen = browserFuerTests({ before, after, test: nodeTest });
const test = offen.test;

// A first visit at adresse (no offline worker), the file spaet.datei (if
// any) answered only once the page has asked for spaet.nach: the page, then
// the requests it made by their file names, each with the addresses asked
// for.
async function besuche(adresse, warte, spaet = null, { ohneEntpacken = false, verfaelscht = [] } = {}) {
  const kontext = await offen.browser.newContext({ locale: "de-DE", serviceWorkers: "block" });
  try {
    // A browser without DecompressionStream (Safari before 16.4).
    if (ohneEntpacken) await kontext.addInitScript(() => { delete globalThis.DecompressionStream; });
    // A server that answers for these files with something else.
    for (const datei of verfaelscht) {
      await kontext.route(`**/${datei}*`, (route) => route.fulfill({ status: 200, body: "\x1f\x8b nicht das Modul" }));
    }
    const anfragen = new Map();
    let gefragt;
    const nachGefragt = new Promise((r) => (gefragt = r));
    if (spaet) {
      await kontext.route(`**/${spaet.datei}`, async (route) => {
        await nachGefragt;
        await route.continue();
      });
    }
    const seite = await kontext.newPage();
    const fehler = [];
    seite.on("pageerror", (e) => fehler.push(e.message));
    seite.on("request", (r) => {
      const url = new URL(r.url());
      const datei = url.pathname.slice(1) || "/";
      anfragen.set(datei, [...(anfragen.get(datei) ?? []), url.search]);
      if (datei === spaet?.nach) gefragt();
    });
    await seite.goto(offen.url + adresse);
    await warte(seite);
    const fassung = await seite.evaluate(() => JSON.parse(document.getElementById("Fassung").textContent).fassung);
    const vorab = await seite.evaluate(() => [...document.querySelectorAll("link[rel=preload]")]
      .map((l) => ({ href: l.getAttribute("href"), as: l.as, integrity: l.integrity })));
    assert.deepEqual(fehler, [], "exceptions in the page");
    return { anfragen, fassung, vorab, gesehen: JSON.stringify(Object.fromEntries(anfragen)) };
  } finally {
    await kontext.close();
  }
}

test("the calculator: its module fetched once, nothing of the permanence view's", async () => {
  const b = await besuche("", async (seite) => {
    await seite.evaluate(() => window.Kessomat.bereit);
    await seite.fill("#Edit1", "37");
    await seite.click("#BBerechnen");
    await seite.waitForFunction(() => document.getElementById("Panel3").textContent !== "");
  });
  assert.equal(b.anfragen.get("kessomat.wasm.gepackt")?.length, 1, `kessomat.wasm.gepackt; the page asked for ${b.gesehen}`);
  assert.equal(b.anfragen.get("kessomat.js")?.length, 1, `kessomat.js; the page asked for ${b.gesehen}`);
  assert.equal(b.anfragen.has("kessomat.wasm"), false, `the plain WebAssembly; the page asked for ${b.gesehen}`);
  for (const datei of ["permanenz.wasm", "permanenz.wasm.gepackt", "permanenz.js"]) {
    assert.equal(b.anfragen.has(datei), false, `${datei} at the calculator; the page asked for ${b.gesehen}`);
  }
  assert.deepEqual(b.vorab.map((l) => l.href), ["kessomat.wasm.gepackt"], "the preloads at the calculator");
});

// The page's script only after the preloads: the view takes them. The
// preloading script only after the view has asked: nothing is asked for
// twice.
for (const { spaet, vorab } of [
  { spaet: { datei: "seite.js", nach: "permanenz.js" }, vorab: true },
  { spaet: { datei: "vorab.js", nach: "permanenz.js" }, vorab: false },
]) {
  test(`opened at #permanenz, ${spaet.datei} after the request for ${spaet.nach}: its module ` +
       `${vorab ? "preloaded under the version's address and integrity, and " : ""}` +
       "fetched once, its WebAssembly packed", async () => {
    const b = await besuche("#permanenz", bereit, spaet);
    assert.match(b.fassung, /^[0-9a-f]{16}$/);
    const integritaet = await integritaeten();
    for (const [datei, als] of [["permanenz.wasm.gepackt", "fetch"], ["permanenz.js", "script"]]) {
      assert.deepEqual(b.vorab.filter((l) => l.href.startsWith(datei + "?")),
                       vorab ? [{ href: `${datei}?fassung=${b.fassung}`, as: als, integrity: integritaet[datei] }] : [],
                       `the preload of ${datei}`);
      assert.deepEqual(b.anfragen.get(datei), [`?fassung=${b.fassung}`], `${datei}; the page asked for ${b.gesehen}`);
    }
    assert.equal(b.anfragen.has("permanenz.wasm"), false, `the plain WebAssembly; the page asked for ${b.gesehen}`);
    assert.equal(b.anfragen.get("kessomat.wasm.gepackt")?.length, 1, `kessomat.wasm.gepackt; the page asked for ${b.gesehen}`);
  });
}

// The view ready, its table written.
async function bereit(seite) {
  await seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
}

async function integritaeten() {
  return JSON.parse((await (await fetch(offen.url)).text())
    .match(/<script type="application\/json" id="Fassung">(.*?)<\/script>/)[1]).integritaet;
}

// The plain files: the packed ones asked for as often as given (the
// calculator's is preloaded from the page's head in every browser).
for (const { wie, optionen, gepackt } of [
  {
    wie: "in a browser that cannot unpack gzip", optionen: { ohneEntpacken: true },
    gepackt: { "kessomat.wasm.gepackt": 1, "permanenz.wasm.gepackt": 0 },
  },
  {
    wie: "where the server answers for the packed files with other bytes",
    optionen: { verfaelscht: ["kessomat.wasm.gepackt", "permanenz.wasm.gepackt"] },
    gepackt: { "kessomat.wasm.gepackt": 1, "permanenz.wasm.gepackt": 1 },
  },
]) {
  test(`opened at #permanenz ${wie}: each plain WebAssembly, once, and the view works`, async () => {
    const b = await besuche("#permanenz", async (seite) => {
      await bereit(seite);
      await seite.click("#Zahl17");
      await bereit(seite);
      // Every row is the module's: one spin, the bet on Zahl 17 hit once.
      const { kopf, zeile } = await seite.evaluate(() => {
        const t = document.getElementById("Auswertung");
        return {
          kopf: [...t.querySelectorAll("thead th")].map((th) => th.textContent),
          zeile: [...t.querySelectorAll("tbody tr")].map((tr) => [...tr.cells].map((td) => td.textContent))
            .find((z) => z[0] === "Zahl" && z[2] === "17"),
        };
      });
      assert.equal(zeile?.[kopf.indexOf("Treffer")], "1", `the row of Zahl 17 after one tap: ${JSON.stringify(zeile)}`);
    }, null, optionen);
    assert.deepEqual(b.anfragen.get("permanenz.wasm"), [`?fassung=${b.fassung}`], `the page asked for ${b.gesehen}`);
    assert.deepEqual(b.anfragen.get("kessomat.wasm"), [""], `the page asked for ${b.gesehen}`);
    for (const [datei, mal] of Object.entries(gepackt)) {
      assert.equal(b.anfragen.get(datei)?.length ?? 0, mal, `${datei}; the page asked for ${b.gesehen}`);
    }
  });
}
