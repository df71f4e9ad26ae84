// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// A first visit on a slow phone, in headless Chromium (the system's, through
// playwright-core as the page's tests start it): Chromium's own network
// conditions of a slow mobile network (150 ms added latency, 1.6 Mbit/s
// down, 0.75 Mbit/s up), the processor four times slower, an empty cache,
// the site served by Python's http.server (no compression), the offline
// worker kept out (a first visit runs before it controls the page, and its
// own fetches would escape the throttling). A phone of 360 × 740 by touch.
// - the calculator: the count entered and Berechnen clicked as soon as the
//   page's script has tied them to their commands; the time from the start
//   of the navigation until the expected value shows;
// - the permanence view opened by its address (#permanenz): a 1 000-spin
//   text pasted and Auswerten clicked as soon as the view's script is
//   there; the time until the table shows the 1 000 spins.
// Two or more sites are run alternately, round by round, so that the load of
// a shared machine falls on each alike; each round's times, then the median
// and the range of each site. The last round's screens are saved as PNG.
//
//   node bench/erster_besuch.mjs [ROUNDS] NAME=SITE NAME=SITE ...
//   (default: 3 rounds, neu=build-web/site)
//
// Nothing here passes or fails.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { cpus, loadavg } from "node:os";
import { join, resolve } from "node:path";

const args = process.argv.slice(2);
// KESSOMAT_SPUR=1: each visit's requests, when each started and ended.
const SPUR = Boolean(process.env.KESSOMAT_SPUR);
const RUNDEN = /^\d+$/.test(args[0] ?? "") ? Number(args.shift()) : 3;
const SEITEN = (args.length ? args : [`neu=${new URL("../build-web/site", import.meta.url).pathname}`])
  .map((a) => {
    const [name, ordner] = a.split("=");
    return { name, ordner: resolve(ordner) };
  });
process.env.KESSOMAT_WEB_SITE = SEITEN[0].ordner;
const { spinsAus, starteChromium } = await import("../web/tests/umgebung.mjs");

const NETZ = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const CPU = 4;
const ms = (x) => `${Math.round(x)} ms`;

const freierPort = () => new Promise((fertig) => {
  const s = createServer().listen(0, "127.0.0.1", () => {
    const { port } = s.address();
    s.close(() => fertig(port));
  });
});

// Python's static server for a site, ready once it answers.
async function starteServer(ordner) {
  const port = await freierPort();
  const prozess = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", ordner],
                        { stdio: "ignore" });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      if ((await fetch(url)).ok) return { prozess, url };
    } catch {
      // not yet listening
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  prozess.kill();
  throw new Error(`python3 -m http.server for ${ordner} did not answer`);
}

const TEXT = (() => {
  const spins = spinsAus(1000, 17);
  const zeilen = [];
  for (let i = 0; i < spins.length; i += 12) zeilen.push(spins.subarray(i, i + 12).join(" "));
  return zeilen.join("\n") + "\n";
})();

// One visit in a context of its own (an empty cache), throttled from before
// the navigation; returns the time from its start until what is looked for
// shows, by the page's clock.
async function besuche(browser, url, art, bild) {
  const kontext = await browser.newContext({
    locale: "de-DE", viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, serviceWorkers: "block",
  });
  try {
    const seite = await kontext.newPage();
    const cdp = await kontext.newCDPSession(seite);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", NETZ);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU });
    let anfragen = 0, bytes = 0;
    const start = new Map(), spur = [];
    cdp.on("Network.requestWillBeSent", (e) => start.set(e.requestId, { url: e.request.url, ab: e.timestamp }));
    cdp.on("Network.loadingFinished", (e) => {
      anfragen++;
      bytes += e.encodedDataLength;
      const a = start.get(e.requestId);
      if (a) spur.push({ ...a, bis: e.timestamp, bytes: e.encodedDataLength });
    });
    // The user, in the page itself so that the driving costs no round trips
    // through the slowed browser: the count or the text entered and the
    // button clicked as soon as the page's script has tied them to their
    // commands (a tap before that would be lost); the clock stops at the
    // start of the frame after the first one that holds the result: once
    // that frame is laid out and painted.
    await seite.addInitScript((art) => {
      const RECHNER = {
        bereit: "Kessomat", feld: "Edit1", eingabe: "3700", knopf: "BBerechnen",
        fertig: () => document.getElementById("Panel3")?.textContent !== "",
      };
      const PERMANENZ = {
        bereit: "KessomatPermanenz", feld: "Eingabe", eingabe: window.besuchText, knopf: "Auswerten",
        fertig: () => document.getElementById("AnzahlCoups")?.textContent === "1000" &&
          document.querySelectorAll("#Auswertung tbody tr").length > 0,
      };
      window.besuchZeit = new Promise((fertig) => {
        const a = art === "rechner" ? RECHNER : PERMANENZ;
        const sieh = () => requestAnimationFrame(() => (a.fertig()
          ? requestAnimationFrame(() => fertig(performance.now()))
          : sieh()));
        const bediene = () => {
          if (window[a.bereit] === undefined) return setTimeout(bediene, 10);
          const feld = document.getElementById(a.feld);
          feld.value = a.eingabe ?? window.besuchText;
          feld.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste" }));
          document.getElementById(a.knopf).click();
          sieh();
        };
        bediene();
      });
    }, art);
    await seite.addInitScript((text) => (window.besuchText = text), TEXT);
    await seite.goto(url + (art === "rechner" ? "" : "#permanenz"), { waitUntil: "commit" });
    const zeit = await seite.evaluate(() => window.besuchZeit);
    if (SPUR && spur.length) {
      // Each request's start and end, from the first request on.
      const null0 = Math.min(...spur.map((a) => a.ab));
      for (const a of spur.sort((x, y) => x.ab - y.ab)) {
        console.log(`    ${ms((a.ab - null0) * 1000).padStart(8)} to ${ms((a.bis - null0) * 1000).padStart(8)} ` +
                    `${(a.bytes / 1024).toFixed(1).padStart(7)} KiB ${new URL(a.url).pathname.slice(1) || "/"}`);
      }
    }
    // The screen from the top: the result, or the verdict and the table's
    // head, in view.
    if (bild) {
      await seite.evaluate(() => scrollTo(0, 0));
      await seite.screenshot({ path: bild });
    }
    return { zeit, anfragen, bytes };
  } finally {
    await kontext.close();
  }
}

function median(werte) {
  const s = [...werte].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

console.log(`machine: ${cpus().length} cores, load ${loadavg().map((l) => l.toFixed(1)).join(" ")}`);
console.log(`network ${NETZ.latency} ms, ${NETZ.downloadThroughput * 8 / 1e6} Mbit/s down, ` +
            `${NETZ.uploadThroughput * 8 / 1e6} up; processor ${CPU}× slower; ${RUNDEN} rounds`);
const server = [];
const browser = await starteChromium();
try {
  for (const s of SEITEN) server.push({ ...s, ...(await starteServer(s.ordner)), zeiten: { rechner: [], permanenz: [] } });
  for (let runde = 1; runde <= RUNDEN; runde++) {
    for (const art of ["rechner", "permanenz"]) {
      // Alternately, each round starting with the other site.
      const reihe = runde % 2 ? server : [...server].reverse();
      for (const s of reihe) {
        const bild = runde === RUNDEN ? join(process.env.KESSOMAT_BILDER ?? ".", `erster-besuch-${s.name}-${art}.png`) : null;
        const e = await besuche(browser, s.url, art, bild);
        s.zeiten[art].push(e.zeit);
        console.log(`round ${runde}, ${art.padEnd(9)} ${s.name.padEnd(8)} ${ms(e.zeit).padStart(8)}, ` +
                    `${e.anfragen} requests, ${(e.bytes / 1024).toFixed(0)} KiB${bild ? `; screenshot ${bild}` : ""}`);
      }
    }
  }
  for (const art of ["rechner", "permanenz"]) {
    console.log(art === "rechner" ? "the calculator's first result:" : "the permanence view by its address, a 1 000-spin text's table:");
    for (const s of server) {
      const z = s.zeiten[art];
      console.log(`  ${s.name.padEnd(8)} median ${ms(median(z))}, ${ms(Math.min(...z))} to ${ms(Math.max(...z))}`);
    }
  }
} finally {
  await browser.close();
  for (const s of server) s.prozess.kill();
}
