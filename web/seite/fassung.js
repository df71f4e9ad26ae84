// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's version, and the integrity of the files it loads after its
// start, as the build writes them into the page (#Fassung). A page loads
// a view's module when the view is first shown, maybe long after its start
// and after a new version of the site has arrived: it asks for its own
// version's file (the service worker keeps it for every open page that
// needs it; the address also keeps the browser's HTTP cache from answering
// with another version's file), and the browser refuses a file of any
// other version instead of running it.

const element = document.getElementById("Fassung");
export const FASSUNG = element ? JSON.parse(element.textContent) : { fassung: "", integritaet: {} };

export const spaeteAdresse = (datei) => (FASSUNG.fassung ? `${datei}?fassung=${FASSUNG.fassung}` : datei);
export const integritaet = (datei) => FASSUNG.integritaet?.[datei] ?? "";
