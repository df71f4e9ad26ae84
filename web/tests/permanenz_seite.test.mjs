// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view in the system's Chromium, served from localhost,
// against the table tool: the rows for pasted text and opened files under
// both decimal separators, spins tapped, taken back and dropped, bad input,
// sorting and the chance filter, the picture, the saved text, the spins kept
// across a reload and without a network, the way between the two views, the
// targets on a phone's screen, and changes of croupier with the throw's
// picture and the verdict's standouts with what each explains.
import { after, before, describe, test as nodeTest } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";

import {
  bild, browserFuerTests, croupierWoerter, erklaertLautTool, groesse, MINDESTZIEL, siteOderUeberspringen, spinsAus,
  TELEFONE, ueberlappen, wieGelistet, ZIEL, zufall,
} from "./umgebung.mjs";

siteOderUeberspringen();

const TOOL = process.env.KESSOMAT_TABLE ??
  new URL("../../build/tabelle/kessomat-table", import.meta.url).pathname;
const FIXTURES = new URL("permanenzen/", import.meta.url).pathname;
const ordner = mkdtempSync(join(tmpdir(), "kessomat-permanenz-seite-"));

// The long permanences give test() more time than its 120 seconds.
const offen = browserFuerTests({ before, after, test: nodeTest });
const test = offen.test;
after(() => rmSync(ordner, { recursive: true, force: true }));

// ---------------------------------------------------------------------------
// The tool.

// Each file in a folder of its own, so that any name can be given twice.
let nummer = 0;
function schreibe(name, inhalt) {
  const unter = join(ordner, String(++nummer));
  mkdirSync(unter);
  const datei = join(unter, name);
  writeFileSync(datei, inhalt);
  return datei;
}

// Pasted text is the source "Eingabe": the tool reads it from a file of
// that name.
const alsEingabe = (text) => schreibe("Eingabe", text);
const alsText = (spins) => Array.from(spins).join(" ") + "\n";

// The tool is run in the file's folder on its bare name: that is the name it
// puts into messages and the picture's subtitle, as the page names an opened
// file.
function tool(datei, ...argumente) {
  const r = spawnSync(TOOL, ["--permanence", basename(datei), ...argumente],
                      { cwd: dirname(datei), encoding: "utf8", maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  return r;
}

function toolTabelle(datei, trenner, ...mehr) {
  const r = tool(datei, "--format", "tsv", "--decimal-separator", trenner, ...mehr);
  assert.equal(r.status, 0, `${TOOL} ${datei}: ${r.stderr}`);
  const [kopf, ...zeilen] = r.stdout.replace(/\n$/, "").split("\n").map((z) => z.split("\t"));
  return { kopf, zeilen };
}

function toolMeldung(datei) {
  const r = tool(datei, "--format", "tsv");
  assert.equal(r.status, 2, `${datei}: the tool took it: ${r.stdout.slice(0, 200)}`);
  return r.stderr.replace(/^kessomat-table: /, "").replace(/\n$/, "");
}

function toolBild(datei, trenner, chance = -1) {
  // Written to the scratch folder: the permanence may be one of the fixtures.
  const svg = join(ordner, `verlauf-${++nummer}.svg`);
  const wahl = chance < 0 ? [] : ["--chance", String(chance)];
  const r = tool(datei, "--plot", svg, "--decimal-separator", trenner, ...wahl);
  assert.equal(r.status, 0, `${TOOL} ${datei} --plot: ${r.stderr}`);
  return readFileSync(svg, "utf8");
}

// The columns by the tool's own header.
const KOPF = toolTabelle(join(FIXTURES, "kurz37.txt"), ".").kopf;
const SPALTE = Object.fromEntries(KOPF.map((name, i) => [name, i]));
// The chances in the tool's order, as its Chance column names them.
const CHANCEN = [...new Set(toolTabelle(join(FIXTURES, "kurz37.txt"), ".").zeilen.map((z) => z[SPALTE.Chance]))];

// A long table as a table's logger exports it: a byte order mark, then one
// spin a line with CRLF and its time and table in a comment with non-ASCII
// characters. A hundred thousand spins make more than three megabytes, read
// in several pieces, whose ends may fall inside a character or between CR
// and LF.
function tischExport(spins) {
  const zeilen = ["\uFEFF# Tisch 7, Saal Süd – März 2026"];
  spins.forEach((z, i) => {
    const t = 14 * 3600 + 40 * i;
    const uhr = [Math.floor(t / 3600) % 24, Math.floor(t / 60) % 60, t % 60].map((x) => String(x).padStart(2, "0")).join(":");
    zeilen.push(`${z}\t# ${uhr} Tisch 7 – Coup ${i + 1}`);
  });
  return zeilen.join("\r\n") + "\r\n";
}

const PERMANENZEN = [
  { name: "kurz37", datei: join(FIXTURES, "kurz37.txt") },
  { name: "tisch2000", datei: join(FIXTURES, "tisch2000.txt") },
  { name: "ohne-null", datei: join(FIXTURES, "ohne-null.txt") },
  // A wheel that favours 17: every 40th spin a 17 on top of a fair one's.
  { name: "haeufig17", datei: schreibe("haeufig17.txt",
                                       [...spinsAus(3000, 9)].map((z, i) => (i % 40 === 0 ? 17 : z)).join(" ") + "\n") },
  { name: "lang100k", datei: schreibe("lang100k.txt", tischExport(spinsAus(100000, 5))) },
];
const SORTIERBAR_NAMEN = ["Ecart", "p-Wert", "p-Wert (Holm)", "Ausbleiben", "p-Wert (jederzeit)",
                          "p-Wert (jederzeit, Holm)"];
const permanenz = (name) => PERMANENZEN.find((p) => p.name === name).datei;
const text = (datei) => readFileSync(datei, "utf8");

// ---------------------------------------------------------------------------
// The page.

async function oeffne({ breite = 1024, hoehe = 768, ansicht = "#permanenz", ...optionen } = {}) {
  const geoeffnet = await offen.oeffne({ breite, hoehe, adresse: ansicht, ...optionen });
  await bereit(geoeffnet.seite, ansicht === "#permanenz");
  return geoeffnet;
}

const bereit = (seite, permanenz = true) => seite.evaluate((p) =>
  (p ? window.KessomatPermanenz.bereit : window.Kessomat.bereit).then(() => undefined), permanenz);

// Every test's page: opened with the options given, handed to the test as
// { kontext, seite, fehler }, and its context closed whatever the test does.
// An exception in the page fails the test.
async function mitSeite(optionen, pruefe) {
  if (typeof optionen === "function") [optionen, pruefe] = [undefined, optionen];
  const offen = await oeffne(optionen);
  try {
    await pruefe(offen);
    assert.deepEqual(offen.fehler, [], "exceptions in the page");
  } finally {
    await offen.kontext.close();
  }
}

// Reading, storing, the table and the picture run after the events that
// start them; this waits for all of it.
const ruhig = (seite) => seite.evaluate(() => window.KessomatPermanenz.ruhig().then(() => undefined));

// The view may keep a control in a folded part (a closed <details>): a user
// unfolds it first.
const aufklappen = (seite, selektor) => seite.evaluate((selektor) => {
  for (let d = document.querySelector(selektor)?.closest("details:not([open])"); d;
       d = d.parentElement?.closest("details:not([open])")) d.querySelector(":scope > summary").click();
}, selektor);

// A text into #Eingabe. Playwright's fill goes through the browser's text
// input, which takes minutes for a megabyte: a long text is set as the
// context menu's paste sets it, with its input event.
async function fuegeEin(seite, inhalt) {
  await aufklappen(seite, "#Eingabe");
  if (inhalt.length <= 10000) {
    await seite.fill("#Eingabe", inhalt);
  } else {
    await seite.evaluate((inhalt) => {
      const feld = document.getElementById("Eingabe");
      feld.focus();
      feld.value = inhalt;
      feld.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste" }));
    }, inhalt);
  }
  await seite.click("#Auswerten");
  await ruhig(seite);
}

async function oeffneDatei(seite, datei) {
  await seite.setInputFiles("#Datei", datei);
  await ruhig(seite);
}

// The two ways a text comes in, and the file the tool reads for the same
// source name.
const WEGE = [
  ["pasted", (seite, datei) => fuegeEin(seite, text(datei)), (datei) => alsEingabe(readFileSync(datei))],
  ["opened", oeffneDatei, (datei) => datei],
];

// What the view shows once all its work is done (the rows beyond the
// table's box are written in the frames after a tap): the header, every
// row's texts and marks, the count and the message.
const liesAnsicht = (seite) => seite.evaluate(async () => {
  await window.KessomatPermanenz.ruhig();
  const tabelle = document.getElementById("Auswertung");
  const kopf = tabelle.querySelector("thead tr");
  return {
    kopf: kopf ? [...kopf.querySelectorAll("th")].map((th) => th.textContent) : null,
    zeilen: [...tabelle.querySelectorAll("tbody tr")].map((tr) => ({
      texte: [...tr.cells].map((td) => td.textContent),
      auffaellig: tr.classList.contains("auffaellig"),
      beschrieben: tr.getAttribute("aria-describedby"),
      versteckt: tr.hidden,
    })),
    coups: document.getElementById("AnzahlCoups").textContent,
    meldung: document.getElementById("PermanenzMeldung").textContent,
  };
});

// The view's table against the tool's: header, rows in order, the mark of
// the rows whose anytime Holm value is below 5 %, the count. Returns what
// the view showed.
async function vergleiche(seite, erwartet, was) {
  const ist = await liesAnsicht(seite);
  assert.deepEqual(ist.kopf, erwartet.kopf, `${was}: header`);
  assert.equal(ist.zeilen.length, erwartet.zeilen.length, `${was}: ${ist.zeilen.length} rows`);
  ist.zeilen.forEach((z, i) => {
    assert.deepEqual(z.texte, erwartet.zeilen[i], `${was}: row ${i + 1}`);
    const holm = Number(erwartet.zeilen[i][SPALTE["p-Wert (jederzeit, Holm)"]].replace(",", "."));
    assert.equal(z.auffaellig, holm < 5,
                 `${was}: row ${i + 1} (${z.texte[SPALTE.Satz]}, jederzeit Holm ${holm} %) class auffaellig ${z.auffaellig}`);
    assert.equal(z.beschrieben, z.auffaellig ? "AuffaelligHinweis" : null, `${was}: row ${i + 1} described`);
  });
  assert.equal(ist.coups, erwartet.zeilen[0][SPALTE.Coups], `${was}: #AnzahlCoups`);
  return ist;
}

async function istLeer(seite, was) {
  const ist = await liesAnsicht(seite);
  assert.equal(ist.coups, "0", `${was}: #AnzahlCoups`);
  assert.equal(ist.zeilen.length, 0, `${was}: rows with no spins: ${JSON.stringify(ist.zeilen.slice(0, 2))}`);
  assert.equal(await seite.isDisabled("#Zurueck"), true, `${was}: #Zurueck is enabled with no spins`);
}

const sichtbar = (ansicht) => ansicht.zeilen.filter((z) => !z.versteckt).map((z) => z.texte);

// ---------------------------------------------------------------------------

describe("the table against the tool", () => {
  for (const [locale, trenner] of [["de-DE", ","], ["en-US", "."]]) {
    test(`${locale}: every permanence, pasted and opened as a file, shows the tool's rows with "${trenner}"`, async () => {
      await mitSeite({ locale }, async ({ seite }) => {
        await istLeer(seite, "at start");
        const gesehen = { auffaellig: 0, nieGetroffen: 0 };
        // Way by way, so that each reading replaces a different permanence.
        for (const [weg, gib, quelle] of WEGE) {
          for (const { name, datei } of PERMANENZEN) {
            await gib(seite, datei);
            const ist = await vergleiche(seite, toolTabelle(quelle(datei), trenner), `${name} ${weg}`);
            assert.equal(ist.meldung, "", `${name} ${weg}: message`);
            assert.deepEqual(ist.zeilen.filter((z) => z.versteckt).map((z) => z.texte[SPALTE.Satz]), [],
                             `${name} ${weg}: rows hidden with all chances shown`);
            gesehen.auffaellig += ist.zeilen.filter((z) => z.auffaellig).length;
            gesehen.nieGetroffen += ist.zeilen.filter((z) => z.texte[SPALTE.Treffer] === "0").length;
          }
        }
        // The permanences hold what they are here for.
        assert.ok(gesehen.auffaellig > 0 && gesehen.nieGetroffen > 0, JSON.stringify(gesehen));
      });
    }, 300000);
  }
});

// A static host may forbid code made at run time (eval, new Function);
// the module is built without it.
test("under a content security policy that forbids eval, the view reads, taps and judges as the tool", async () => {
  const kontext = await offen.browser.newContext({ locale: "de-DE", serviceWorkers: "block" });
  try {
    await kontext.route("**/*", async (route) => {
      const antwort = await route.fetch();
      const kopfzeilen = { ...antwort.headers(), "content-security-policy": "script-src 'self' 'wasm-unsafe-eval'" };
      await route.fulfill({ response: antwort, headers: kopfzeilen });
    });
    const seite = await kontext.newPage();
    const gemeldet = [];
    seite.on("pageerror", (e) => gemeldet.push(e.message));
    seite.on("console", (m) => {
      if (/Content Security Policy|unsafe-eval/i.test(m.text())) gemeldet.push(m.text());
    });
    await seite.goto(offen.url + "#permanenz");
    await bereit(seite);
    const datei = permanenz("haeufig17");
    await fuegeEin(seite, text(datei));
    await vergleiche(seite, toolTabelle(alsEingabe(readFileSync(datei)), ","), "pasted");
    await seite.click("#Zahl17");
    await ruhig(seite);
    assert.equal(await seite.textContent("#AnzahlCoups"), "3001");
    assert.match(await seite.textContent("#Urteil"), /^Nach 3\.001 Coups fällt auf: /);
    assert.deepEqual(gemeldet, [], "errors and policy violations in the page");
  } finally {
    await kontext.close();
  }
});

describe("the pad", () => {
  test("its keys are coloured as the tool's Rouge and Noir name the numbers", async () => {
    await mitSeite(async ({ seite }) => {
      const zeilen = toolTabelle(permanenz("kurz37"), ".").zeilen;
      const zahlen = (satz) => zeilen.find((z) => z[SPALTE.Satz] === satz)[SPALTE.Zahlen].split(" ").map(Number);
      const rot = new Set(zahlen("Rouge"));
      const schwarz = new Set(zahlen("Noir"));
      const klassen = await seite.evaluate(() => Array.from({ length: 37 }, (_, z) => {
        const k = document.getElementById(`Zahl${z}`)?.classList;
        return k ? ["rot", "schwarz", "gruen"].filter((f) => k.contains(f)) : null;
      }));
      klassen.forEach((k, z) => {
        const soll = rot.has(z) ? "rot" : schwarz.has(z) ? "schwarz" : "gruen";
        assert.deepEqual(k, [soll], `#Zahl${z}: classes ${JSON.stringify(k)}`);
      });
      assert.equal(rot.size + schwarz.size, 36);
    });
  });

  test("spins tapped, taken back and dropped with Neu give the tool's table of the same spins", async () => {
    await mitSeite({ breite: 360, hoehe: 740, touch: true }, async ({ seite }) => {
      await istLeer(seite, "at start");
      const r = zufall();
      // The ends of the range, then any.
      const spins = [];
      for (const z of [0, 36, ...Array.from({ length: 6 }, () => Math.floor(r() * 37))]) {
        await seite.tap(`#Zahl${z}`);
        spins.push(z);
        await vergleiche(seite, toolTabelle(alsEingabe(alsText(spins)), ","), `after tapping ${spins.join(" ")}`);
        assert.equal(await seite.isDisabled("#Zurueck"), false, "#Zurueck is disabled with spins");
      }

      // The count and the rows in the table's box are written within the
      // tap's own event handler: what the page shows right after click(),
      // with nothing awaited. The other rows follow in the next frames.
      const sofort = await seite.evaluate(() => {
        const rahmen = document.querySelector("#Auswertung").parentElement.getBoundingClientRect();
        document.getElementById("Zahl17").click();
        const zeilen = [...document.querySelectorAll("#Auswertung tbody tr")];
        return {
          coups: document.getElementById("AnzahlCoups").textContent,
          imRahmen: zeilen.flatMap((tr, i) => {
            const r = tr.getBoundingClientRect();
            return r.bottom > rahmen.top && r.top < rahmen.bottom ? [[i, [...tr.cells].map((td) => td.textContent)]] : [];
          }),
        };
      });
      spins.push(17);
      const erwartet = toolTabelle(alsEingabe(alsText(spins)), ",");
      assert.equal(sofort.coups, String(spins.length), "#AnzahlCoups right after the click");
      assert.ok(sofort.imRahmen.length >= 5, `${sofort.imRahmen.length} rows in the table's box`);
      for (const [i, texte] of sofort.imRahmen) assert.deepEqual(texte, erwartet.zeilen[i], `row ${i + 1} right after the click`);
      await vergleiche(seite, erwartet, "after 17, once the view is at rest");

      for (let i = 0; i < 3; i++) {
        await seite.tap("#Zurueck");
        spins.pop();
        await vergleiche(seite, toolTabelle(alsEingabe(alsText(spins)), ","), `taken back to ${spins.join(" ")}`);
      }

      // Neu starts a permanence of its own; the one before stays in the
      // list with its spins.
      await seite.tap("#Neu");
      await istLeer(seite, "after Neu");
      const liste = () => seite.evaluate(() => [...document.getElementById("Permanenzen").options].map((o) => o.text));
      assert.deepEqual(await liste(), ["Permanenz", "Permanenz 2"], "the list after Neu");
      await seite.selectOption("#Permanenzen", { label: "Permanenz" });
      await vergleiche(seite, toolTabelle(alsEingabe(alsText(spins)), ","), "the permanence before Neu, shown again");
      await seite.selectOption("#Permanenzen", { label: "Permanenz 2" });
      await istLeer(seite, "the new permanence, shown again");

      // Anew from nothing; taken back down to nothing.
      await seite.tap("#Zahl5");
      await seite.tap("#Zahl32");
      await vergleiche(seite, toolTabelle(alsEingabe("5 32\n"), ","), "5 32 after Neu");
      await seite.tap("#Zurueck");
      await seite.tap("#Zurueck");
      await istLeer(seite, "all taken back");
    });
  });

  test("a tap after a reading adds to the spins read", async () => {
    await mitSeite({ locale: "en-US" }, async ({ seite }) => {
      await oeffneDatei(seite, permanenz("tisch2000"));
      await seite.click("#Zahl0");
      await seite.click("#Zahl0");
      await vergleiche(seite, toolTabelle(alsEingabe(text(permanenz("tisch2000")) + "\n0 0\n"), "."), "tisch2000 and 0 0");
    });
  });

  // From the keyboard the pad is one Tab stop; the arrows follow the pad as
  // it stands: upright (0 above, rows of three) and turned on a low screen
  // (0 on the left, 3 6 9 ... along the top).
  for (const [breite, hoehe, schritte] of [
    [1024, 768, [["ArrowDown", 2], ["ArrowRight", 3], ["ArrowDown", 6], ["ArrowLeft", 5], ["ArrowLeft", 4],
                 ["ArrowLeft", 4], ["ArrowUp", 1], ["ArrowUp", 0], ["End", 36], ["Home", 0]]],
    [740, 360, [["ArrowRight", 2], ["ArrowUp", 3], ["ArrowRight", 6], ["ArrowDown", 5], ["ArrowLeft", 2],
                ["ArrowLeft", 0], ["ArrowUp", 0]]],
  ]) {
    test(`${breite} × ${hoehe}: the keyboard moves through the pad by arrows and taps with Enter and Space`, async () => {
      await mitSeite({ breite, hoehe }, async ({ seite }) => {
        const fokus = () => seite.evaluate(() => document.activeElement.id);
        await seite.focus("#Permanenzen");
        await seite.keyboard.press("Tab");
        assert.equal(await fokus(), "Zahl0", "the pad's Tab stop, after the list of permanences");
        const weg = [];
        for (const [taste, zahl] of schritte) {
          await seite.keyboard.press(taste);
          weg.push(`${taste} → ${await fokus()}`);
          assert.equal(await fokus(), `Zahl${zahl}`, weg.join(", "));
        }
        await seite.keyboard.press("ArrowRight");
        const zahl = Number((await fokus()).slice(4));
        await seite.keyboard.press("Enter");
        await seite.keyboard.press(" ");
        await ruhig(seite);
        await vergleiche(seite, toolTabelle(alsEingabe(`${zahl} ${zahl}\n`), ","), `${zahl} twice from the keyboard`);
        // The pad is left with Tab and found again with Shift+Tab at its key.
        await seite.keyboard.press("Tab");
        assert.equal(await fokus(), "Zurueck");
        await seite.keyboard.press("Shift+Tab");
        assert.equal(await fokus(), `Zahl${zahl}`);
        // Past Zurück and Neu, the change of croupier, tapped with Enter.
        for (const id of ["Zurueck", "Neu", "Croupierwechsel"]) {
          await seite.keyboard.press("Tab");
          assert.equal(await fokus(), id, "the Tab order below the pad");
        }
        await seite.keyboard.press("Enter");
        await ruhig(seite);
        assert.equal(await seite.textContent("#Wechselstand"), "Croupierwechsel: 1, zuletzt nach Coup 2.", "the change from the keyboard");
      });
    });
  }
});

describe("bad input", () => {
  // Each fault the tool knows, pasted and in a file; the second file name
  // has a space, a comma and an umlaut, as a file from a phone may.
  const FEHLER = [
    ["37", "12 37 5\n", "falsch-37.txt"],
    ["00", "5 00 12\n", "Tisch 3, März.txt"],
    ["a letter", "5 12 x 7\n", "buchstabe.txt"],
    ["a fault in the second line", "1 2 3\n4 5 37 6\n", "zweite-zeile.txt"],
    ["a comment and no spin", "# noch nichts\n", "leer.txt"],
  ];

  test("shows the tool's message and keeps the spins entered before, also after a reload", async () => {
    await mitSeite(async ({ seite }) => {
      const datei = permanenz("kurz37");
      await oeffneDatei(seite, datei);
      await seite.click("#Zahl9");
      await ruhig(seite);
      const vorher = await vergleiche(seite, toolTabelle(alsEingabe(text(datei) + "\n9\n"), ","), "before");
      for (const [fall, inhalt, name] of FEHLER) {
        for (const [weg, datei] of [["pasted", alsEingabe(inhalt)], ["opened", schreibe(name, inhalt)]]) {
          if (weg === "pasted") {
            await fuegeEin(seite, inhalt);
          } else {
            await oeffneDatei(seite, datei);
          }
          const ist = await liesAnsicht(seite);
          assert.equal(ist.meldung, toolMeldung(datei), `${fall} ${weg}: #PermanenzMeldung`);
          assert.deepEqual({ ...ist, meldung: "" }, vorher, `${fall} ${weg}: the spins entered changed`);
        }
      }
      await seite.reload();
      await bereit(seite);
      assert.deepEqual((await liesAnsicht(seite)).zeilen, vorher.zeilen, "after a reload");

      // A good text then clears the message.
      await fuegeEin(seite, "1 2 3");
      await vergleiche(seite, toolTabelle(alsEingabe("1 2 3"), ","), "1 2 3 after the faults");
      assert.equal((await liesAnsicht(seite)).meldung, "");
    });
  });
});

describe("sorting and the filter", () => {
  // The columns to sort by, the order of the first click, the value a cell
  // is sorted by.
  const zahl = (s) => Number(s.replace(",", "."));
  const SORTIERBAR = [
    ["Ecart", "descending", (s) => Math.abs(zahl(s))],
    ["p-Wert", "ascending", zahl],
    ["p-Wert (Holm)", "ascending", zahl],
    ["Ausbleiben", "descending", zahl],
    ["p-Wert (jederzeit)", "ascending", zahl],
    ["p-Wert (jederzeit, Holm)", "ascending", zahl],
  ];
  const sortierknopf = (name) => `#Auswertung thead tr th:nth-child(${SPALTE[name] + 1}) button`;
  const ariaSort = (seite) => seite.evaluate(() =>
    [...document.querySelectorAll("#Auswertung thead tr th")].map((th) => th.getAttribute("aria-sort")));
  const schluessel = (z) => `${z[SPALTE.Chance]}\t${z[SPALTE.Satz]}`;

  // The cells of a column, each not after the next (steigend) or not before.
  function geordnet(zeilen, name, wert, steigend, was) {
    for (let i = 1; i < zeilen.length; i++) {
      const [a, b] = [wert(zeilen[i - 1][SPALTE[name]]), wert(zeilen[i][SPALTE[name]])];
      assert.ok(steigend ? a <= b : a >= b,
                `${was}: rows ${i} and ${i + 1} out of order: ${zeilen[i - 1][SPALTE[name]]} (${schluessel(zeilen[i - 1])}), ` +
                `${zeilen[i][SPALTE[name]]} (${schluessel(zeilen[i])})`);
    }
  }

  function aria(seite, name, richtung) {
    return ariaSort(seite).then((ist) => {
      const soll = KOPF.map((k) => (k === name ? richtung : null));
      // A header that is not sorted may also say "none".
      assert.deepEqual(ist.map((a) => (a === "none" ? null : a)), soll, `aria-sort after ${name}: ${JSON.stringify(ist)}`);
    });
  }

  test("each column's button sorts, reverses and restores the tool's order; Ecart as the tool's --sort ecart", async () => {
    await mitSeite(async ({ seite }) => {
      const datei = permanenz("tisch2000");
      await oeffneDatei(seite, datei);
      const werkseitig = toolTabelle(datei, ",");
      const nachEcart = toolTabelle(datei, ",", "--sort", "ecart");
      const menge = (zeilen) => zeilen.map((z) => z.join("\t")).sort();
      await aria(seite, null, null);
      for (const [name, erste, wert] of SORTIERBAR) {
        assert.equal(await seite.textContent(sortierknopf(name)), name, `the button in the header ${name}`);
        await seite.click(sortierknopf(name));
        let zeilen = (await liesAnsicht(seite)).zeilen.map((z) => z.texte);
        assert.deepEqual(menge(zeilen), menge(werkseitig.zeilen), `${name}, first click: not the same rows`);
        if (name === "Ecart") {
          assert.deepEqual(zeilen.map(schluessel), nachEcart.zeilen.map(schluessel), "Ecart, first click: order");
          assert.deepEqual(zeilen, nachEcart.zeilen, "Ecart, first click: the rows' texts");
        }
        geordnet(zeilen, name, wert, erste === "ascending", `${name}, first click`);
        await aria(seite, name, erste);

        await seite.click(sortierknopf(name));
        zeilen = (await liesAnsicht(seite)).zeilen.map((z) => z.texte);
        assert.deepEqual(menge(zeilen), menge(werkseitig.zeilen), `${name}, second click: not the same rows`);
        geordnet(zeilen, name, wert, erste !== "ascending", `${name}, second click`);
        await aria(seite, name, erste === "ascending" ? "descending" : "ascending");

        await seite.click(sortierknopf(name));
        await vergleiche(seite, werkseitig, `${name}, third click`);
        await aria(seite, null, null);
      }

      // One sorted column at a time: another header's first click sorts by
      // that one alone.
      await seite.click(sortierknopf("Ausbleiben"));
      await seite.click(sortierknopf("Ecart"));
      await aria(seite, "Ecart", "descending");
      await vergleiche(seite, nachEcart, "Ecart after Ausbleiben");
    });
  });

  test("the sorting stays while spins are tapped and taken back", async () => {
    await mitSeite({ locale: "en-US" }, async ({ seite }) => {
      const spins = text(permanenz("kurz37"));
      await fuegeEin(seite, spins);
      await seite.click(sortierknopf("Ecart"));
      let dazu = "";
      for (const z of [11, 11, 33, 0]) {
        await seite.click(`#Zahl${z}`);
        dazu += ` ${z}`;
        await vergleiche(seite, toolTabelle(alsEingabe(`${spins}\n${dazu}\n`), ".", "--sort", "ecart"), `Ecart, tapped${dazu}`);
      }
      await seite.click("#Zurueck");
      await vergleiche(seite, toolTabelle(alsEingabe(`${spins}\n11 11 33\n`), ".", "--sort", "ecart"), "Ecart, one taken back");
      await aria(seite, "Ecart", "descending");
    });
  });

  // The filter only hides rows: what stays is the tool's table with the
  // other chances' rows left out (with --chance the tool's Holm adjustment
  // would take in that chance's rows alone).
  const vonChance = (tabelle, chance) => tabelle.zeilen.filter((z) => z[SPALTE.Chance] === CHANCEN[chance]);

  test("the filter shows the rows of one chance, in the order of the table, also sorted and while tapping", async () => {
    await mitSeite(async ({ seite }) => {
      const datei = permanenz("tisch2000");
      await oeffneDatei(seite, datei);
      const optionen = await seite.evaluate(() =>
        [...document.getElementById("Filter").options].map((o) => [o.value, o.textContent.trim()]));
      assert.deepEqual(optionen.map(([wert]) => wert), ["-1", ...CHANCEN.map((_, i) => String(i))], "the filter's values");
      assert.deepEqual(optionen.slice(1).map(([, name]) => name), CHANCEN, "the filter's chances");

      for (let chance = 0; chance < CHANCEN.length; chance++) {
        await seite.selectOption("#Filter", String(chance));
        await ruhig(seite);
        const ist = await liesAnsicht(seite);
        assert.deepEqual(sichtbar(ist), vonChance(toolTabelle(datei, ","), chance), `${CHANCEN[chance]}: rows shown`);
        assert.equal(ist.zeilen.length, 159, `${CHANCEN[chance]}: all rows are kept`);
        const fremd = ist.zeilen.filter((z) => z.texte[SPALTE.Chance] !== CHANCEN[chance]);
        assert.ok(fremd.every((z) => z.versteckt), `${CHANCEN[chance]}: another chance's row shown`);
      }

      // Zahl, sorted by Ecart, then two taps.
      await seite.selectOption("#Filter", "6");
      await seite.click(sortierknopf("Ecart"));
      assert.deepEqual(sichtbar(await liesAnsicht(seite)), vonChance(toolTabelle(datei, ",", "--sort", "ecart"), 6),
                       "Zahl by Ecart");
      await seite.click("#Zahl23");
      await seite.click("#Zahl23");
      const mitTaps = alsEingabe(`${text(datei)}\n23 23\n`);
      assert.deepEqual(sichtbar(await liesAnsicht(seite)), vonChance(toolTabelle(mitTaps, ",", "--sort", "ecart"), 6),
                       "Zahl by Ecart after tapping 23 23");

      await seite.selectOption("#Filter", "-1");
      await ruhig(seite);
      const alle = await liesAnsicht(seite);
      assert.equal(alle.zeilen.filter((z) => z.versteckt).length, 0, "rows hidden with all chances");
      assert.deepEqual(alle.zeilen.map((z) => z.texte), toolTabelle(mitTaps, ",", "--sort", "ecart").zeilen, "all chances by Ecart");
    });
  });
});

// The SVG in #Bild (or wo) and the tool's, each as a tree of element
// names, attributes and texts: the page parses the text as HTML, which
// keeps the tree but not the bytes.
const alsBaum = (seite, svg, wo) => seite.evaluate(([svg, wo]) => {
  const baum = (k) => {
    if (k.nodeType === Node.TEXT_NODE || k.nodeType === Node.CDATA_SECTION_NODE) return k.data;
    if (k.nodeType === Node.COMMENT_NODE) return `<!--${k.data}-->`;
    if (k.nodeType !== Node.ELEMENT_NODE) return "";
    return [k.namespaceURI, k.localName, [...k.attributes].map((a) => `${a.name}=${a.value}`).sort(),
            [...k.childNodes].map(baum).filter((x) => x !== "")];
  };
  const ist = document.querySelector(`${wo} svg`);
  const soll = new DOMParser().parseFromString(svg, "image/svg+xml").documentElement;
  return {
    ist: ist && JSON.stringify(baum(ist)),
    soll: JSON.stringify(baum(soll)),
    inhalt: document.querySelector(wo).innerHTML.slice(0, 300),
  };
}, [svg, wo]);

async function vergleicheBild(seite, svg, was, wo = "#Bild") {
  const { ist, soll, inhalt } = await alsBaum(seite, svg, wo);
  assert.ok(ist, `${was}: no svg in ${wo}, it holds: ${JSON.stringify(inhalt)}`);
  if (ist === soll) return;
  let i = 0;
  while (ist[i] === soll[i]) i++;
  assert.fail(`${was}: the picture differs from the tool's at ${i}:\n  page: …${ist.slice(Math.max(0, i - 150), i + 150)}\n` +
              `  tool: …${soll.slice(Math.max(0, i - 150), i + 150)}`);
}

describe("the picture", () => {
  const FAELLE = [
    // Pasted: the source is "Eingabe"; after a tap it still is.
    { locale: "de-DE", trenner: ",", name: "tisch2000", weg: WEGE[0], chancen: [-1, 6, 0], tippe: 13 },
    { locale: "en-US", trenner: ".", name: "ohne-null", weg: WEGE[1], chancen: [-1, 3] },
    { locale: "en-US", trenner: ".", name: "lang100k", weg: WEGE[1], chancen: [6] },
  ];
  for (const { locale, trenner, name, weg: [weg, gib, quelle], chancen, tippe } of FAELLE) {
    test(`${locale}, ${name} ${weg}: the picture is the tool's --plot for ${chancen.map((c) => CHANCEN[c] ?? "all").join(", ")}`, async () => {
      await mitSeite({ locale }, async ({ seite }) => {
        const datei = permanenz(name);
        await gib(seite, datei);
        await seite.click("#Verlauf > summary");
        assert.equal(await seite.evaluate(() => document.getElementById("Verlauf").open), true, "#Verlauf did not open");
        await ruhig(seite);
        let chance = -1;
        for (chance of chancen) {
          await seite.selectOption("#Filter", String(chance));
          await ruhig(seite);
          await vergleicheBild(seite, toolBild(quelle(datei), trenner, chance), `${name}, ${CHANCEN[chance] ?? "all chances"}`);
        }
        if (tippe !== undefined) {
          await seite.click(`#Zahl${tippe}`);
          await ruhig(seite);
          await vergleicheBild(seite, toolBild(alsEingabe(`${text(datei)}\n${tippe}\n`), trenner, chance),
                               `${name} and ${tippe} tapped, ${CHANCEN[chance] ?? "all chances"}`);
        }
      });
    }, 300000);
  }
});

describe("saving", () => {
  for (const [name, taps] of [["tisch2000", [0, 36, 19]], ["lang100k", []]]) {
    test(`${name}${taps.length ? " and three taps" : ""}: ${name}.txt gives the tool the page's table, and reads back in the page`, async () => {
      await mitSeite(async ({ seite }) => {
        await oeffneDatei(seite, permanenz(name));
        for (const z of taps) await seite.click(`#Zahl${z}`);
        await ruhig(seite);
        const angezeigt = await liesAnsicht(seite);
        await aufklappen(seite, "#Speichern");
        const [download] = await Promise.all([seite.waitForEvent("download"), seite.click("#Speichern")]);
        // Named after the permanence, which is named after the file.
        assert.equal(download.suggestedFilename(), `${name}.txt`);
        const gespeichert = join(ordner, `gespeichert-${name}`, `${name}.txt`);
        await download.saveAs(gespeichert);
        const erwartet = toolTabelle(alsEingabe(`${text(permanenz(name))}\n${taps.join(" ")}\n`), ",");
        const ausDerDatei = toolTabelle(gespeichert, ",");
        assert.deepEqual(ausDerDatei.zeilen, erwartet.zeilen, "the tool on the saved file");
        assert.deepEqual(angezeigt.zeilen.map((z) => z.texte), ausDerDatei.zeilen, "the page's table");

        await seite.click("#Neu");
        await istLeer(seite, "after Neu");
        await oeffneDatei(seite, gespeichert);
        await vergleiche(seite, erwartet, "the saved file opened");
      });
    }, 300000);
  }
});

describe("keeping the spins", () => {
  test("a reload restores the spins read, tapped and taken back; after Neu it shows the new one's none", async () => {
    await mitSeite(async ({ seite }) => {
      for (const name of ["kurz37", "lang100k"]) {
        await oeffneDatei(seite, permanenz(name));
        for (const z of [4, 21, 36]) await seite.click(`#Zahl${z}`);
        await seite.click("#Zurueck");
        await ruhig(seite);
        await seite.reload();
        await bereit(seite);
        await vergleiche(seite, toolTabelle(alsEingabe(`${text(permanenz(name))}\n4 21\n`), ","), `${name} after a reload`);
      }
      await seite.click("#Neu");
      await ruhig(seite);
      await seite.reload();
      await bereit(seite);
      await istLeer(seite, "reloaded after Neu");
    });
  }, 300000);

  test("once loaded, the view reloads without a network with its spins and table", async () => {
    await mitSeite({ worker: "allow" }, async ({ kontext, seite }) => {
      await seite.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      await seite.reload();
      await seite.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
      await seite.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await bereit(seite);
      // Each module's WebAssembly kept once, unpacked under its plain address.
      const gehalten = await seite.evaluate(async () => {
        const [name, ...weitere] = (await caches.keys()).filter((n) => /^kessomat-[0-9a-f]{16}$/.test(n));
        const dateien = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1));
        return { weitere, wasm: dateien.filter((d) => d.includes(".wasm")).sort() };
      });
      assert.deepEqual(gehalten, { weitere: [], wasm: ["kessomat.wasm", "permanenz.wasm"] }, "the worker's store");
      const datei = permanenz("tisch2000");
      await fuegeEin(seite, text(datei));
      await seite.click("#Zahl8");
      await ruhig(seite);

      await kontext.setOffline(true);
      await seite.reload();
      await bereit(seite);
      assert.equal(await seite.isVisible("#Permanenz"), true, "#Permanenz offline");
      assert.equal(await seite.isVisible("#Buehne"), false, "#Buehne shown offline");
      await vergleiche(seite, toolTabelle(alsEingabe(`${text(datei)}\n8\n`), ","), "offline");
      // And it still takes spins.
      await seite.click("#Zahl9");
      await vergleiche(seite, toolTabelle(alsEingabe(`${text(datei)}\n8 9\n`), ","), "offline, 9 tapped");
    });
  });
});

describe("the two views", () => {
  test("#ZurPermanenz and #ZumRechner lead from one view to the other; the spins stay", async () => {
    await mitSeite({ ansicht: "" }, async ({ seite }) => {
      const ansichten = () => seite.evaluate(() => ({
        rechner: document.getElementById("Buehne").checkVisibility(),
        permanenz: document.getElementById("Permanenz").checkVisibility(),
        hash: location.hash,
      }));
      assert.deepEqual(await ansichten(), { rechner: true, permanenz: false, hash: "" }, "at start");
      // The view's handle is there before the view was ever shown.
      assert.deepEqual(await seite.evaluate(() => [typeof window.KessomatPermanenz?.bereit?.then,
                                                   typeof window.KessomatPermanenz?.ruhig]),
                       ["function", "function"], "window.KessomatPermanenz on the calculator view");

      await seite.click("a#ZurPermanenz");
      await bereit(seite);
      assert.deepEqual(await ansichten(), { rechner: false, permanenz: true, hash: "#permanenz" }, "after #ZurPermanenz");
      // The calculator's accelerators (B, L, Alt+L) are not its keys here:
      // typed into the view's text and a name, they neither calculate nor
      // close it.
      await seite.click("#Eingabe");
      await seite.keyboard.type("b l B L");
      await seite.click("#Umbenennen");
      await seite.keyboard.press("Control+A");
      await seite.keyboard.type("Tisch Blau");
      await seite.keyboard.press("Enter");
      // The dialog's close and the name's storing come after the key, in
      // tasks of their own: wait for the name (a while), then say what shows.
      const genannt = () => document.getElementById("Permanenzen").selectedOptions[0]?.text;
      await seite.waitForFunction((n) => document.getElementById("Permanenzen").selectedOptions[0]?.text === n,
                                  "Tisch Blau", { timeout: 15000 }).catch(() => {});
      await seite.evaluate(() => window.KessomatPermanenz.ruhig());
      assert.equal(await seite.evaluate(genannt), "Tisch Blau", "the name typed");
      assert.deepEqual(await seite.evaluate(() => ({ geschlossen: !document.getElementById("Geschlossen").hidden,
                                                     box: document.getElementById("Fehlerbox").open })),
                       { geschlossen: false, box: false }, "the calculator after letters typed in the permanence view");
      await fuegeEin(seite, text(permanenz("kurz37")));

      await seite.click("a#ZumRechner");
      await seite.waitForFunction(() => document.getElementById("Buehne").checkVisibility());
      const zurueck = await ansichten();
      assert.deepEqual({ ...zurueck, hash: zurueck.hash.replace(/^#$/, "") },
                       { rechner: true, permanenz: false, hash: "" }, "after #ZumRechner");
      // The calculator still calculates: Kol./Dutzend, 37 coups, the tool's
      // seven values of the calculator.
      await seite.locator('#rg1 input[value="1"]').check();
      await seite.fill("#Edit1", "37");
      await seite.click("#BBerechnen");
      const panels = await seite.evaluate(() => new Promise((r) => setTimeout(r, 0))
        .then(() => window.Kessomat.bereit).then((ids) => ids.map((id) => document.getElementById(id).textContent)));
      const r = spawnSync(TOOL, ["--chance", "1", "--coups", "37", "--format", "tsv", "--decimal-separator", ","], { encoding: "utf8" });
      assert.deepEqual(panels, r.stdout.split("\n")[1].split("\t").slice(2, 9), "the calculator after the permanence view");

      await seite.click("a#ZurPermanenz");
      await bereit(seite);
      await vergleiche(seite, toolTabelle(permanenz("kurz37"), ","), "back in the permanence view");
    });
  });
});

// ---------------------------------------------------------------------------
// Phones by touch (TELEFONE, the sizes of the harness).

// Every target a finger can tap in an element (page coordinates): a
// control, or the label that takes its taps where that is larger (a file
// field is often hidden behind its label). Whether it stands in the table,
// which may scroll sideways on its own; the page's width; the fonts of the
// fields a phone would zoom into below 16 pixels.
const vermesseZiele = (seite, wurzel) => seite.evaluate((wurzel) => {
  const kasten = (r) => ({ l: r.left + scrollX, t: r.top + scrollY, r: r.right + scrollX, b: r.bottom + scrollY });
  const flaeche = (r) => r.width * r.height;
  const ziele = {};
  for (const el of document.querySelector(wurzel).querySelectorAll("button, input, select, textarea, a[href], summary")) {
    const kandidaten = [el, ...(el.labels ?? [])].filter((k) => k.checkVisibility());
    if (kandidaten.length === 0) continue;
    const r = kandidaten.map((k) => k.getBoundingClientRect()).sort((a, b) => flaeche(b) - flaeche(a))[0];
    const th = el.closest("th");
    const name = el.id || (th ? `sort ${th.textContent}` : el.localName === "summary" ? "Verlauf summary" : el.outerHTML.slice(0, 40));
    ziele[name] = { ...kasten(r), inTabelle: el.closest("#Auswertung") !== null };
  }
  const w = document.documentElement;
  // What makes the page scroll sideways: boxes that stick out past the
  // screen's right edge, or whose content is wider than they are, unless a
  // box around them scrolls or clips them; the innermost last.
  const beschnitten = (el) => {
    for (let e = el.parentElement; e && e !== document.body; e = e.parentElement) {
      if (getComputedStyle(e).overflowX !== "visible") return true;
    }
    return false;
  };
  const ueberstehend = [...document.body.querySelectorAll("*")]
    .filter((el) => el.checkVisibility() && !beschnitten(el) &&
      (el.getBoundingClientRect().right > w.clientWidth + 0.5 ||
       (getComputedStyle(el).overflowX === "visible" && el.scrollWidth > el.clientWidth + 1)))
    .slice(-5)
    .map((el) => `${el.localName}${el.id ? "#" + el.id : ""}${el.className ? "." + String(el.className).split(" ").join(".") : ""} ` +
                 `right ${Math.round(el.getBoundingClientRect().right)}, ${el.clientWidth} wide, content ${el.scrollWidth}`);
  return {
    ziele,
    breite: w.clientWidth,
    seitwaerts: w.scrollWidth > w.clientWidth,
    ueberstehend,
    schriften: Object.fromEntries([...document.querySelectorAll(`${wurzel} :is(textarea, select)`)]
      .map((el) => [el.id, parseFloat(getComputedStyle(el).fontSize)])),
  };
}, wurzel);

// Which of the elements do not stand wholly on the screen, with their boxes.
const nichtImBlick = (seite, selektoren) => seite.evaluate((selektoren) => {
  const draussen = [];
  for (const s of selektoren) {
    const r = document.querySelector(s).getBoundingClientRect();
    const drin = r.width > 0 && r.top >= -0.5 && r.left >= -0.5 &&
      r.bottom <= innerHeight + 0.5 && r.right <= document.documentElement.clientWidth + 0.5;
    if (!drin) draussen.push(`${s} ${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}×${Math.round(r.height)}`);
  }
  return draussen;
}, selektoren);

const PAD = Array.from({ length: 37 }, (_, z) => `#Zahl${z}`);
// Targets with room for a finger's size: whatever stands outside the pad
// (its numbers and Zurück, which share the screen's height) and the
// table's header.
const hatPlatz = (id) => !/^Zahl\d+$/.test(id) && id !== "Zurueck" && !id.startsWith("sort ");

// All that is wrong at once, each list with the boxes it names.
function pruefeZiele(m, was, erwartet) {
  const namen = Object.keys(m.ziele);
  assert.deepEqual(erwartet.filter((id) => !namen.includes(id)), [], `${was}: targets missing among ${namen.join(", ")}`);
  const breit = (k, n) => k.r - k.l >= n && k.b - k.t >= n;
  assert.deepEqual(namen.filter((id) => !breit(m.ziele[id], MINDESTZIEL)).map((id) => `${id} ${groesse(m.ziele[id])}`), [],
                   `${was}: targets below ${MINDESTZIEL} pixels`);
  assert.deepEqual(namen.filter((id) => hatPlatz(id) && !breit(m.ziele[id], ZIEL)).map((id) => `${id} ${groesse(m.ziele[id])}`), [],
                   `${was}: targets with room below ${ZIEL} pixels`);
  assert.deepEqual(namen.filter((id) => !m.ziele[id].inTabelle && (m.ziele[id].l < -0.5 || m.ziele[id].r > m.breite + 0.5))
    .map((id) => `${id} ${JSON.stringify(m.ziele[id])}`), [], `${was}: targets leaving the screen ${m.breite} wide`);
  const ueber = [];
  namen.forEach((a, i) => namen.slice(i + 1).forEach((b) => {
    if (!m.ziele[a].inTabelle && !m.ziele[b].inTabelle && ueberlappen(m.ziele[a], m.ziele[b])) ueber.push(`${a} ${JSON.stringify(m.ziele[a])} / ${b} ${JSON.stringify(m.ziele[b])}`);
  }));
  assert.deepEqual(ueber, [], `${was}: targets overlapping`);
  assert.equal(m.seitwaerts, false, `${was}: the page scrolls sideways; past the screen's edge: ${m.ueberstehend.join(", ")}`);
  for (const [id, px] of Object.entries(m.schriften)) assert.ok(px >= 16, `${was}: #${id}'s text is ${px} pixels`);
  const klein = namen.filter((id) => !breit(m.ziele[id], ZIEL));
  console.log(`${was}: ` + namen.map((id) => `${id} ${groesse(m.ziele[id])}`).join(", ") +
              `; fonts ${JSON.stringify(m.schriften)}; below ${ZIEL}: ${klein.length ? klein.join(", ") : "none"}`);
}

describe("on a phone", () => {
  for (const { breite, hoehe } of TELEFONE) {
    test(`${breite} × ${hoehe}: #ZurPermanenz by touch, then every target at least 24 pixels, 44 where there is room; ` +
         "the pad and the count in view below the table", async () => {
      await mitSeite({ breite, hoehe, touch: true, ansicht: "" }, async ({ seite }) => {
        // The calculator's own targets are measured in seite.test.mjs: here
        // the link, and that it covers none of them.
        const rechner = await vermesseZiele(seite, "#Buehne");
        const link = rechner.ziele.ZurPermanenz;
        assert.ok(link, `no #ZurPermanenz among the calculator's targets: ${Object.keys(rechner.ziele).join(", ")}`);
        assert.ok(link.r - link.l >= ZIEL && link.b - link.t >= ZIEL, `#ZurPermanenz ${groesse(link)}, below ${ZIEL} pixels`);
        assert.ok(link.l >= 0 && link.r <= rechner.breite, `#ZurPermanenz leaves the screen: ${JSON.stringify(link)}`);
        assert.deepEqual(Object.keys(rechner.ziele).filter((id) => id !== "ZurPermanenz" && ueberlappen(link, rechner.ziele[id]))
          .map((id) => `${id} ${JSON.stringify(rechner.ziele[id])}`), [], `#ZurPermanenz ${JSON.stringify(link)} covers`);
        assert.equal(rechner.seitwaerts, false, `the calculator view scrolls sideways; past the screen's edge: ${rechner.ueberstehend.join(", ")}`);
        console.log(`${breite} × ${hoehe}, calculator view: #ZurPermanenz ${groesse(link)}`);

        await seite.tap("a#ZurPermanenz");
        await bereit(seite);
        await fuegeEin(seite, alsText(spinsAus(300, breite)));
        await seite.evaluate(() => scrollTo(0, 0));
        // The screen as a user sees it, and the whole page, taken first so
        // that a failure below can be looked at.
        for (const [datei, ganz] of [[`permanenz-telefon-${breite}x${hoehe}.png`, false], [`permanenz-telefon-${breite}x${hoehe}-ganz.png`, true]]) {
          await seite.screenshot({ path: bild(datei), fullPage: ganz });
          console.log(`screenshot: ${bild(datei)}`);
        }
        await seite.evaluate(() => scrollTo(0, 0));
        const was = `${breite} × ${hoehe}`;
        const m = await vermesseZiele(seite, "#Permanenz");
        pruefeZiele(m, was, ["Zahl0", "Zahl36", "Zurueck", "Neu", "Croupierwechsel", "Permanenzen", "Umbenennen", "Loeschen", "Eingabe", "Auswerten", "Datei", "Speichern", "Filter",
                             "ZumRechner", "Verlauf summary", ...SORTIERBAR_NAMEN.map((n) => `sort ${n}`)]);
        assert.deepEqual(await nichtImBlick(seite, [...PAD, "#AnzahlCoups"]), [], `${was}: at the top of the page`);


        // Down the table and to the page's end: the pad and the count stay.
        await seite.evaluate(() => {
          const zeilen = document.querySelectorAll("#Auswertung tbody tr");
          zeilen[zeilen.length - 1].scrollIntoView({ block: "end" });
        });
        const letzte = await seite.evaluate(() => {
          const r = document.querySelector("#Auswertung tbody tr:last-child").getBoundingClientRect();
          return { oben: r.top, unten: r.bottom, hoehe: innerHeight };
        });
        assert.ok(letzte.oben >= -1 && letzte.unten <= letzte.hoehe + 1, `${was}: the last row not in view: ${JSON.stringify(letzte)}`);
        assert.deepEqual(await nichtImBlick(seite, [...PAD, "#AnzahlCoups"]), [], `${was}: with the last row in view`);
        await seite.screenshot({ path: bild(`permanenz-telefon-${breite}x${hoehe}-unten.png`) });
        console.log(`screenshot: ${bild(`permanenz-telefon-${breite}x${hoehe}-unten.png`)}`);
        await seite.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
        assert.deepEqual(await nichtImBlick(seite, [...PAD, "#AnzahlCoups"]), [], `${was}: at the end of the page`);
        // A tap down there still lands.
        await seite.tap("#Zahl7");
        assert.equal(await seite.textContent("#AnzahlCoups"), "301", `${was}: tapped at the end of the page`);

        // The questions of Löschen and Umbenennen fit the screen, their
        // buttons and field a finger's size; called off, nothing changes.
        for (const [knopf, dialog, ziele] of [["#Loeschen", "#LoeschFrage", ["LoeschenJa", "LoeschenNein"]],
                                              ["#Umbenennen", "#NamenFrage", ["Name", "NamenJa", "NamenNein"]]]) {
          await seite.tap(knopf);
          pruefeZiele(await vermesseZiele(seite, dialog), `${was}, ${dialog}`, ziele);
          await seite.tap(`#${ziele.at(-1)}`);
          assert.equal(await seite.textContent("#AnzahlCoups"), "301", `${was}: after Abbrechen in ${dialog}`);
        }
        // The pasted spins made a permanence beside the first.
        assert.deepEqual(await seite.evaluate(() => [...document.getElementById("Permanenzen").options].map((o) => o.text.replace(/ .*/, ""))),
                         ["Permanenz", "Eingabe"], `${was}: the list after Abbrechen`);
      });
    }, 180000);
  }

  test("1280 × 800 with a mouse: the view with two thousand spins and the picture open", async () => {
    await mitSeite({ breite: 1280, hoehe: 800 }, async ({ seite }) => {
      await oeffneDatei(seite, permanenz("tisch2000"));
      await seite.click("#Verlauf > summary");
      await ruhig(seite);
      await seite.evaluate(() => scrollTo(0, 0));
      const m = await vermesseZiele(seite, "#Permanenz");
      assert.equal(m.seitwaerts, false, `the page scrolls sideways; past the screen's edge: ${m.ueberstehend.join(", ")}`);
      for (const [datei, ganz] of [["permanenz-1280x800.png", false], ["permanenz-1280x800-ganz.png", true]]) {
        await seite.screenshot({ path: bild(datei), fullPage: ganz });
        console.log(`screenshot: ${bild(datei)}`);
      }
    });
  });
});

describe("the wheel's verdict", () => {
  // What the tool's --wheel says of the same spins: by test name, the hits
  // and the value adjusted over every test of the wheel.
  function toolUrteil(datei, trenner) {
    const { kopf, zeilen } = toolTabelle(datei, trenner, "--wheel");
    const spalte = (name) => kopf.indexOf(name);
    return new Map(zeilen.map((z) => [z[0], { treffer: z[spalte("Treffer")], kessel: z[spalte("p-Wert (Kessel)")] }]));
  }

  for (const { breite, hoehe } of TELEFONE) {
    test(`${breite} × ${hoehe}: the verdict and the standouts on the first screen, as the tool judges`, async () => {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        const datei = permanenz("haeufig17");
        await oeffneDatei(seite, datei);
        await ruhig(seite);
        await seite.evaluate(() => scrollTo(0, 0));
        await seite.screenshot({ path: bild(`urteil-${breite}x${hoehe}.png`) });
        const ist = await seite.evaluate(() => {
          const kasten = (e) => e.getBoundingClientRect();
          return {
            urteil: document.getElementById("Urteil").textContent,
            urteilKasten: kasten(document.getElementById("Urteil")).toJSON(),
            breite: innerWidth, hoehe: innerHeight,
            seitwaerts: document.documentElement.scrollWidth > innerWidth,
            eintraege: [...document.querySelectorAll("#Auffaellig > li")].map((li) => ({
              text: li.textContent, auffaellig: li.classList.contains("auffaellig"), kasten: kasten(li).toJSON(),
            })),
          };
        });
        const was = `${breite} × ${hoehe}`;
        assert.match(ist.urteil, /^Nach 3\.000 Coups fällt auf: /, `${was}: ${ist.urteil}`);
        const k = ist.urteilKasten;
        assert.ok(k.top >= 0 && k.left >= 0 && k.right <= ist.breite && k.top < ist.hoehe,
                  `${was}: #Urteil outside the first screen: ${JSON.stringify(k)}`);
        assert.equal(ist.seitwaerts, false, `${was}: the view scrolls sideways`);
        assert.ok(ist.eintraege.length > 0 && ist.eintraege.length <= 5, `${was}: ${ist.eintraege.length} standouts`);
        assert.ok(ist.eintraege[0].kasten.top < ist.hoehe, `${was}: the first standout below the first screen`);
        const geurteilt = toolUrteil(datei, ",");
        for (const e of ist.eintraege) {
          const name = e.text.replace(/ \(\d+ Zahlen\)/, "").split(/ – | \d+ Treffer/)[0].trim();
          const erwartet = geurteilt.get(name);
          assert.ok(erwartet, `${was}: "${name}" is no test of the tool's --wheel`);
          assert.ok(e.text.includes(`${erwartet.treffer} Treffer`), `${was}: ${e.text} against ${erwartet.treffer} hits`);
          assert.ok(e.text.includes(`p-Wert (Kessel) ${erwartet.kessel} %`), `${was}: ${e.text} against ${erwartet.kessel}`);
          assert.equal(e.auffaellig, Number(erwartet.kessel.replace(",", ".")) < 5, `${was}: mark of ${e.text}`);
        }
        assert.ok(ist.eintraege.some((e) => e.auffaellig), `${was}: nothing marked on a wheel that favours 17`);
        // What the spins can find: the tool's --spins-needed for the same
        // spins, at two decimals.
        const [zahl, einfach] = toolTabelle(datei, ",", "--spins-needed", "--chance", "Zahl,0").zeilen
          .map((z) => Number(z[1].replace(",", ".")).toFixed(2).replace(".", ","));
        assert.ok(ist.urteil.includes(`eine Zahl, die ${zahl}-mal so oft`), `${was}: ${ist.urteil} against ${zahl}`);
        assert.ok(ist.urteil.includes(`ab dem ${einfach}-Fachen`), `${was}: ${ist.urteil} against ${einfach}`);
      });
    }, 120000);
  }

  test("a fair permanence: nothing stands out, nothing is marked; the wheel's picture is the tool's", async () => {
    await mitSeite({ breite: 360, hoehe: 740, touch: true }, async ({ seite }) => {
      const datei = permanenz("kurz37");
      await oeffneDatei(seite, datei);
      await ruhig(seite);
      assert.match(await seite.textContent("#Urteil"), /^Nach 37 Coups fällt nichts auf \(p-Wert \(Kessel\) /);
      assert.equal(await seite.locator("#Auffaellig > li.auffaellig").count(), 0);
      await seite.evaluate(() => { document.getElementById("KesselBlock").open = true; });
      await ruhig(seite);
      const svg = join(ordner, "kessel.svg");
      const r = tool(datei, "--plot-wheel", svg, "--decimal-separator", ",");
      assert.equal(r.status, 0, r.stderr);
      const gezeichnet = await seite.evaluate(() => document.querySelector("#Kessel svg").outerHTML);
      const erwartet = readFileSync(svg, "utf8").trim();
      // The browser writes the same markup back; compare the pockets' names.
      const namen = (s) => [...s.matchAll(/aria-label="([^"]*)"/g)].map((m) => m[1]);
      assert.deepEqual(namen(gezeichnet), namen(erwartet));
    });
  }, 120000);
});

test("1280 × 800 with a mouse: the verdict, the standouts and the key columns in view without scrolling sideways", async () => {
  await mitSeite({ breite: 1280, hoehe: 800 }, async ({ seite }) => {
    await oeffneDatei(seite, permanenz("haeufig17"));
    await ruhig(seite);
    await seite.screenshot({ path: bild("urteil-1280x800.png") });
    const ist = await seite.evaluate(() => {
      const kasten = (e) => e.getBoundingClientRect().toJSON();
      const koepfe = Object.fromEntries([...document.querySelectorAll("#Auswertung thead th")]
        .map((th) => [th.textContent, kasten(th)]));
      return { koepfe, urteil: kasten(document.getElementById("Urteil")),
               auffaellig: kasten(document.getElementById("Auffaellig")), breite: innerWidth, hoehe: innerHeight };
    });
    const imBlick = (k) => k.left >= 0 && k.right <= ist.breite && k.top >= 0 && k.bottom <= ist.hoehe;
    assert.ok(imBlick(ist.urteil), `#Urteil ${JSON.stringify(ist.urteil)}`);
    assert.ok(imBlick(ist.auffaellig), `#Auffaellig ${JSON.stringify(ist.auffaellig)}`);
    for (const name of ["Satz", "Treffer", "Ecart", "p-Wert (Holm)", "p-Wert (jederzeit, Holm)"]) {
      assert.ok(ist.koepfe[name] && imBlick(ist.koepfe[name]), `${name}: ${JSON.stringify(ist.koepfe[name])}`);
    }
  });
}, 120000);

// ---------------------------------------------------------------------------
// Changes of croupier, the throw, and what each standout explains.

// The verdict as the page shows it: its sentence, the line of the changes
// of croupier, and each standout with its values, its mark and the list of
// what it explains (folded or not), read from the list's items.
const liesUrteil = (seite) => seite.evaluate(async () => {
  await window.KessomatPermanenz.ruhig();
  const stand = document.getElementById("Wechselstand");
  return {
    satz: document.getElementById("Urteil").textContent,
    wechsel: stand.hidden ? "" : stand.textContent,
    eintraege: [...document.querySelectorAll("#Auffaellig > li")].map((li) => {
      const ul = li.querySelector(":scope > details > ul");
      return {
        kopf: li.querySelector(":scope > b").textContent,
        werte: li.querySelector(":scope > span").textContent,
        zahlen: li.title,
        auffaellig: li.classList.contains("auffaellig"),
        erklaert: ul ? [...ul.children].map((e) => (e.localName === "li" ? e.textContent : `<${e.localName}>`)) : [],
        zusammenfassung: li.querySelector(":scope > details > summary")?.textContent ?? null,
      };
    }),
  };
});

// The page's verdict against the tool's --wheel and --permanence for the
// same file: the sentence's value and count of causes; each standout's
// hits, expectation, adjusted value and mark, a bet's Ecart, p-value and
// anytime Holm value, and the list of what it explains. Returns what the
// page showed.
async function vergleicheUrteil(seite, datei, was) {
  const ist = await liesUrteil(seite);
  const rad = toolTabelle(datei, ",", "--wheel");
  const tisch = toolTabelle(datei, ",");
  const rs = (name) => rad.kopf.indexOf(name);
  const kessel = rad.zeilen.find((z) => z[0] === "Kessel");
  const coups = Number(kessel[rs("Coups")]).toLocaleString("de-DE");
  assert.ok(ist.satz.startsWith(`Nach ${coups} Coups `), `${was}: ${ist.satz}`);
  assert.ok(ist.satz.includes(`(p-Wert (Kessel) ${kessel[rs("p-Wert (Kessel)")]} %)`), `${was}: ${ist.satz} against ${kessel.join(" | ")}`);
  // The causes the tool names (up to five, and how many more).
  const befund = kessel[rs("Befund")];
  const mehr = Number(/ und (\d+) weitere$/.exec(befund)?.[1] ?? 0);
  const genannt = befund.startsWith("auffällig: ") ? befund.slice(11).replace(/ und \d+ weitere$/, "").split(", ").length : 0;
  const ursachen = genannt + mehr;
  assert.equal(/ und (\d+) weitere/.exec(ist.satz)?.[1] ?? (ursachen ? "0" : null), ursachen ? String(ursachen - 1) : null,
               `${was}: the causes in ${ist.satz} against ${befund}`);
  const namen = ist.eintraege.map((e) => e.kopf.replace(/ – auffällig$/, ""));
  const listen = erklaertLautTool(rad.kopf, rad.zeilen, namen);
  ist.eintraege.forEach((e, i) => {
    const name = namen[i];
    const zeile = rad.zeilen.find((z) => z[0] === name.replace(/ \(\d+ Zahlen\)$/, "") ||
                                         (z[0].startsWith("Wurf ") && z[rs("Zahlen")] === e.zahlen));
    assert.ok(zeile, `${was}: "${name}" is no test of the tool's --wheel`);
    const kesselwert = zeile[rs("p-Wert (Kessel)")];
    const werte = [`${zeile[rs("Treffer")]} Treffer, erwartet ${zeile[rs("Erwartungswert")]}`];
    const satz = tisch.zeilen.find((z) => z[SPALTE.Satz] === name);
    if (satz) {
      werte.push(`Ecart ${satz[SPALTE.Ecart]}`, `p-Wert ${satz[SPALTE["p-Wert"]]} %`,
                 `p-Wert (jederzeit, Holm) ${satz[SPALTE["p-Wert (jederzeit, Holm)"]]} %`);
    } else {
      werte.push(e.werte.split(" · ")[1], e.werte.split(" · ")[2]);
    }
    werte.push(`p-Wert (Kessel) ${kesselwert} %`);
    assert.equal(e.werte, werte.join(" · "), `${was}: ${name}`);
    assert.equal(e.auffaellig, Number(kesselwert.replace(",", ".")) < 5, `${was}: the mark of ${name}`);
    assert.equal(e.kopf, name + (e.auffaellig ? " – auffällig" : ""), `${was}: ${e.kopf}`);
    assert.deepEqual(wieGelistet(e.erklaert), listen.get(name), `${was}: what ${name} explains`);
    const n = e.erklaert.length;
    assert.equal(e.zusammenfassung, n === 0 ? null : n === 1 ? "Erklärt 1 weitere Auffälligkeit" : `Erklärt ${n} weitere Auffälligkeiten`,
                 `${was}: the fold of ${name}`);
  });
  return ist;
}

// The throw's picture, opened, against the tool's --plot-throw.
async function vergleicheWurf(seite, datei, was) {
  await seite.evaluate(() => { document.getElementById("WurfBlock").open = true; });
  await ruhig(seite);
  const svg = join(ordner, `wurf-${++nummer}.svg`);
  const r = tool(datei, "--plot-throw", svg, "--decimal-separator", ",");
  assert.equal(r.status, 0, `${TOOL} ${datei} --plot-throw: ${r.stderr}`);
  await vergleicheBild(seite, readFileSync(svg, "utf8"), `${was}: the throw`, "#Wurf");
}

async function speichere(seite, name) {
  await aufklappen(seite, "#Speichern");
  const [download] = await Promise.all([seite.waitForEvent("download"), seite.click("#Speichern")]);
  const datei = join(ordner, `gespeichert-${++nummer}`, name);
  await download.saveAs(datei);
  return datei;
}

describe("changes of croupier and the throw", () => {
  test("360 × 740: the key marks a change of croupier as the tool's W; Zurück takes it back; a reload keeps it; Speichern writes it", async () => {
    await mitSeite({ breite: 360, hoehe: 740, touch: true }, async ({ seite }) => {
      const taste = seite.getByRole("button", { name: "Croupierwechsel", exact: true });
      assert.equal(await taste.count(), 1, "one key named Croupierwechsel");
      assert.equal(await seite.evaluate(() => document.getElementById("Croupierwechsel").closest(".tafelteil") !== null), true,
                   "the key stands with the pad");
      // Before any spin: kept (as the tool keeps a W before the first
      // number), and taken back.
      await taste.tap();
      assert.equal((await liesUrteil(seite)).wechsel, "Croupierwechsel: 1, zuletzt vor dem ersten Coup.");
      assert.equal(await seite.isDisabled("#Zurueck"), false, "#Zurueck with a change to take back");
      await seite.tap("#Zurueck");
      await istLeer(seite, "the change taken back");
      assert.equal((await liesUrteil(seite)).wechsel, "", "#Wechselstand with no change");

      // Twice in a row is one change, as the tool reads W W.
      for (const t of [5, 17, "W", "W", 17, 5]) await (t === "W" ? taste.tap() : seite.tap(`#Zahl${t}`));
      const mitW = alsEingabe("5 17 W W 17 5\n");
      await vergleiche(seite, toolTabelle(alsEingabe("5 17 17 5\n"), ","), "the rows are those without the change");
      assert.deepEqual(toolTabelle(mitW, ",").zeilen, toolTabelle(alsEingabe("5 17 17 5\n"), ",").zeilen, "the tool's rows with W");
      assert.equal((await vergleicheUrteil(seite, mitW, "5 17 W W 17 5")).wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.");
      await vergleicheWurf(seite, mitW, "5 17 W W 17 5");

      // Zurück: two spins, then the change; the verdict and the throw as
      // the tool's for what is left.
      for (const [rest, wechsel] of [["5 17 W 17", true], ["5 17 W", true], ["5 17", false]]) {
        await seite.tap("#Zurueck");
        const datei = alsEingabe(rest.replace(/ /g, "\n") + "\n");
        await vergleiche(seite, toolTabelle(datei, ","), `taken back to ${rest}`);
        const ist = await vergleicheUrteil(seite, datei, `taken back to ${rest}`);
        assert.equal(ist.wechsel, wechsel ? "Croupierwechsel: 1, zuletzt nach Coup 2." : "", `taken back to ${rest}`);
        await vergleicheWurf(seite, datei, `taken back to ${rest}`);
      }

      // Anew, then a reload: kept in the browser's store.
      await taste.tap();
      await seite.tap("#Zahl32");
      await ruhig(seite);
      await seite.reload();
      await bereit(seite);
      const erwartet = alsEingabe("5\n17\nW\n32\n");
      await vergleiche(seite, toolTabelle(erwartet, ","), "after a reload");
      assert.equal((await vergleicheUrteil(seite, erwartet, "after a reload")).wechsel, "Croupierwechsel: 1, zuletzt nach Coup 2.");
      await vergleicheWurf(seite, erwartet, "after a reload");

      // Saved: W where it stands; the tool reads the page's rows and verdict.
      const gespeichert = await speichere(seite, "Permanenz.txt");
      assert.equal(text(gespeichert), "5\n17\nW\n32\n", "the saved text");
      await vergleiche(seite, toolTabelle(gespeichert, ","), "the tool on the saved file");
      await vergleicheUrteil(seite, gespeichert, "the tool on the saved file");
      await seite.screenshot({ path: bild("croupierwechsel-360x740.png") });
      console.log(`screenshot: ${bild("croupierwechsel-360x740.png")}`);
    });
  }, 180000);

  // A croupier who throws 12 to 18 pockets on, alternating, with changes
  // of croupier (one before the first spin, two in a row, one after the
  // last), and a 17 in every 30th spin: the throw and the pocket stand out,
  // each explaining others.
  let n = 0;
  const woerter = croupierWoerter(4000, 7, [0, 900, 1800, 1800, 2700, 4000]).map((w) => (w === "W" ? w : n++ % 30 === 0 ? "17" : w));
  const croupier = schreibe("croupier.txt", woerter.join("\n") + "\n");

  for (const [weg, gib, quelle] of WEGE) {
    test(`a croupier's throw with changes of croupier, ${weg}: the rows, verdict, standouts, lists and throw are the tool's, also after a reload`, async () => {
      await mitSeite({ breite: 1280, hoehe: 800 }, async ({ seite }) => {
        await gib(seite, croupier);
        const datei = quelle(croupier);
        for (const wann of ["read", "after a reload"]) {
          await vergleiche(seite, toolTabelle(datei, ","), `${weg}, ${wann}`);
          const ist = await vergleicheUrteil(seite, datei, `${weg}, ${wann}`);
          assert.equal(ist.wechsel, "Croupierwechsel: 5, zuletzt nach Coup 4000.", `${weg}, ${wann}`);
          // The fixture shows what it is here for: the throw first, then
          // the pocket, each explaining others.
          assert.match(ist.eintraege[0].kopf, /^Wurfweite .* – auffällig$/, `${weg}, ${wann}`);
          assert.equal(ist.eintraege[1].kopf, "Zahl 17 – auffällig", `${weg}, ${wann}`);
          assert.ok(ist.eintraege[0].erklaert.length > 10 && ist.eintraege[1].erklaert.some((e) => /\(enthält Zahl 17\)$/.test(e)),
                    `${weg}, ${wann}: ${JSON.stringify(ist.eintraege.map((e) => e.erklaert.length))}`);
          await vergleicheWurf(seite, datei, `${weg}, ${wann}`);
          await seite.reload();
          await bereit(seite);
        }
        // A list opened stays open as spins come; it is a list. The page
        // was just loaded again: its verdict is written first.
        await ruhig(seite);
        await seite.click("#Auffaellig > li:nth-child(2) summary");
        await seite.click("#Zahl0");
        await ruhig(seite);
        const offen = await seite.evaluate(() => {
          const d = document.querySelector("#Auffaellig > li:nth-child(2) details");
          return { offen: d.open, rolle: d.querySelector("ul").getAttribute("aria-label"), punkte: d.querySelectorAll("ul > li").length };
        });
        assert.deepEqual(offen, { offen: true, rolle: "Von Zahl 17 erklärt", punkte: offen.punkte }, "the list opened, after a tap");
        await seite.evaluate(() => scrollTo(0, 0));
        await seite.screenshot({ path: bild(`croupier-${weg}-1280x800.png`) });
        console.log(`screenshot: ${bild(`croupier-${weg}-1280x800.png`)}`);
        const gespeichert = await speichere(seite, `${weg}.txt`);
        assert.equal(text(gespeichert), woerter.join("\n").replace(/(W\n)+/g, "W\n") + "\n0\n", "the saved text");
      });
    }, 300000);
  }

  // On a phone the verdict stands in a narrow column beside the pad: the
  // headings of the lists and their long words ("Uhrzeigersinn",
  // "Auffälligkeiten") must fit it, or the whole page scrolls sideways.
  test("a croupier's throw on a phone, every list open: the page does not scroll sideways", async () => {
    for (const { breite, hoehe } of TELEFONE) {
      await mitSeite({ breite, hoehe, touch: true }, async ({ seite }) => {
        await oeffneDatei(seite, croupier);
        const listen = await seite.evaluate(() => {
          const alle = document.querySelectorAll("#Auffaellig details");
          for (const d of alle) d.open = true;
          return alle.length;
        });
        assert.ok(listen >= 2, `${breite} × ${hoehe}: ${listen} lists`);
        const m = await vermesseZiele(seite, "#Permanenz");
        await seite.evaluate(() => document.querySelector("#Auffaellig details").scrollIntoView());
        await seite.screenshot({ path: bild(`croupier-listen-${breite}x${hoehe}.png`) });
        assert.equal(m.seitwaerts, false,
                     `${breite} × ${hoehe}: the page scrolls sideways; past the screen's edge: ${m.ueberstehend.join(", ")}`);
      });
    }
  }, 180000);
});
