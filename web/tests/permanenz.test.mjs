// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's permanence module, alone under Node, against the table tool:
// the same TSV for the same spins however they were entered (read whole or
// in pieces, tapped, restored, taken back), the tool's messages for bad
// input with nothing entered lost, the tool's picture, and a saved text that
// the tool reads back. Run with node --no-experimental-fetch (the module's
// loader needs Node's file reading, not fetch).
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { SITE, siteOderUeberspringen, spinsAus } from "./umgebung.mjs";

siteOderUeberspringen();

const TOOL = process.env.KESSOMAT_TABLE ??
  new URL("../../build/tabelle/kessomat-table", import.meta.url).pathname;
const FIXTURES = new URL("permanenzen/", import.meta.url).pathname;
const ordner = mkdtempSync(join(tmpdir(), "kessomat-permanenz-"));
after(() => rmSync(ordner, { recursive: true, force: true }));

const require = createRequire(import.meta.url);
const modul = await require(join(SITE, "permanenz.js"))();
const m = {
  coups: modul.cwrap("permanenz_coups", "number", []),
  tippe: modul.cwrap("permanenz_tippe", "string", ["number"]),
  zurueck: modul.cwrap("permanenz_zurueck", "number", []),
  neu: modul.cwrap("permanenz_neu", null, []),
  liesAnfang: modul.cwrap("permanenz_lies_anfang", null, ["string"]),
  lies: modul.cwrap("permanenz_lies", "string", ["number", "number"]),
  liesEnde: modul.cwrap("permanenz_lies_ende", "string", []),
  spins: modul.cwrap("permanenz_spins", "number", ["number", "number", "number"]),
  setze: modul.cwrap("permanenz_setze", "string", ["number", "number"]),
  text: modul.cwrap("permanenz_text", "string", ["number", "number"]),
  tabelle: modul.cwrap("permanenz_tabelle", "string", ["string"]),
  werte: modul.cwrap("permanenz_werte", "string", []),
  bild: modul.cwrap("permanenz_bild", "string", ["string", "string", "number"]),
  rot: modul.cwrap("permanenz_rot", "string", []),
};

// Bytes into the module's memory for the call f(pointer, length). The
// memory may grow during the call, so HEAPU8 is taken afresh each time.
function mitPuffer(bytes, f) {
  const p = modul._malloc(Math.max(bytes.length, 1));
  try {
    modul.HEAPU8.set(bytes, p);
    return f(p, bytes.length);
  } finally {
    modul._free(p);
  }
}

// Reads a text in pieces of the sizes given, in turn; the first message, or
// that of the end. Also says whether a piece ended between CR and LF.
function lies(quelle, bytes, groessen = [bytes.length]) {
  m.liesAnfang(quelle);
  let crlfGeteilt = false;
  for (let i = 0, k = 0; i < bytes.length; k++) {
    const stueck = bytes.subarray(i, i + groessen[k % groessen.length]);
    const meldung = mitPuffer(stueck, m.lies);
    if (meldung !== "") return { meldung, crlfGeteilt };
    i += stueck.length;
    crlfGeteilt ||= bytes[i - 1] === 0x0d && bytes[i] === 0x0a;
  }
  return { meldung: m.liesEnde(), crlfGeteilt };
}

function eingegeben() {
  const n = m.coups();
  const p = modul._malloc(Math.max(n, 1));
  try {
    assert.equal(m.spins(p, 0, n), n);
    return modul.HEAPU8.slice(p, p + n);
  } finally {
    modul._free(p);
  }
}

function tool(datei, ...argumente) {
  return spawnSync(TOOL, ["--permanence", datei, ...argumente], { maxBuffer: 1 << 26 });
}

function toolTabelle(datei, trenner) {
  const r = tool(datei, "--format", "tsv", "--decimal-separator", trenner);
  assert.equal(r.status, 0, `${TOOL} ${datei}: ${r.stderr}`);
  return r.stdout.toString("utf8");
}

function schreibe(name, inhalt) {
  const datei = join(ordner, name);
  writeFileSync(datei, inhalt);
  return datei;
}

// Spins as a plain text for the tool, written here rather than by the module.
const alsText = (spins) => Array.from(spins).join(" ") + "\n";

// What casinos publish: a heading comment, a byte order mark, commas, or
// one number a line with CRLF.
const tischMitKomma = (spins) => "\uFEFF# Tisch 3, 14.03.2026\n" +
  Array.from({ length: Math.ceil(spins.length / 12) },
    (_, z) => Array.from(spins.subarray(12 * z, 12 * z + 12)).join(", ")).join("\n") + "\n";
const jeZeileCrlf = (spins) => "# Permanenz\r\n" + Array.from(spins).join("\r\n") + "\r\n";

const PERMANENZEN = [
  { name: "tisch2000", datei: join(FIXTURES, "tisch2000.txt") },
  { name: "kurz37", datei: join(FIXTURES, "kurz37.txt") },
  { name: "ohne-null", datei: join(FIXTURES, "ohne-null.txt") },
  { name: "beispiel", datei: new URL("../../docs/permanenz-beispiel.txt", import.meta.url).pathname },
  { name: "komma50k", datei: schreibe("komma50k.txt", tischMitKomma(spinsAus(50000, 7))) },
  { name: "crlf100k", datei: schreibe("crlf100k.txt", jeZeileCrlf(spinsAus(100000, 11))) },
];
const STUECKE = [1, 2, 3, 5, 7, 4093];

test("every permanence, read whole or in odd pieces, gives the tool's TSV under both separators", () => {
  for (const { name, datei } of PERMANENZEN) {
    const bytes = readFileSync(datei);
    for (const trenner of [",", "."]) {
      const erwartet = toolTabelle(datei, trenner);
      assert.equal(lies(datei, bytes).meldung, "", name);
      assert.equal(m.tabelle(trenner), erwartet, `${name}, read whole, "${trenner}"`);
      const gestueckelt = lies(datei, bytes, STUECKE);
      assert.equal(gestueckelt.meldung, "", name);
      assert.equal(m.tabelle(trenner), erwartet, `${name}, in pieces, "${trenner}"`);
      if (name === "crlf100k") assert.ok(gestueckelt.crlfGeteilt, "a piece ends between CR and LF");
    }
  }
  // The fixtures hold what they are here for.
  lies("x", readFileSync(join(FIXTURES, "ohne-null.txt")));
  assert.match(m.tabelle(","), /\nZahl\tZahl 0\t0\t500\t0\t/);
  assert.equal(readFileSync(PERMANENZEN[4].datei).subarray(0, 3).toString("hex"), "efbbbf");
});

test("the values to sort, mark and filter by are those the table shows", () => {
  // A table's spins, then a number far too often: rows outside the band.
  const datei = schreibe("haeufig17.txt", readFileSync(join(FIXTURES, "tisch2000.txt"), "utf8") + " 17".repeat(40));
  lies("x", readFileSync(datei));
  const chancen = toolTabelle(datei, ".").split("\n").slice(1, -1)
    .map((z) => z.split("\t")[0]).filter((c, i, alle) => alle.indexOf(c) === i);
  assert.equal(chancen.length, 10);
  const zeilen = m.tabelle(".").trimEnd().split("\n").slice(1).map((z) => z.split("\t"));
  const werte = m.werte().trimEnd().split("\n").map((z) => z.split("\t").map(Number));
  assert.equal(werte.length, 159);
  assert.equal(zeilen.length, 159);
  zeilen.forEach((texte, i) => {
    const [ecart, p, holm, ausbleiben, ausserhalb, chance, jederzeit, jederzeitHolm] = werte[i];
    assert.ok(Math.abs(ecart - Number(texte[12])) <= 0.005 + 1e-9, `Ecart of ${texte[1]}: ${ecart}`);
    assert.ok(Math.abs(100 * p - Number(texte[13])) <= 0.005 + 1e-9, `p-Wert of ${texte[1]}: ${p}`);
    assert.ok(Math.abs(100 * holm - Number(texte[14])) <= 0.005 + 1e-9, `Holm of ${texte[1]}: ${holm}`);
    assert.ok(holm >= p && holm <= 1, texte[1]);
    assert.equal(ausbleiben, Number(texte[16]), `Ausbleiben of ${texte[1]}`);
    assert.equal(ausserhalb, texte[15] === "außerhalb" ? 1 : 0, `Lage of ${texte[1]}: ${texte[15]}`);
    assert.equal(chancen[chance], texte[0], `chance of ${texte[1]}`);
    assert.ok(Math.abs(100 * jederzeit - Number(texte[17])) <= 0.005 + 1e-9, `p-Wert (jederzeit) of ${texte[1]}`);
    assert.ok(Math.abs(100 * jederzeitHolm - Number(texte[18])) <= 0.005 + 1e-9,
              `p-Wert (jederzeit, Holm) of ${texte[1]}: ${jederzeitHolm}`);
    assert.ok(jederzeitHolm >= jederzeit && jederzeitHolm <= 1, texte[1]);
  });
  // The fixture has rows on both sides of the 3-delta band's edge, and on
  // both sides of the anytime mark.
  assert.ok(werte.some((w) => w[4] === 1) && werte.some((w) => w[4] === 0));
  assert.ok(werte.some((w) => w[7] < 0.05) && werte.some((w) => w[7] >= 0.05));
});

test("tapped and restored spins give the table of the same spins read", () => {
  for (const { name, datei } of [PERMANENZEN[0], PERMANENZEN[5]]) {
    assert.equal(lies(datei, readFileSync(datei)).meldung, "");
    const gelesen = m.tabelle(",");
    const spins = eingegeben();
    m.neu();
    for (const z of spins) assert.equal(m.tippe(z), "");
    assert.equal(m.coups(), spins.length);
    assert.equal(m.tabelle(","), gelesen, `${name}, tapped`);
    m.neu();
    const haelfte = spins.length >> 1;
    assert.equal(mitPuffer(spins.subarray(0, haelfte), m.setze), "");
    assert.equal(mitPuffer(spins.subarray(haelfte), m.setze), "");
    assert.equal(m.tabelle(","), gelesen, `${name}, restored in two parts`);
    assert.deepEqual(eingegeben(), spins);
  }
});

// The tool's table of the first n spins, from a text written here.
const tabelleDerErsten = (spins, n, trenner) =>
  toolTabelle(schreibe(`erste-${n}.txt`, n > 0 ? alsText(spins.subarray(0, n)) : "# leer\n"), trenner);

test("taking spins back gives the table of the shorter permanence, down to none", () => {
  const datei = join(FIXTURES, "tisch2000.txt");
  lies(datei, readFileSync(datei));
  const spins = eingegeben();
  const kopf = toolTabelle(datei, ",").split("\n")[0] + "\n";
  let n = spins.length;
  for (const schritte of [1, 1, 36, 250, 1700]) {
    for (let i = 0; i < schritte; i++) assert.equal(m.zurueck(), spins[--n], `spin ${n + 1}`);
    assert.equal(m.coups(), n);
    assert.equal(m.tabelle("."), tabelleDerErsten(spins, n, "."), `${n} spins left`);
  }
  while (n > 0) assert.equal(m.zurueck(), spins[--n]);
  assert.equal(m.zurueck(), -1);
  assert.equal(m.coups(), 0);
  assert.equal(m.tabelle(","), kopf);
  assert.equal(m.werte(), "");
  assert.equal(m.bild("x", ",", -1), "");

  // A long permanence, and a spin tapped after taking back.
  const lang = PERMANENZEN[5].datei;
  lies(lang, readFileSync(lang));
  const langeSpins = eingegeben();
  for (let i = 1; i <= 3; i++) assert.equal(m.zurueck(), langeSpins[langeSpins.length - i]);
  assert.equal(m.tabelle(","), tabelleDerErsten(langeSpins, langeSpins.length - 3, ","));
  assert.equal(m.tippe(langeSpins[langeSpins.length - 3]), "");
  assert.equal(m.tabelle(","), tabelleDerErsten(langeSpins, langeSpins.length - 2, ","));
  m.neu();
  assert.equal(m.coups(), 0);
  assert.equal(m.tabelle("."), kopf);
});

const FEHLERFAELLE = [
  ["37", "37\n"],
  ["doppelnull", "5 00 12\n"],
  ["buchstabe", "5 12 x 7\n"],
  ["minus", "5 - 7\n"],
  ["negativ", "5 -3 7\n"],
  ["leer", ""],
  ["nur-kommentar", "\uFEFF# nichts\r\n\r\n"],
  ["ueberschrift", "Datum;Zahl\n1 2 3\n"],
  ["zweite-zeile", "1 2 3\r\n4 5 37 6\r\n"],
  ["am-ende-offen", "1 2 3\n4 5 370"],
  ["unicode", "12 \u2603 4\n"],
  // The source's name as the tool writes it in a message of one line.
  ["name\tmit\ttab", "x\n"],
];

test("bad input gives the tool's message and keeps the spins entered and their table", () => {
  const datei = join(FIXTURES, "kurz37.txt");
  lies(datei, readFileSync(datei));
  const vorher = { spins: eingegeben(), tabelle: m.tabelle(","), werte: m.werte() };
  const unveraendert = (fall) => {
    assert.deepEqual(eingegeben(), vorher.spins, fall);
    assert.equal(m.tabelle(","), vorher.tabelle, fall);
    assert.equal(m.werte(), vorher.werte, fall);
  };
  for (const [fall, text] of FEHLERFAELLE) {
    const falsch = schreibe(`${fall}.txt`, text);
    const r = tool(falsch, "--format", "tsv");
    assert.equal(r.status, 2, fall);
    assert.equal(r.stdout.length, 0, fall);
    const meldung = r.stderr.toString("utf8").replace(/^kessomat-table: /, "").replace(/\n$/, "");
    for (const groessen of [[Math.max(text.length, 1)], [2, 1]]) {
      assert.equal(lies(falsch, Buffer.from(text), groessen).meldung, meldung, `${fall} in pieces of ${groessen}`);
      // The reading is over: what else comes gives the same message.
      assert.equal(mitPuffer(Buffer.from("1 2 3\n"), m.lies), meldung, fall);
      assert.equal(m.liesEnde(), meldung, fall);
      unveraendert(fall);
    }
  }
});

test("a reading replaces the spins only once whole; one begun anew drops the unfinished one", () => {
  m.neu();
  m.tippe(7);
  m.liesAnfang("a");
  assert.equal(mitPuffer(Buffer.from("1 2 3 "), m.lies), "");
  assert.deepEqual(Array.from(eingegeben()), [7], "unchanged while the text is read");
  m.tippe(8);
  m.liesAnfang("b");
  assert.equal(mitPuffer(Buffer.from("30 31"), m.lies), "");
  assert.equal(m.liesEnde(), "");
  assert.deepEqual(Array.from(eingegeben()), [30, 31]);
  // The reading is over: nothing more is read into the spins.
  assert.notEqual(mitPuffer(Buffer.from("5 "), m.lies), "");
  assert.notEqual(m.liesEnde(), "");
  assert.deepEqual(Array.from(eingegeben()), [30, 31]);
});

test("a spin tapped or restored out of range is refused in the reader's words, nothing entered", () => {
  const datei = join(FIXTURES, "kurz37.txt");
  lies(datei, readFileSync(datei));
  const vorher = eingegeben();
  for (const [zahl, text] of [[37, "37"], [-1, "-1"], [255, "255"]]) {
    const r = tool(schreibe(`tippe${text}.txt`, `${text}\n`));
    const meldung = m.tippe(zahl);
    assert.notEqual(meldung, "");
    // The tool says where, then the same words.
    assert.ok(r.stderr.toString("utf8").endsWith(`Zeile 1: ${meldung}\n`), `${zahl}: ${meldung} / ${r.stderr}`);
    assert.deepEqual(eingegeben(), vorher);
  }
  const r = tool(schreibe("setze.txt", "40\n"));
  const meldung = mitPuffer(Uint8Array.of(5, 7, 40, 3), m.setze);
  assert.ok(r.stderr.toString("utf8").endsWith(`Zeile 1: ${meldung}\n`), meldung);
  assert.deepEqual(eingegeben(), vorher);
});

test("the picture is the tool's --plot for the same spins, source and chance", () => {
  for (const { name, datei } of [PERMANENZEN[0], PERMANENZEN[2], PERMANENZEN[5]]) {
    lies(datei, readFileSync(datei));
    // All chances, then one with more bets than the picture draws (Zahl),
    // and one with fewer (Einf. Chance).
    for (const [trenner, chance] of [[",", -1], [".", -1], [",", 6], [".", 0]]) {
      const svg = join(ordner, `${name}.svg`);
      const wahl = chance < 0 ? [] : ["--chance", String(chance)];
      const r = tool(datei, "--plot", svg, "--decimal-separator", trenner, ...wahl);
      assert.equal(r.status, 0, r.stderr.toString());
      assert.equal(m.bild(datei, trenner, chance), readFileSync(svg, "utf8"), `${name}, "${trenner}", ${chance}`);
    }
    // Without a separator of its own, the legend takes the last table's.
    m.tabelle(",");
    assert.equal(m.bild(datei, null, -1), m.bild(datei, ",", -1), name);
  }
});

test("the pad's red numbers are the tool's Rouge", () => {
  const rouge = toolTabelle(PERMANENZEN[0].datei, ",").split("\n").map((z) => z.split("\t"))
    .find((felder) => felder[1] === "Rouge");
  assert.equal(m.rot(), rouge[2]);
  assert.equal(m.rot().split(" ").length, 18);
});

test("the saved text, written in pieces, reads back in the tool as the same table", () => {
  for (const [{ name, datei }, stueck] of [[PERMANENZEN[0], 333], [PERMANENZEN[5], 65536]]) {
    lies(datei, readFileSync(datei));
    for (const z of [0, 36, 17]) m.tippe(z);
    const teile = [];
    for (let von = 0; von < m.coups(); von += stueck) teile.push(m.text(von, stueck));
    const gespeichert = schreibe(`${name}-gespeichert.txt`, teile.join(""));
    assert.equal(toolTabelle(gespeichert, ","), m.tabelle(","), name);
  }
});
