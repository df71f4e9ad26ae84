// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What a first visit fetches, in the system's Chromium: the page preloads
// the module of the view it is opened at under its version's address and
// with its integrity, and the view takes what was preloaded instead of
// asking again; the calculator fetches nothing of the permanence view's,
// and opened at #permanenz the page asks for the calculator's module only
// once the permanence module is in. A module's WebAssembly comes packed
// where the browser unpacks gzip, plain where it does not or where the
// packed file does not arrive as built.
import { after, before, test as nodeTest } from "node:test";
import assert from "node:assert/strict";

import { browserFuerTests, siteOderUeberspringen, starteServer } from "./umgebung.mjs";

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
    // What was asked for and what came, in order.
    const folge = [];
    const datei = (r) => new URL(r.url()).pathname.slice(1) || "/";
    seite.on("request", (r) => {
      const url = new URL(r.url());
      anfragen.set(datei(r), [...(anfragen.get(datei(r)) ?? []), url.search]);
      folge.push(`asked ${datei(r)}`);
      if (datei(r) === spaet?.nach) gefragt();
    });
    seite.on("requestfinished", (r) => folge.push(`got ${datei(r)}`));
    await seite.goto(offen.url + adresse);
    await warte(seite);
    const fassung = await seite.evaluate(() => JSON.parse(document.getElementById("Fassung").textContent).fassung);
    const vorab = await seite.evaluate(() => [...document.querySelectorAll("link[rel=preload]")]
      .map((l) => ({ href: l.getAttribute("href"), as: l.as, integrity: l.integrity })));
    assert.deepEqual(fehler, [], "exceptions in the page");
    return { anfragen, folge, fassung, vorab, gesehen: JSON.stringify(Object.fromEntries(anfragen)) };
  } finally {
    await kontext.close();
  }
}

const ANSICHTEN = {
  rechner: {
    titel: "the calculator",
    adresse: "",
    eigenes: ["kessomat.wasm.gepackt", "kessomat.js"],
    anderes: ["permanenz.wasm.gepackt", "permanenz.js", "permanenz.wasm"],
    async warte(seite) {
      await seite.evaluate(() => window.Kessomat.bereit);
      await seite.fill("#Edit1", "37");
      await seite.click("#BBerechnen");
      await seite.waitForFunction(() => document.getElementById("Panel3").textContent !== "");
    },
  },
  permanenz: {
    titel: "#permanenz",
    adresse: "#permanenz",
    eigenes: ["permanenz.wasm.gepackt", "permanenz.js"],
    anderes: ["kessomat.wasm.gepackt", "kessomat.js", "kessomat.wasm"],
    // Until the calculator's module is in too.
    warte: (seite) => seite.evaluate(() => window.KessomatPermanenz.bereit
      .then(() => window.KessomatPermanenz.ruhig()).then(() => window.Kessomat.bereit)),
  },
};

// The page's script only after the preloads: the view takes them. The
// preloading script only after the view has asked: nothing is asked for
// twice.
for (const [name, ansicht] of Object.entries(ANSICHTEN)) {
  for (const { spaet, vorab } of [
    { spaet: { datei: "seite.js", nach: ansicht.eigenes[1] }, vorab: true },
    { spaet: { datei: "vorab.js", nach: ansicht.eigenes[1] }, vorab: false },
  ]) {
    test(`opened at ${ansicht.titel}, ${spaet.datei} after the request for ${spaet.nach}: its module ` +
         `${vorab ? "preloaded under the version's address and integrity, and " : ""}` +
         "fetched once, its WebAssembly packed, before anything of the other view's", async () => {
      const b = await besuche(ansicht.adresse, ansicht.warte, spaet);
      assert.match(b.fassung, /^[0-9a-f]{16}$/);
      const integritaet = await integritaeten();
      const [wasm, skript] = ansicht.eigenes;
      assert.deepEqual(b.vorab, vorab
        ? [{ href: `${wasm}?fassung=${b.fassung}`, as: "fetch", integrity: integritaet[wasm] },
           { href: `${skript}?fassung=${b.fassung}`, as: "script", integrity: integritaet[skript] }]
        : [], "the preloads");
      for (const datei of ansicht.eigenes) {
        assert.deepEqual(b.anfragen.get(datei), [`?fassung=${b.fassung}`], `${datei}; the page asked for ${b.gesehen}`);
      }
      const [andereWasm, andererSkript, anderesPlain] = ansicht.anderes;
      assert.equal(b.anfragen.has(wasm.replace(".gepackt", "")), false, `the plain WebAssembly; asked for ${b.gesehen}`);
      assert.equal(b.anfragen.has(anderesPlain), false, `the other plain WebAssembly; asked for ${b.gesehen}`);
      if (name === "rechner") {
        for (const datei of [andereWasm, andererSkript]) {
          assert.equal(b.anfragen.has(datei), false, `${datei} at the calculator; the page asked for ${b.gesehen}`);
        }
      } else {
        // The calculator's module once, after the view's own had come.
        for (const datei of [andereWasm, andererSkript]) {
          assert.deepEqual(b.anfragen.get(datei), [`?fassung=${b.fassung}`], `${datei}; the page asked for ${b.gesehen}`);
          assert.ok(b.folge.includes(`got ${wasm}`) && b.folge.indexOf(`asked ${datei}`) > b.folge.indexOf(`got ${wasm}`),
                    `${datei} asked for before ${wasm} had come: ${b.folge.join(", ")}`);
        }
      }
    });
  }
}

// The view ready, its table written.
async function bereit(seite) {
  await seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig()));
}

async function integritaeten() {
  return JSON.parse((await (await fetch(offen.url)).text())
    .match(/<script type="application\/json" id="Fassung">(.*?)<\/script>/)[1]).integritaet;
}

// The plain files, each once; the packed ones as often as given.
for (const { wie, optionen, gepackt } of [
  {
    wie: "in a browser that cannot unpack gzip", optionen: { ohneEntpacken: true },
    gepackt: { "kessomat.wasm.gepackt": 0, "permanenz.wasm.gepackt": 0 },
  },
  {
    wie: "where the server answers for the packed files with other bytes",
    optionen: { verfaelscht: ["kessomat.wasm.gepackt", "permanenz.wasm.gepackt"] },
    gepackt: { "kessomat.wasm.gepackt": 1, "permanenz.wasm.gepackt": 1 },
  },
]) {
  test(`opened at #permanenz ${wie}: each plain WebAssembly, once, and both modules work`, async () => {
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
      // And the calculator's, loaded after it.
      await seite.evaluate(() => window.Kessomat.bereit.then(() => undefined));
    }, null, optionen);
    for (const datei of ["permanenz.wasm", "kessomat.wasm"]) {
      assert.deepEqual(b.anfragen.get(datei), [`?fassung=${b.fassung}`], `${datei}; the page asked for ${b.gesehen}`);
    }
    for (const [datei, mal] of Object.entries(gepackt)) {
      assert.equal(b.anfragen.get(datei)?.length ?? 0, mal, `${datei}; the page asked for ${b.gesehen}`);
    }
  });
}

// A server that names .gepackt an encoding of its own, so that the browser
// unpacks the packed files on the way and their integrity fails: the page
// and the offline worker take the plain files, and the page works offline
// after one visit. With the worker, the page fetches the plain files, from
// its store.
test("a server that sends the packed files as gzip: the worker keeps the plain modules, and the page works offline", async () => {
  const { server, url } = await starteServer({
    kopf: (datei) => (datei.endsWith(".gepackt") ? { "Content-Encoding": "gzip" } : {}),
  });
  const kontext = await offen.browser.newContext({ locale: "de-DE", serviceWorkers: "allow" });
  try {
    const seite = await kontext.newPage();
    const fehler = [];
    seite.on("pageerror", (e) => fehler.push(e.message));
    const anfragen = [];
    seite.on("request", (r) => anfragen.push(new URL(r.url()).pathname.slice(1)));
    await seite.goto(url + "#permanenz");
    await bereit(seite);
    await seite.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await seite.reload();
    await seite.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await bereit(seite);
    const gespeichert = await seite.evaluate(async () => {
      const [name] = (await caches.keys()).filter((n) => /^kessomat-[0-9a-f]{16}$/.test(n));
      return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1))
        .filter((d) => d.includes(".wasm")).sort();
    });
    assert.deepEqual(gespeichert, ["kessomat.wasm", "permanenz.wasm"], "the worker's store");

    anfragen.length = 0;
    await kontext.setOffline(true);
    await seite.reload();
    await bereit(seite);
    await seite.evaluate(() => window.Kessomat.bereit.then(() => undefined));
    await seite.click("#Zahl17");
    await bereit(seite);
    assert.equal(await seite.textContent("#AnzahlCoups"), "1");
    const wasm = anfragen.filter((d) => d.includes(".wasm")).sort();
    assert.deepEqual(wasm, ["kessomat.wasm", "permanenz.wasm"], `offline, the page asked for ${anfragen.join(", ")}`);
    assert.deepEqual(fehler, [], "exceptions in the page");
  } finally {
    await kontext.close();
    server.close();
  }
});
