// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Keeps the whole page for use without a network, and brings a new version
// to the next visit without ever mixing two versions in one open page.
//
// Each version's files are kept in a store of their own, named by the
// version the build draws from their contents. They are fetched from the
// server past the browser's HTTP cache: a server that sends Last-Modified
// and no Cache-Control lets the browser keep a file for days, and a store
// filled from there would hold the old page under the new version's name.
// The build gives each file's hash, and the browser refuses a file that
// does not have it, so a server caught half-way through an update fails the
// install (the next visit tries again) rather than filling a store with two
// versions.
//
// A new worker takes over at once, and every page loaded from then on runs
// its version. A page that was open before keeps running its own version:
// the worker knows which one each page runs (by the store that answered the
// page's loading, or as the page says), answers each of the page's later
// requests from that version's store (above all the permanence module,
// which a page loads only when its view is first shown), and deletes an
// older version's store only once no open page runs it.
"use strict";

const DATEIEN = /*DATEIEN*/{};
const FASSUNG = /*VERSION*/"";
const SPEICHER = "kessomat-" + FASSUNG;
const IST_FASSUNG = /^[0-9a-f]{16}$/;
const IST_SPEICHER = /^kessomat-[0-9a-f]{16}$/;
// Which page (client id) runs which version, kept where a worker that was
// stopped, or the next version's worker, finds it again.
const SEITEN = "kessomat-seiten";
const seiten = new Map();
const seitenAdresse = (id) => new URL(`kessomat-seite/${encodeURIComponent(id)}`, self.registration.scope).href;

async function merkeSeite(id, fassung) {
  if (!id || seiten.get(id) === fassung) return;
  seiten.set(id, fassung);
  await (await caches.open(SEITEN)).put(seitenAdresse(id), new Response(fassung));
}

async function fassungDerSeite(id) {
  if (!id) return null;
  if (!seiten.has(id)) {
    const antwort = await caches.match(seitenAdresse(id), { cacheName: SEITEN });
    if (!antwort) return null;
    seiten.set(id, await antwort.text());
  }
  return seiten.get(id);
}

// A module's WebAssembly is kept as this browser's pages fetch it (wasm.js):
// packed where the browser unpacks gzip, else plain; not both.
const GEPACKT = ".gepackt";
const entpackt = typeof DecompressionStream === "function";
const behalten = (adresse) => (entpackt ? !(adresse + GEPACKT in DATEIEN) : !adresse.endsWith(GEPACKT));

self.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const dateien = Object.entries(DATEIEN).filter(([adresse]) => behalten(adresse));
    const antworten = await Promise.all(dateien.map(async ([adresse, integrity]) => {
      const antwort = await fetch(new Request(adresse, { cache: "reload", integrity }));
      if (!antwort.ok) throw new Error(`${adresse}: ${antwort.status}`);
      return [adresse, antwort];
    }));
    const speicher = await caches.open(SPEICHER);
    try {
      await Promise.all(antworten.map(([adresse, antwort]) => speicher.put(adresse, antwort)));
    } catch (fehler) {
      await caches.delete(SPEICHER);
      throw fehler;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (e) => {
  e.waitUntil((async () => {
    // Pages the worker before took over from one that did not say which
    // version a page runs: the one version it kept.
    const alte = (await caches.keys()).filter((n) => IST_SPEICHER.test(n) && n !== SPEICHER);
    if (alte.length === 1) {
      for (const seite of await self.clients.matchAll({ type: "window" })) {
        if (!(await fassungDerSeite(seite.id))) await merkeSeite(seite.id, alte[0].slice("kessomat-".length));
      }
    }
    await self.clients.claim();
    await raeumeAuf();
  })());
});

// A page says which version it runs (offline.js) when a worker takes it
// over that did not load it.
self.addEventListener("message", (e) => {
  const fassung = e.data?.fassung;
  if (typeof fassung === "string" && IST_FASSUNG.test(fassung) && e.source?.id) {
    e.waitUntil(merkeSeite(e.source.id, fassung).then(raeumeAuf));
  }
});

// Deletes the stores that no open page runs, and forgets pages that have
// gone. While a page's version is not known, every store stays.
async function raeumeAuf() {
  const offen = await self.clients.matchAll({ type: "window" });
  const gebraucht = new Set([SPEICHER]);
  for (const seite of offen) {
    const fassung = await fassungDerSeite(seite.id);
    if (!fassung) return;
    gebraucht.add("kessomat-" + fassung);
  }
  const ids = new Set(offen.map((s) => s.id));
  const seitenSpeicher = await caches.open(SEITEN);
  for (const anfrage of await seitenSpeicher.keys()) {
    const id = decodeURIComponent(anfrage.url.slice(anfrage.url.lastIndexOf("/") + 1));
    if (!ids.has(id)) {
      seiten.delete(id);
      await seitenSpeicher.delete(anfrage);
    }
  }
  for (const name of await caches.keys()) {
    if (IST_SPEICHER.test(name) && !gebraucht.has(name)) await caches.delete(name);
  }
}

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET" || new URL(e.request.url).origin !== self.location.origin) return;
  e.respondWith(antworte(e));
});

async function antworte(e) {
  let fassung;
  if (e.request.mode === "navigate") {
    // A page loaded now runs this version; it is noted before the page can
    // ask for anything more.
    fassung = FASSUNG;
    await merkeSeite(e.resultingClientId, FASSUNG).catch(() => {});
    e.waitUntil(raeumeAuf());
  } else {
    const verlangt = new URL(e.request.url).searchParams.get("fassung");
    fassung = (verlangt && IST_FASSUNG.test(verlangt) ? verlangt : null) ??
      (await fassungDerSeite(e.clientId).catch(() => null)) ?? FASSUNG;
  }
  const gespeichert = await caches.match(e.request, { cacheName: "kessomat-" + fassung, ignoreSearch: true });
  return gespeichert ?? fetch(e.request);
}
