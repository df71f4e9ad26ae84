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
// requests from that version's store (above all the views' modules, which
// a page loads only when a view is first shown), and deletes an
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

async function hole(adresse) {
  const antwort = await fetch(new Request(adresse, { cache: "reload", integrity: DATEIEN[adresse] }));
  if (!antwort.ok) throw new Error(`${adresse}: ${antwort.status}`);
  return antwort;
}

// A module's WebAssembly is fetched packed where this browser unpacks gzip
// (wasm.js) and kept unpacked under its plain address, whose hash it must
// have: the worker's pages then fetch the plain file, from the store. Where
// the packed file fails (not there, not as built, or unpacked on the way by
// a server that names it an encoding), the plain one from the server.
const GEPACKT = ".gepackt";
async function holeZumBehalten(adresse) {
  const gepackt = adresse + GEPACKT;
  if (typeof DecompressionStream === "function" && gepackt in DATEIEN) {
    try {
      const antwort = await hole(gepackt);
      const inhalt = await new Response(antwort.body.pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
      const summe = new Uint8Array(await crypto.subtle.digest("SHA-256", inhalt));
      if ("sha256-" + btoa(String.fromCharCode(...summe)) === DATEIEN[adresse]) {
        return new Response(inhalt, { headers: { "Content-Type": "application/wasm" } });
      }
    } catch {
      // the plain file below
    }
  }
  return hole(adresse);
}

self.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const dateien = Object.keys(DATEIEN).filter((adresse) => !adresse.endsWith(GEPACKT));
    const antworten = await Promise.all(dateien.map(async (adresse) => [adresse, await holeZumBehalten(adresse)]));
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
