// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's permanence module, alone under Node, against the table tool:
// the same TSV and rows for the same spins however they were entered (read
// whole or in pieces, tapped, restored, taken back), the tool's messages for
// bad input with nothing entered lost, the tool's pictures and verdict, a
// saved text that the tool reads back, and two permanences that share
// nothing. Run with node --no-experimental-fetch (the module's
// loader needs Node's file reading, not fetch).
import { after, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { croupierWoerter, erklaertLautTool, SITE, siteOderUeberspringen, spinsAus, wieGelistet } from "./umgebung.mjs";

siteOderUeberspringen();

const TOOL = process.env.KESSOMAT_TABLE ??
  new URL("../../build/tabelle/kessomat-table", import.meta.url).pathname;
const FIXTURES = new URL("permanenzen/", import.meta.url).pathname;
const ordner = mkdtempSync(join(tmpdir(), "kessomat-permanenz-"));
after(() => rmSync(ordner, { recursive: true, force: true }));

const require = createRequire(import.meta.url);
const modul = await require(join(SITE, "permanenz.js"))();
const m = new modul.Permanenz();
after(() => m.delete());

// Reads a text in pieces of the sizes given, in turn; the first message, or
// that of the end. Also says whether a piece ended between CR and LF.
function lies(quelle, bytes, groessen = [bytes.length]) {
  m.liesAnfang(quelle);
  let crlfGeteilt = false;
  for (let i = 0, k = 0; i < bytes.length; k++) {
    const stueck = bytes.subarray(i, i + groessen[k % groessen.length]);
    const meldung = m.lies(stueck);
    if (meldung !== "") return { meldung, crlfGeteilt };
    i += stueck.length;
    crlfGeteilt ||= bytes[i - 1] === 0x0d && bytes[i] === 0x0a;
  }
  return { meldung: m.liesEnde(), crlfGeteilt };
}

const eingegeben = () => m.spins(0, m.coups());

function tool(datei, ...argumente) {
  return spawnSync(TOOL, ["--permanence", datei, ...argumente], { maxBuffer: 1 << 26 });
}

function toolTabelle(datei, trenner, ...mehr) {
  const r = tool(datei, "--format", "tsv", "--decimal-separator", trenner, ...mehr);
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
      assert.equal(m.tsv(trenner), erwartet, `${name}, read whole, "${trenner}"`);
      const gestueckelt = lies(datei, bytes, STUECKE);
      assert.equal(gestueckelt.meldung, "", name);
      assert.equal(m.tsv(trenner), erwartet, `${name}, in pieces, "${trenner}"`);
      if (name === "crlf100k") assert.ok(gestueckelt.crlfGeteilt, "a piece ends between CR and LF");
    }
  }
  // The fixtures hold what they are here for.
  lies("x", readFileSync(join(FIXTURES, "ohne-null.txt")));
  assert.match(m.tsv(","), /\nZahl\tZahl 0\t0\t500\t0\t/);
  assert.equal(readFileSync(PERMANENZEN[4].datei).subarray(0, 3).toString("hex"), "efbbbf");
});

// Past a million spins the probabilities' error bound is wider, and a text
// it leaves open is worked out again in long double, which the module has
// only in software: the same table as the tool's all the same, read and
// then tapped on.
test("past a million spins the table is the tool's under both separators, read and tapped", () => {
  const spins = spinsAus(1000400, 23);
  const gelesen = schreibe("million.txt", alsText(spins.subarray(0, 1000300)));
  const getippt = schreibe("million-getippt.txt", alsText(spins));
  assert.equal(lies(gelesen, readFileSync(gelesen)).meldung, "");
  for (const trenner of [",", "."]) assert.equal(m.tsv(trenner), toolTabelle(gelesen, trenner), `read, "${trenner}"`);
  for (const s of spins.subarray(1000300)) m.tippe(s);
  for (const trenner of [",", "."]) assert.equal(m.tsv(trenner), toolTabelle(getippt, trenner), `tapped, "${trenner}"`);
});

test("the rows are the table's texts, and the values to sort, mark and filter by are those it shows", () => {
  // A table's spins, then a number far too often: rows outside the band.
  const datei = schreibe("haeufig17.txt", readFileSync(join(FIXTURES, "tisch2000.txt"), "utf8") + " 17".repeat(40));
  lies("x", readFileSync(datei));
  const tsv = toolTabelle(datei, ".").split("\n").slice(0, -1).map((z) => z.split("\t"));
  assert.deepEqual(modul.koepfe(), tsv[0]);
  const chancen = tsv.slice(1).map((z) => z[0]).filter((c, i, alle) => alle.indexOf(c) === i);
  assert.equal(chancen.length, 10);
  const zeilen = m.zeilen(".");
  assert.deepEqual(zeilen.texte, tsv.slice(1));
  assert.equal(zeilen.texte.length, 159);
  for (const feld of ["ecart", "pWert", "pWertHolm", "pWertJederzeit", "pWertJederzeitHolm", "ausbleiben", "chance",
    "ausserhalb"]) assert.equal(zeilen[feld].length, 159, feld);
  const nahe = (zahl, text, was) => assert.ok(Math.abs(zahl - Number(text)) <= 0.005 + 1e-9, `${was}: ${zahl}`);
  zeilen.texte.forEach((texte, i) => {
    const name = texte[1];
    nahe(zeilen.ecart[i], texte[12], `Ecart of ${name}`);
    nahe(100 * zeilen.pWert[i], texte[13], `p-Wert of ${name}`);
    nahe(100 * zeilen.pWertHolm[i], texte[14], `Holm of ${name}`);
    assert.ok(zeilen.pWertHolm[i] >= zeilen.pWert[i] && zeilen.pWertHolm[i] <= 1, name);
    assert.equal(zeilen.ausbleiben[i], Number(texte[16]), `Ausbleiben of ${name}`);
    assert.equal(zeilen.ausserhalb[i], texte[15] === "außerhalb" ? 1 : 0, `Lage of ${name}: ${texte[15]}`);
    assert.equal(chancen[zeilen.chance[i]], texte[0], `chance of ${name}`);
    nahe(100 * zeilen.pWertJederzeit[i], texte[17], `p-Wert (jederzeit) of ${name}`);
    nahe(100 * zeilen.pWertJederzeitHolm[i], texte[18], `p-Wert (jederzeit, Holm) of ${name}`);
    assert.ok(zeilen.pWertJederzeitHolm[i] >= zeilen.pWertJederzeit[i] && zeilen.pWertJederzeitHolm[i] <= 1, name);
  });
  // The fixture has rows on both sides of the 3-delta band's edge, and on
  // both sides of the anytime mark.
  assert.ok(zeilen.ausserhalb.includes(1) && zeilen.ausserhalb.includes(0));
  assert.ok(zeilen.pWertJederzeitHolm.some((p) => p < 0.05) && zeilen.pWertJederzeitHolm.some((p) => p >= 0.05));
  // The rows are the caller's: the next answer does not change them.
  const ecart = zeilen.ecart.slice();
  m.tippe(0);
  m.zeilen(",");
  assert.deepEqual(zeilen.ecart, ecart);
  m.neu();
  assert.deepEqual(m.zeilen(",").texte, []);
});

test("tapped and restored spins give the table of the same spins read", () => {
  for (const { name, datei } of [PERMANENZEN[0], PERMANENZEN[5]]) {
    assert.equal(lies(datei, readFileSync(datei)).meldung, "");
    const gelesen = m.tsv(",");
    const spins = eingegeben();
    m.neu();
    for (const z of spins) assert.equal(m.tippe(z), "");
    assert.equal(m.coups(), spins.length);
    assert.equal(m.tsv(","), gelesen, `${name}, tapped`);
    m.neu();
    const haelfte = spins.length >> 1;
    assert.equal(m.setze(spins.subarray(0, haelfte), []), "");
    assert.equal(m.setze(spins.subarray(haelfte), []), "");
    assert.equal(m.tsv(","), gelesen, `${name}, restored in two parts`);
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
    assert.equal(m.tsv("."), tabelleDerErsten(spins, n, "."), `${n} spins left`);
  }
  while (n > 0) assert.equal(m.zurueck(), spins[--n]);
  assert.equal(m.zurueck(), -1);
  assert.equal(m.coups(), 0);
  assert.equal(m.tsv(","), kopf);
  assert.equal(m.zeilen(",").ecart.length, 0);
  assert.equal(m.bild("x", ",", -1), "");

  // A long permanence, and a spin tapped after taking back.
  const lang = PERMANENZEN[5].datei;
  lies(lang, readFileSync(lang));
  const langeSpins = eingegeben();
  for (let i = 1; i <= 3; i++) assert.equal(m.zurueck(), langeSpins[langeSpins.length - i]);
  assert.equal(m.tsv(","), tabelleDerErsten(langeSpins, langeSpins.length - 3, ","));
  assert.equal(m.tippe(langeSpins[langeSpins.length - 3]), "");
  assert.equal(m.tsv(","), tabelleDerErsten(langeSpins, langeSpins.length - 2, ","));
  m.neu();
  assert.equal(m.coups(), 0);
  assert.equal(m.tsv("."), kopf);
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
  const vorher = { spins: eingegeben(), tabelle: m.tsv(","), zeilen: m.zeilen(",") };
  const unveraendert = (fall) => {
    assert.deepEqual(eingegeben(), vorher.spins, fall);
    assert.equal(m.tsv(","), vorher.tabelle, fall);
    assert.deepEqual(m.zeilen(","), vorher.zeilen, fall);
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
      assert.equal(m.lies(Buffer.from("1 2 3\n")), meldung, fall);
      assert.equal(m.liesEnde(), meldung, fall);
      unveraendert(fall);
    }
  }
});

test("a reading replaces the spins only once whole; one begun anew drops the unfinished one", () => {
  m.neu();
  m.tippe(7);
  m.liesAnfang("a");
  assert.equal(m.lies(Buffer.from("1 2 3 ")), "");
  assert.deepEqual(Array.from(eingegeben()), [7], "unchanged while the text is read");
  m.tippe(8);
  m.liesAnfang("b");
  assert.equal(m.lies(Buffer.from("30 31")), "");
  assert.equal(m.liesEnde(), "");
  assert.deepEqual(Array.from(eingegeben()), [30, 31]);
  // The reading is over: nothing more is read into the spins.
  assert.notEqual(m.lies(Buffer.from("5 ")), "");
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
  const meldung = m.setze(Uint8Array.of(5, 7, 40, 3), [0, 3]);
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
  }
});

test("the pad's red numbers are the tool's Rouge", () => {
  const rouge = toolTabelle(PERMANENZEN[0].datei, ",").split("\n").map((z) => z.split("\t"))
    .find((felder) => felder[1] === "Rouge");
  assert.deepEqual(modul.rot(), rouge[2].split(" ").map(Number));
  assert.equal(modul.rot().length, 18);
});

test("the verdict and the wheel are the tool's --wheel and --plot-wheel for the same spins", () => {
  // A fair table, and one where 17 comes far too often.
  const haeufig = schreibe("urteil17.txt", readFileSync(join(FIXTURES, "tisch2000.txt"), "utf8") + " 17".repeat(60));
  for (const datei of [PERMANENZEN[0].datei, haeufig]) {
    lies(datei, readFileSync(datei));
    for (const trenner of [",", "."]) {
      const [kopf, ...zeilen] = toolTabelle(datei, trenner, "--wheel").trimEnd().split("\n").map((z) => z.split("\t"));
      const spalte = (name) => kopf.indexOf(name);
      const werte = new Map(zeilen.map((z) => [z[0], z]));
      const { satz, auffaellige } = m.urteil(trenner);
      assert.match(satz, /^Nach 2[.,]0[06]0 Coups /, satz);
      assert.ok(auffaellige.length > 0 && auffaellige.length <= 5);
      for (const a of auffaellige) {
        // A sector's name says how many numbers it spans; a throw is named
        // in a player's words, its row found by its lengths.
        const w = werte.get(a.name.replace(/ \(\d+ Zahlen\)$/, ""))
          ?? zeilen.find((z) => z[0].startsWith("Wurf ") && z[spalte("Zahlen")] === a.zahlen);
        assert.ok(w, `"${a.name}" is no test of the tool's --wheel`);
        assert.equal(a.zahlen, w[spalte("Zahlen")], a.name);
        assert.equal(a.treffer, w[spalte("Treffer")], a.name);
        assert.equal(a.erwartet, w[spalte("Erwartungswert")], a.name);
        assert.equal(a.pWertKessel, w[spalte("p-Wert (Kessel)")], a.name);
        assert.equal(a.auffaellig, Number(a.pWertKessel.replace(",", ".")) < 5, a.name);
      }
      const svg = join(ordner, "kessel.svg");
      assert.equal(tool(datei, "--plot-wheel", svg, "--decimal-separator", trenner).status, 0);
      assert.equal(m.kessel(trenner), readFileSync(svg, "utf8"), `${datei}, "${trenner}"`);
    }
    assert.equal(m.urteil(",").auffaellige.some((a) => a.auffaellig), datei === haeufig, datei);
  }
  m.neu();
  assert.deepEqual(m.urteil(","), { satz: "", auffaellige: [] });
  assert.equal(m.kessel(","), "");
});

// A croupier's throw with changes of croupier: one before the first spin,
// two in a row (one change, as the tool reads them) and one after the
// last; and a few spins with the same cases.
const MIT_WECHSEL = [
  { name: "croupier", woerter: croupierWoerter(3000, 7, [0, 700, 1500, 1500, 2200, 3000]) },
  { name: "kurz", woerter: "W W 5 17 W W 17 5 32 W 0 W".split(" ") },
];

// What the module shows of its spins against the tool's for a file: the
// table (which changes of croupier leave alone), the throw's picture and
// the verdict's standouts with what each explains.
function wieDasWerkzeug(datei, was) {
  assert.equal(m.tsv(","), toolTabelle(datei, ","), `${was}: the table`);
  const svg = join(ordner, "wurf.svg");
  const r = tool(datei, "--plot-throw", svg, "--decimal-separator", ",");
  assert.equal(r.status, 0, r.stderr.toString());
  assert.equal(m.wurf(","), readFileSync(svg, "utf8"), `${was}: the throw's picture`);
  const [kopf, ...zeilen] = toolTabelle(datei, ",", "--wheel").trimEnd().split("\n").map((z) => z.split("\t"));
  const { auffaellige } = m.urteil(",");
  const listen = erklaertLautTool(kopf, zeilen, auffaellige.map((a) => a.name));
  for (const a of auffaellige) {
    const w = zeilen.find((z) => z[0] === a.name.replace(/ \(\d+ Zahlen\)$/, "") ||
                                 (z[0].startsWith("Wurf ") && z[kopf.indexOf("Zahlen")] === a.zahlen));
    assert.ok(w, `${was}: "${a.name}" is no test of the tool's --wheel`);
    assert.equal(a.pWertKessel, w[kopf.indexOf("p-Wert (Kessel)")], `${was}: ${a.name}`);
    assert.deepEqual(wieGelistet(a.erklaert), listen.get(a.name), `${was}: what ${a.name} explains`);
  }
  return auffaellige;
}

test("changes of croupier read, tapped, restored and taken back are the tool's W", () => {
  for (const { name, woerter } of MIT_WECHSEL) {
    const text = woerter.join("\n") + "\n";
    const datei = schreibe(`${name}-wechsel.txt`, text);
    assert.equal(lies(datei, Buffer.from(text), [7, 3, 4093]).meldung, "", name);
    const auffaellige = wieDasWerkzeug(datei, `${name}, read`);
    if (name === "croupier") {
      // The fixture shows what it is here for: the throw stands out, and
      // explains other rows.
      assert.match(auffaellige[0].name, /^Wurfweite /, auffaellige[0].name);
      assert.ok(auffaellige[0].auffaellig && auffaellige[0].erklaert.length > 0, JSON.stringify(auffaellige[0]));
    }
    const spins = eingegeben();
    const stellen = m.wechselstellen();
    // The saved text is the file, W where it stood (two in a row as one).
    const gespeichert = m.text(0, spins.length);
    assert.equal(gespeichert, text.replace(/(W\n)+/g, "W\n"), `${name}: the saved text`);

    // Tapped: the key after a change is no second one.
    m.neu();
    for (const [i, w] of woerter.entries()) {
      if (w === "W") assert.equal(m.croupierwechsel(), woerter[i - 1] !== "W", `${name}: W after ${woerter[i - 1]}`);
      else assert.equal(m.tippe(Number(w)), "");
    }
    assert.deepEqual(m.wechselstellen(), stellen, `${name}: tapped`);
    wieDasWerkzeug(datei, `${name}, tapped`);

    // Restored in two parts, each given every change.
    m.neu();
    const haelfte = Math.floor(spins.length / 2);
    assert.equal(m.setze(spins.subarray(0, haelfte), stellen), "");
    assert.equal(m.setze(spins.subarray(haelfte), stellen), "");
    assert.deepEqual(m.wechselstellen(), stellen, `${name}: restored`);
    wieDasWerkzeug(datei, `${name}, restored`);

    // Taken back one at a time, the change after the last spin first:
    // each state the tool's for the text up to there.
    const eintraege = gespeichert.trimEnd().split("\n");
    for (let k = eintraege.length - 1; k >= Math.max(0, eintraege.length - 6); k--) {
      assert.equal(m.zurueck(), eintraege[k] === "W" ? 37 : Number(eintraege[k]), `${name}: taking back ${eintraege[k]}`);
      const kuerzer = eintraege.slice(0, k);
      if (!kuerzer.some((e) => e !== "W")) continue;
      assert.equal(m.text(0, m.coups()), kuerzer.join("\n") + "\n", `${name}: ${k} left`);
      wieDasWerkzeug(schreibe(`${name}-${k}.txt`, kuerzer.join("\n") + "\n"), `${name}, ${k} left`);
    }
  }
  // A change before any spin is kept and taken back; none to take back then.
  m.neu();
  assert.equal(m.croupierwechsel(), true);
  assert.deepEqual(m.wechselstellen(), [0]);
  assert.equal(m.zurueck(), 37);
  assert.equal(m.zurueck(), -1);
  assert.deepEqual(m.wechselstellen(), []);
  // A bad spin restored takes back the changes given with it.
  assert.equal(m.tippe(3), "");
  assert.notEqual(m.setze(Uint8Array.of(5, 40), [1, 2]), "");
  assert.deepEqual([m.coups(), m.wechselstellen()], [1, []]);
});

test("two permanences share nothing", () => {
  const andere = new modul.Permanenz();
  try {
    const datei = PERMANENZEN[0].datei;
    lies(datei, readFileSync(datei));
    const tabelle = m.tsv(",");
    andere.liesAnfang("b");
    assert.equal(andere.lies(Buffer.from("1 2 3")), "");
    // One's reading, taps and taking back touch the other not at all.
    for (const z of [36, 0, 5]) assert.equal(andere.tippe(z), "");
    assert.equal(m.tsv(","), tabelle);
    const letzter = m.spins(m.coups() - 1, 1)[0];
    assert.equal(m.zurueck(), letzter);
    assert.equal(andere.coups(), 3);
    lies(datei, readFileSync(datei));
    assert.equal(andere.liesEnde(), "");
    assert.deepEqual(Array.from(andere.spins(0, 10)), [1, 2, 3]);
    assert.equal(andere.zurueck(), 3);
    assert.equal(m.tsv(","), tabelle);
    assert.equal(andere.tsv(","), toolTabelle(schreibe("zwei.txt", "1 2\n"), ","));
  } finally {
    andere.delete();
  }
});

test("the saved text, written in pieces, reads back in the tool as the same table", () => {
  for (const [{ name, datei }, stueck] of [[PERMANENZEN[0], 333], [PERMANENZEN[5], 65536]]) {
    lies(datei, readFileSync(datei));
    for (const z of [0, 36, 17]) m.tippe(z);
    const teile = [];
    for (let von = 0; von < m.coups(); von += stueck) teile.push(m.text(von, stueck));
    const gespeichert = schreibe(`${name}-gespeichert.txt`, teile.join(""));
    assert.equal(toolTabelle(gespeichert, ","), m.tsv(","), name);
  }
});
