// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's WebAssembly core, alone under Node, against the desktop core:
// the same texts for every chance over many counts, under both separators,
// and the same conversion of the count text. Run with
// node --no-experimental-fetch (the module's loader needs Node's file
// reading, not fetch).
import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { join } from "node:path";

import { SITE, desktopTexte, siteOderUeberspringen, zufall } from "./umgebung.mjs";

siteOderUeberspringen();

const require = createRequire(import.meta.url);
const modul = await require(join(SITE, "kessomat.js"))();
const berechne = (chance, text, trenner) =>
  modul.ccall("kessomat_berechne", "string", ["number", "string", "string"], [chance, text, trenner]);

// The answer has a line for every panel the module names, then the message.
let panels = 0;
while (modul.ccall("kessomat_panel", "string", ["number"], [panels]) !== "") panels++;

// The module's answer in the reference program's form: the texts written,
// then the message if there is one.
function alsZeile(antwort) {
  const zeilen = antwort.split("\n");
  const meldung = zeilen.slice(panels).join("\n");
  const texte = zeilen.slice(0, panels).filter((t) => t !== "");
  return meldung === "" ? texte : [...texte, meldung];
}

function vergleiche(trenner, faelle) {
  const erwartet = desktopTexte(trenner, faelle);
  let verglichen = 0;
  faelle.forEach(([chance, n], i) => {
    const ist = alsZeile(berechne(chance, String(n), trenner));
    assert.deepEqual(ist, erwartet[i], `chance ${chance}, ${n} coups, separator "${trenner}"`);
    verglichen++;
  });
  return verglichen;
}

test("every chance, counts 0 to 3000 and random ones up to eight digits, give the desktop's texts", () => {
  const r = zufall();
  const faelle = [];
  for (let chance = 0; chance < 10; chance++) {
    for (let n = 0; n <= 3000; n++) faelle.push([chance, n]);
    for (let i = 0; i < 3000; i++) faelle.push([chance, Math.floor(r() * 100000000)]);
  }
  for (const trenner of [",", "."]) assert.equal(vergleiche(trenner, faelle), faelle.length);
});

test("counts beyond eight digits, the crafted tiny differences and negative counts agree", () => {
  const r = zufall();
  const faelle = [[6, 324], [4, 102], [6, 36], [0, 2147483647], [6, 2147483647], [0, -2147483648],
                  [6, -5], [3, -1]];
  for (let chance = 0; chance < 10; chance++) {
    for (let i = 0; i < 500; i++) faelle.push([chance, Math.floor(r() * 4294967296) - 2147483648]);
  }
  assert.equal(vergleiche(",", faelle), faelle.length);
});

test("the texts of the hand-checked examples come out of the module", () => {
  // The examples of the calculator, written out by hand.
  const faelle = [
    [1, "37", ",", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]],
    [6, "324", ",", ["8,76", "5,84", "11,68", "2,92", "0.00", "17,51", "8,76"]],
    [4, "102", ",", ["8,27", "5,51", "11,03", "2,76", "0,00", "16,54", "8,27"]],
    [6, "36", ".", ["0.97", "0.00", "1.95", "0.97", "0.00", "3.89", "2.92"]],
    [6, "-5", ",", ["-0,14", "Invalid floating point operation."]],
    // A separator of more than one character gives the full stop.
    [0, "100", "٫٫", ["48.65", "43.65", "53.65", "5.00", "33.65", "63.64", "14.99"]],
  ];
  for (const [chance, text, trenner, erwartet] of faelle)
    assert.deepEqual(alsZeile(berechne(chance, text, trenner)), erwartet, `${chance} ${text}`);
});

test("the count text is converted as on the desktop, and an empty one changes nothing", () => {
  const faelle = [
    ["1.000", ["''1.000'' is not a valid integer value."]],
    [" 37", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]],
    ["$25", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]],
    ["0x25", ["12,00", "9,15", "14,85", "2,85", "3,46", "20,54", "8,54"]],
    ["37 ", ["''37 '' is not a valid integer value."]],
    ["2147483648", ["''2147483648'' is not a valid integer value."]],
    ["-", ["''-'' is not a valid integer value."]],
    ["\u00e4\u00df", ["''\u00e4\u00df'' is not a valid integer value."]],
    ["", []],
  ];
  for (const [text, erwartet] of faelle)
    assert.deepEqual(alsZeile(berechne(1, text, ",")), erwartet, JSON.stringify(text));
});

test("help requests fail with the desktop's message", () => {
  assert.equal(modul.ccall("kessomat_hilfe", "string", [], []), "No context-sensitive help installed.");
});

test("the page's chance list is the core's table, in its order", () => {
  const html = readFileSync(join(SITE, "index.html"), "utf8");
  const liste = [...html.matchAll(/<input type="radio" name="Chance" value="(\d+)"[^>]*><span>([^<]*)<\/span>/g)];
  const anzahl = modul.ccall("kessomat_anzahl_chancen", "number", [], []);
  assert.equal(anzahl, 10);
  assert.equal(liste.length, anzahl);
  liste.forEach(([, wert, name], i) => {
    assert.equal(Number(wert), i);
    assert.equal(name, modul.ccall("kessomat_chance", "string", ["number"], [i]));
  });
});
