// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view: spins from the pad, a pasted text or an opened file
// -> the module -> the table, the picture and the message. The spins are
// kept in the browser after every change. The view starts when it is first
// shown; until then the page loads nothing of it but this code.
import { dezimaltrenner } from "../dezimaltrenner.js";
import { kern } from "../kern.js";
import { Auswertung } from "./auswertung.js";
import { lies, stueckeAusDatei, stueckeAusText } from "./lesen.js";
import { permanenzModul } from "./modul.js";
import { oeffneSpeicher, STUECK } from "./speicher.js";
import { baueTafel } from "./tafel.js";

const $ = (id) => document.getElementById(id);
// Pasted or typed spins are named so in messages, as a file by its name.
const EINGABE = "Eingabe";
const SPEICHERSTUECK = 1 << 16;

export function richtePermanenzEin() {
  const arbeit = new Set();  // what is still being done: reading, storing, drawing
  const merke = (p) => {
    const fertig = p.catch((e) => console.error(e)).finally(() => arbeit.delete(fertig));
    arbeit.add(fertig);
    return p;
  };
  let bereit = null;
  const aussen = {
    // Starts the view once (when it is first shown).
    starte: () => (bereit ??= merke(starte(merke))),
    get bereit() {
      return bereit ?? new Promise(() => {});
    },
    // Resolves once nothing is left to do.
    async ruhig() {
      while (arbeit.size > 0) await Promise.all([...arbeit]);
    },
  };
  return aussen;
}

async function starte(merke) {
  const [modul, speicher, { chancen }] = await Promise.all([permanenzModul(), oeffneSpeicher(), kern()]);
  const v = {
    modul, speicher, merke, quelle: EINGABE, lesend: false,
    auswertung: new Auswertung($("Auswertung")),
    bildUhr: 0, bildFertig: null,
    abSpin: null,  // the first spin changed since the spins were last kept
  };
  if (speicher) await stelleWiederHer(v);
  else melde("Dieser Browser behält die Coups nicht: nach dem Schließen der Seite sind sie fort.");
  baueTafel($("Tafel"), modul.rot().split(" ").map(Number), (zahl) => tippe(v, zahl));
  chancen.forEach((name, i) => $("Filter").add(new Option(name, String(i))));
  verbinde(v);
  zeige(v);
}

async function stelleWiederHer(v) {
  const { spins, quelle } = await v.speicher.lade();
  const meldung = v.modul.setze(spins);
  if (meldung) melde(meldung);
  else v.quelle = quelle || EINGABE;
}

function verbinde(v) {
  $("Zurueck").addEventListener("click", () => zurueck(v));
  $("Neu").addEventListener("click", () => $("NeuFrage").showModal());
  $("NeuNein").addEventListener("click", () => $("NeuFrage").close());
  $("NeuJa").addEventListener("click", () => {
    $("NeuFrage").close();
    v.modul.neu();
    v.quelle = EINGABE;
    melde("");
    geaendert(v, 0);
  });
  $("Auswerten").addEventListener("click", () =>
    liesEin(v, EINGABE, stueckeAusText($("Eingabe").value)));
  $("Datei").addEventListener("change", () => {
    const datei = $("Datei").files[0];
    if (!datei) return;
    liesEin(v, datei.name, stueckeAusDatei(datei)).finally(() => ($("Datei").value = ""));
  });
  $("Speichern").addEventListener("click", () => speichere(v));
  $("Filter").addEventListener("change", () => {
    v.auswertung.filtere(Number($("Filter").value));
    zeichneBald(v);
  });
  $("Verlauf").addEventListener("toggle", () => zeichneBald(v));
}

function melde(text) {
  $("PermanenzMeldung").textContent = text;
}

// The table, the count and the buttons for the spins entered; the table's
// rows in view are written at once, within the tap, the other rows and the
// picture in the next frames.
function zeige(v) {
  const coups = v.modul.coups();
  $("AnzahlCoups").textContent = String(coups);
  v.merke(v.auswertung.zeige(v.modul.tabelle(dezimaltrenner()), v.modul.werte()));
  $("Zurueck").disabled = coups === 0;
  $("Speichern").disabled = coups === 0;
  zeichneBald(v);
}

// After a change from spin ab on: shown at once, kept once the page has
// drawn it (taps in between are kept together).
function geaendert(v, ab) {
  zeige(v);
  if (!v.speicher) return;
  if (v.abSpin !== null) {
    v.abSpin = Math.min(v.abSpin, ab);
    return;
  }
  v.abSpin = ab;
  v.merke(new Promise((fertig) => setTimeout(fertig, 0)).then(() => {
    const von = Math.min(v.abSpin, v.modul.coups());
    v.abSpin = null;
    return v.speicher.schreibe(von, v.modul.coups(), v.quelle, (n) => v.modul.spins(n * STUECK, STUECK));
  }));
}

function tippe(v, zahl) {
  if (v.lesend) return;
  const meldung = v.modul.tippe(zahl);
  melde(meldung);
  if (!meldung) geaendert(v, v.modul.coups() - 1);
}

function zurueck(v) {
  if (v.lesend || v.modul.zurueck() < 0) return;
  melde("");
  geaendert(v, v.modul.coups());
}

// A text or file read as the new permanence; while it is read the pad and
// the buttons wait.
function liesEin(v, quelle, stuecke) {
  if (v.lesend) return Promise.resolve();
  v.lesend = true;
  const knoepfe = [...document.querySelectorAll("#Permanenz .tafelteil button, #Auswerten, #Speichern")];
  const vorher = knoepfe.map((k) => k.disabled);
  knoepfe.forEach((k) => (k.disabled = true));
  $("Permanenz").setAttribute("aria-busy", "true");
  melde("");
  return v.merke((async () => {
    let meldung = "";
    try {
      meldung = await lies(v.modul, quelle, stuecke);
    } finally {
      v.lesend = false;
      knoepfe.forEach((k, i) => (k.disabled = vorher[i]));
      $("Permanenz").removeAttribute("aria-busy");
    }
    // After a fault the spins entered, and so the table, are as they were.
    melde(meldung);
    if (meldung) return;
    v.quelle = quelle;
    geaendert(v, 0);
  })());
}

// The spins as a text file the table tool reads, written in pieces.
function speichere(v) {
  const teile = [];
  for (let von = 0; von < v.modul.coups(); von += SPEICHERSTUECK) teile.push(v.modul.text(von, SPEICHERSTUECK));
  const adresse = URL.createObjectURL(new Blob(teile, { type: "text/plain" }));
  const a = document.createElement("a");
  a.href = adresse;
  a.download = "permanenz.txt";
  a.click();
  setTimeout(() => URL.revokeObjectURL(adresse), 60000);
}

// The running Ecart of the chosen bets, drawn while the picture is open,
// once the taps pause.
function zeichneBald(v) {
  clearTimeout(v.bildUhr);
  const fertig = () => {
    v.bildFertig?.();
    v.bildFertig = null;
  };
  if (!$("Verlauf").open) {
    fertig();
    return;
  }
  if (!v.bildFertig) v.merke(new Promise((fertig) => (v.bildFertig = fertig)));
  v.bildUhr = setTimeout(() => {
    $("Bild").innerHTML = v.modul.bild(v.quelle, dezimaltrenner(), Number($("Filter").value));
    fertig();
  }, 150);
}
