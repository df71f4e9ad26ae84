// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What the page's tests share: the built site, a static server for it on a
// free port of the loopback address, and the system's Chromium, driven
// through playwright-core (which downloads no browser of its own).
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";

export const SITE = resolve(process.env.KESSOMAT_WEB_SITE ??
  new URL("../../build-web/site", import.meta.url).pathname);

// Tests skip with CTest's skip code where the web build has not been made.
export function siteOderUeberspringen() {
  if (!existsSync(join(SITE, "index.html"))) {
    console.log(`skipped: no built page in ${SITE} (make web builds it)`);
    process.exit(77);
  }
}

const ARTEN = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// A static server for the site on 127.0.0.1 and a port the system picks.
// Only files inside the site are served; kopf(datei) gives a file's further
// header fields.
export async function starteServer({ kopf = () => ({}) } = {}) {
  const server = createServer((anfrage, antwort) => {
    const pfad = decodeURIComponent(new URL(anfrage.url, "http://localhost").pathname);
    let datei = normalize(join(SITE, pfad));
    if (datei !== SITE && !datei.startsWith(SITE + sep)) {
      antwort.writeHead(403).end();
      return;
    }
    if (existsSync(datei) && statSync(datei).isDirectory()) datei = join(datei, "index.html");
    if (!existsSync(datei)) {
      antwort.writeHead(404).end();
      return;
    }
    antwort.writeHead(200, {
      "Content-Type": ARTEN[extname(datei)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ...kopf(datei),
    });
    antwort.end(readFileSync(datei));
  });
  await new Promise((fertig) => server.listen(0, "127.0.0.1", fertig));
  const { port } = server.address();
  return { server, url: `http://127.0.0.1:${port}/` };
}

export const CHROMIUM = process.env.KESSOMAT_CHROMIUM ?? "/usr/bin/chromium";

export async function starteChromium() {
  const { chromium } = await import("playwright-core");
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
    ],
  });
}

// The desktop core's texts for a list of [chance, count]: per case the seven
// texts, or the expected value and the error's message.
export function desktopTexte(trenner, faelle) {
  const programm = process.env.KESSOMAT_TEXTE ??
    new URL("../../build/web/tests/kessomat_web_texte", import.meta.url).pathname;
  const eingabe = faelle.map(([chance, n]) => `${chance} ${n}\n`).join("");
  const ergebnis = spawnSync(programm, [trenner], { input: eingabe, encoding: "utf8", maxBuffer: 1 << 28 });
  if (ergebnis.status !== 0) throw new Error(`${programm}: ${ergebnis.stderr || ergebnis.error}`);
  const zeilen = ergebnis.stdout.split("\n");
  zeilen.pop();
  if (zeilen.length !== faelle.length) throw new Error(`${programm}: ${zeilen.length} lines for ${faelle.length} cases`);
  return zeilen.map((z) => z.split("\t"));
}

// Phones by touch, upright and on their side, down to the narrowest width
// the page serves.
export const TELEFONE = [
  { breite: 360, hoehe: 740 },
  { breite: 320, hoehe: 568 },
  { breite: 740, hoehe: 360 },
];
// The least size of a target for a pointer (WCAG 2.2, 2.5.8), and the size
// the page gives a target wherever there is room.
export const MINDESTZIEL = 24;
export const ZIEL = 44;
// Screenshots go where CTest says (KESSOMAT_BILDER).
export const bild = (name) => join(process.env.KESSOMAT_BILDER ?? ".", name);
// Boxes in page coordinates ({ l, t, r, b }): their size as text, and
// whether two overlap by more than half a pixel.
export const groesse = (k) => `${+(k.r - k.l).toFixed(1)} × ${+(k.b - k.t).toFixed(1)}`;
export const ueberlappen = (a, b) =>
  Math.min(a.r, b.r) - Math.max(a.l, b.l) > 0.5 && Math.min(a.b, b.b) - Math.max(a.t, b.t) > 0.5;

// Repeatable spins for long permanences, the same for a seed wherever made.
export function spinsAus(n, saat) {
  const spins = new Uint8Array(n);
  let s = saat;
  for (let i = 0; i < n; i++) {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    spins[i] = Math.floor(((s >>> 8) / 16777216) * 37);
  }
  return spins;
}

// The browser tests' server and browser: started before the file's tests,
// ended after them; their test() gives up on a browser that stops answering
// instead of hanging the run (after 120 s unless told otherwise).
export function browserFuerTests({ before, after, test }) {
  const offen = {};
  before(async () => {
    ({ server: offen.server, url: offen.url } = await starteServer());
    offen.browser = await starteChromium();
  });
  after(async () => {
    await offen.browser?.close();
    offen.server?.close();
  });
  offen.test = (name, fn, zeit = 120000) => test(name, { timeout: zeit }, fn);
  // A page at adresse (below the site) in a context of its own:
  // { kontext, seite, fehler }, fehler collecting the page's exceptions.
  offen.oeffne = async ({ locale = "de-DE", breite, hoehe, touch = false, worker = "block", adresse = "" }) => {
    const kontext = await offen.browser.newContext({
      locale, viewport: { width: breite, height: hoehe }, hasTouch: touch, isMobile: touch,
      serviceWorkers: worker,
    });
    const seite = await kontext.newPage();
    const fehler = [];
    seite.on("pageerror", (e) => fehler.push(e.message));
    await seite.goto(offen.url + adresse);
    return { kontext, seite, fehler };
  };
  return offen;
}

// Repeatable random counts: the seed is printed, and KESSOMAT_SEED repeats a run.
export function zufall() {
  let s = Number(process.env.KESSOMAT_SEED ?? (Date.now() % 2147483647));
  console.log(`random seed: ${s} (KESSOMAT_SEED=${s} repeats it)`);
  return () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The wheel's pockets in their order round it, clockwise.
const KESSEL = [0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1, 20, 14, 31,
                9, 22, 18, 29, 7, 28, 12, 35, 3, 26];

// A croupier's permanence as the words of a file, the same for a seed
// wherever made: each next pocket 12 to 18 pockets on from the last, each
// of these seven throw lengths 1.3 times as often as on a fair wheel (the
// other 30 evenly less), the ball's direction alternating; "W" before the
// spins counted in wechsel (a change of croupier: a new chain of throws,
// its first throw clockwise). Every pocket stays equally likely.
export function croupierWoerter(n, saat, wechsel = []) {
  let s = saat;
  const zufall = () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const heiss = 1.3 / 37;
  const woerter = [];
  let platz = Math.floor(zufall() * 37);
  let wurf = 0;
  for (let i = 0; i < n; i++) {
    for (const w of wechsel) {
      if (w !== i) continue;
      woerter.push("W");
      wurf = 0;
    }
    woerter.push(String(KESSEL[platz]));
    const u = zufall();
    const andere = Math.min(29, Math.floor(((u - 7 * heiss) / (1 - 7 * heiss)) * 30));
    const weite = u < 7 * heiss ? 12 + Math.floor(u / heiss) : andere < 12 ? andere : andere + 7;
    platz = (platz + (wurf++ % 2 === 0 ? weite : 37 - weite)) % 37;
  }
  for (const w of wechsel) if (w === n) woerter.push("W");
  return woerter;
}

// The lists under the standouts that the tool's --wheel rows (its header
// kopf, its rows zeilen) give, for the standouts named: per name the rows
// it explains, each as the verdict lists them, "Cheval 17-18 (enthält Zahl
// 17)", sorted. A throw's row is named in a player's words that the tool's
// Test does not give: it stands as "Wurf (liegt in …)", and so does the
// page's item (wieGelistet). The tests of all values are listed nowhere.
const ERKLAERT = /^auffällig, ((?:enthält|liegt in|überschneidet|folgt aus) (.*))$/;
export function erklaertLautTool(kopf, zeilen, namen) {
  const [test, zahlen, befund] = ["Test", "Zahlen", "Befund"].map((k) => kopf.indexOf(k));
  const listen = new Map(namen.map((n) => [n, []]));
  for (const z of zeilen) {
    const wie = ERKLAERT.exec(z[befund]);
    if (!wie || /^(Alle Zahlen|Wurf alle Weiten)/.test(z[test])) continue;
    // The cause named first; of names that begin alike, the longest.
    const ursache = namen.filter((n) => wie[2] === n || wie[2].startsWith(`${n}, `)).sort((a, b) => b.length - a.length)[0];
    if (ursache === undefined) continue;
    const name = z[test].startsWith("Wurf ") ? "Wurf"
      : z[test].startsWith("Sektor ") ? `${z[test]} (${z[zahlen].split(" ").length} Zahlen)` : z[test];
    listen.get(ursache).push(`${name} (${wie[1]})`);
  }
  for (const liste of listen.values()) liste.sort();
  return listen;
}
export const wieGelistet = (eintraege) => eintraege.map((e) => e.replace(/^Wurfweite .*? \(((?:enthält|liegt in|überschneidet|folgt aus) .*)\)$/, "Wurf ($1)")).sort();
