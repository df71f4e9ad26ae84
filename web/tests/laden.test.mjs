// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What a first visit fetches, in the system's Chromium: the calculator
// fetches its own module once (preloaded from the page's head) and nothing
// of the permanence view's; opened at #permanenz, the page preloads that
// view's module under its version's address and with its integrity, and
// the view takes what was preloaded instead of asking again.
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
async function besuche(adresse, warte, spaet = null) {
  const kontext = await offen.browser.newContext({ locale: "de-DE", serviceWorkers: "block" });
  try {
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
  assert.equal(b.anfragen.get("kessomat.wasm")?.length, 1, `kessomat.wasm; the page asked for ${b.gesehen}`);
  assert.equal(b.anfragen.get("kessomat.js")?.length, 1, `kessomat.js; the page asked for ${b.gesehen}`);
  for (const datei of ["permanenz.wasm", "permanenz.js"]) {
    assert.equal(b.anfragen.has(datei), false, `${datei} at the calculator; the page asked for ${b.gesehen}`);
  }
  assert.deepEqual(b.vorab.map((l) => l.href), ["kessomat.wasm"], "the preloads at the calculator");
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
       "fetched once", async () => {
    const b = await besuche("#permanenz", (seite) =>
      seite.evaluate(() => window.KessomatPermanenz.bereit.then(() => window.KessomatPermanenz.ruhig())), spaet);
    assert.match(b.fassung, /^[0-9a-f]{16}$/);
    const integritaet = JSON.parse((await (await fetch(offen.url)).text())
      .match(/<script type="application\/json" id="Fassung">(.*?)<\/script>/)[1]).integritaet;
    for (const [datei, als] of [["permanenz.wasm", "fetch"], ["permanenz.js", "script"]]) {
      assert.deepEqual(b.vorab.filter((l) => l.href.startsWith(datei)),
                       vorab ? [{ href: `${datei}?fassung=${b.fassung}`, as: als, integrity: integritaet[datei] }] : [],
                       `the preload of ${datei}`);
      assert.deepEqual(b.anfragen.get(datei), [`?fassung=${b.fassung}`], `${datei}; the page asked for ${b.gesehen}`);
    }
    assert.equal(b.anfragen.get("kessomat.wasm")?.length, 1, `kessomat.wasm; the page asked for ${b.gesehen}`);
  });
}
