// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Keeps the whole page for use without a network: every file of the site is
// stored when the worker installs, and answered from the store from then on.
// The build writes the list of files and a version drawn from their contents;
// a new version replaces the old store as a whole.
"use strict";

const DATEIEN = /*DATEIEN*/[];
const SPEICHER = "kessomat-" + /*VERSION*/"";

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(SPEICHER).then((c) => c.addAll(DATEIEN)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys()
      .then((namen) => Promise.all(namen.filter((n) => n.startsWith("kessomat-") && n !== SPEICHER)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(
    caches.open(SPEICHER)
      .then((c) => c.match(e.request, { ignoreSearch: true }))
      .then((antwort) => antwort || fetch(e.request)));
});
