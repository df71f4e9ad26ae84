// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view: one permanence of the list (liste.js) shown at a
// time; its spins and changes of croupier from the pad, here or in the
// window beside the game (nebenfenster.js) -> the module -> the table, the
// verdict, the pictures and the message. A pasted text or an opened file
// becomes a permanence of its own. The spins are kept in the browser after
// every change (speicher.js), and one tab at a time takes a permanence's
// taps (besitz.js). The view starts when it is first shown; until then the
// page loads nothing of it but this code. No request is dropped on the
// way: a text or file given before the module is there is read once it
// is, and where the browser keeps nothing the view says so and goes on in
// memory.
import { melde, stelleKnoepfe, zeichneBald, zeichneKessel, zeichneWurf } from "./anzeige.js";
import { Auswertung } from "./auswertung.js";
import { EINGABE, geaendert } from "./halten.js";
import { einlesestand, hinweis } from "./hinweise.js";
import { lies, stueckeAusDatei, stueckeAusText } from "./lesen.js";
import { baueListe, nameDerDatei, nameDerEingabe } from "./liste.js";
import { permanenzModul } from "./modul.js";
import { richteNebenfensterEin } from "./nebenfenster.js";
import {
  benenne, eineWenigstens, ersteDerListe, legeNeuAn, LISTE, listeGeaendert, loesche, wechsleZu, zeigePermanenz,
} from "./permanenzen.js";
import { Fluechtig, oeffneSpeicher } from "./speicher.js";
import { baueTafel } from "./tafel.js";

const $ = (id) => document.getElementById(id);
const TEXTSTUECK = 1 << 16;

export function richtePermanenzEin() {
  const arbeit = new Set();  // what is still being done: reading, storing, drawing
  const merke = (p) => {
    const fertig = p.catch((e) => console.error(e)).finally(() => arbeit.delete(fertig));
    arbeit.add(fertig);
    return p;
  };
  let bereit = null;
  let ansicht = null;   // the view once started
  let wartend = null;   // { quelle, name, stuecke }: asked for before the view was there
  const liesWennBereit = (quelle, name, stuecke, was) => {
    if (ansicht) return liesEin(ansicht, quelle, name, stuecke);
    wartend = { quelle, name, stuecke };
    einlesestand(`Die Auswertung wird noch geladen; ${was} wird ausgewertet, sobald sie bereit ist.`);
    return Promise.resolve();
  };
  $("Auswerten").addEventListener("click", () =>
    liesWennBereit(EINGABE, nameDerEingabe(), stueckeAusText($("Eingabe").value), "der Text"));
  $("Datei").addEventListener("change", () => {
    const datei = $("Datei").files[0];
    // Cleared at once, so that the same file chosen again is read again.
    $("Datei").value = "";
    if (datei) liesWennBereit(datei.name, nameDerDatei(datei.name), stueckeAusDatei(datei), `die Datei „${datei.name}“`);
  });
  $("NeuLaden").addEventListener("click", () => location.reload());

  const starteEinmal = async () => {
    try {
      ansicht = await starte(merke);
    } catch (e) {
      hinweis("nichtGeladen", true);
      $("NeuLaden").hidden = false;
      if (wartend) einlesestand("Nicht ausgewertet: die Auswertung ließ sich nicht laden.");
      wartend = null;
      console.error(e);
      return;
    }
    if (wartend) {
      const { quelle, name, stuecke } = wartend;
      wartend = null;
      await liesEin(ansicht, quelle, name, stuecke);
    }
  };
  return {
    // Starts the view once (when it is first shown).
    starte: () => (bereit ??= merke(starteEinmal())),
    get bereit() {
      return bereit ?? new Promise(() => {});
    },
    // Resolves once nothing is left to do.
    async ruhig() {
      while (arbeit.size > 0) await Promise.all([...arbeit]);
    },
  };
}

async function starte(merke) {
  // A store the browser refuses is said at once, not after the module.
  const speicherOffen = oeffneSpeicher().then((speicher) => {
    if (!speicher) hinweis("keinSpeicher", true);
    return speicher;
  });
  const [modul, speicher] = await Promise.all([permanenzModul(), speicherOffen]);
  const v = {
    modul, permanenz: new modul.Permanenz(), speicher, merke, quelle: EINGABE, lesend: null,
    verzeichnis: speicher ?? new Fluechtig(),
    auswertung: new Auswertung($("Auswertung"), modul.koepfe()),
    bildUhr: 0, bildFertig: null,
    urteilUhr: 0, urteilFertig: null, urteil: null,
    gesperrt: null, wechsel: null, ziel: null,
    vorrat: new Map(),  // id -> the module's object of a permanence shown before (permanenzen.js)
    // The permanence shown: its id, its spins in the store, who holds it.
    id: null, ablage: null, besitz: null, runde: 0,
    aktiv: false,
    token: null,        // the store's token while this tab holds the permanence
    imSpeicher: null,   // the token the store was taken over by
    abSpin: null,       // the first spin changed since the spins were last stored
    schreiben: null,    // the last write under way
    ungespeichert: null,  // the first spin a failed write did not store
    laden: null, nochmal: false,  // the holder's changes being read
    nachrichten: 0,     // news from the holder so far
  };
  baueTafel($("Tafel"), modul.rot(), (zahl) => tippe(v, zahl));
  // Held here: the pad and its buttons move to the window beside the game.
  v.wechselKnopf = $("Croupierwechsel");
  v.tasten = [...$("Tafel").querySelectorAll("button"), v.wechselKnopf];
  v.zurueckKnopf = $("Zurueck");
  v.neuKnopf = $("Neu");
  modul.chancen().forEach((name, i) => $("Filter").add(new Option(name, String(i))));
  v.liste = baueListe({
    wechsle: (id) => wechsleZu(v, id),
    neu: () => v.merke(legeNeuAn(v)),
    benenne: (name) => v.merke(benenne(v, name)),
    loesche: () => v.merke(loesche(v)),
  });
  v.neben = richteNebenfensterEin(() => ({
    name: v.liste.name(v.id), coups: v.permanenz.coups(), wechsel: v.permanenz.wechselstellen(), urteil: v.urteil,
  }));
  v.kanal = typeof BroadcastChannel === "function" ? new BroadcastChannel(LISTE) : null;
  v.kanal?.addEventListener("message", () => v.merke(listeGeaendert(v)));
  verbinde(v);
  const liste = await eineWenigstens(v);
  await zeigePermanenz(v, ersteDerListe(liste));
  return v;
}

function verbinde(v) {
  v.zurueckKnopf.addEventListener("click", () => zurueck(v));
  v.wechselKnopf.addEventListener("click", () => croupierwechsel(v));
  $("Speichern").addEventListener("click", () => speichere(v));
  $("Filter").addEventListener("change", () => {
    v.auswertung.filtere(Number($("Filter").value));
    zeichneBald(v);
  });
  $("Verlauf").addEventListener("toggle", () => zeichneBald(v));
  $("KesselBlock").addEventListener("toggle", () => zeichneKessel(v));
  $("WurfBlock").addEventListener("toggle", () => zeichneWurf(v));
  $("Weiterfuehren").addEventListener("click", () => v.merke(v.besitz.uebernimm()));
}

function tippe(v, zahl) {
  if (!v.aktiv || v.lesend || v.wechsel) return;
  const meldung = v.permanenz.tippe(zahl);
  melde(meldung);
  if (!meldung) geaendert(v, v.permanenz.coups() - 1);
}

// A change of croupier, as the word W of a permanence file: the next spin
// starts a new chain of throws. Right after another it is the same change.
function croupierwechsel(v) {
  if (!v.aktiv || v.lesend || v.wechsel) return;
  melde("");
  if (v.permanenz.croupierwechsel()) geaendert(v, v.permanenz.coups());
}

// The last spin or change of croupier taken back.
function zurueck(v) {
  if (!v.aktiv || v.lesend || v.wechsel || v.permanenz.zurueck() < 0) return;
  melde("");
  geaendert(v, v.permanenz.coups());
}

// A text or file read as a new permanence, named name; the one shown stays
// in the list as it is. While it is read the buttons wait.
function liesEin(v, quelle, name, stuecke) {
  if (v.lesend || v.wechsel) return Promise.resolve();
  $("Permanenz").setAttribute("aria-busy", "true");
  melde("");
  einlesestand("");
  v.lesend = v.merke((async () => {
    const permanenz = new v.modul.Permanenz();
    let meldung = "";
    try {
      meldung = await lies(permanenz, quelle, stuecke);
    } finally {
      v.lesend = null;
      $("Permanenz").removeAttribute("aria-busy");
      stelleKnoepfe(v);
    }
    // After a fault nothing is made, and the permanence shown stays.
    melde(meldung);
    if (meldung) {
      permanenz.delete();
      return;
    }
    await legeNeuAn(v, {
      name, spins: permanenz.spins(0, permanenz.coups()), wechsel: permanenz.wechselstellen(), quelle,
      modul: { permanenz, quelle },
    });
  })());
  stelleKnoepfe(v);
  return v.lesend;
}

// The spins as a text file the table tool reads, written in pieces, named
// after the permanence.
function speichere(v) {
  const teile = [];
  for (let von = 0; von < v.permanenz.coups(); von += TEXTSTUECK) teile.push(v.permanenz.text(von, TEXTSTUECK));
  const adresse = URL.createObjectURL(new Blob(teile, { type: "text/plain" }));
  const a = document.createElement("a");
  a.href = adresse;
  a.download = `${v.liste.name(v.id).replace(/[\\/:*?"<>|]/g, "_") || "permanenz"}.txt`;
  a.click();
  setTimeout(() => URL.revokeObjectURL(adresse), 60000);
}
