// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view: one permanence of the list (liste.js) shown at a
// time; its spins from the pad, here or in the window beside the game
// (nebenfenster.js) -> the module -> the table, the verdict, the picture
// and the message. A pasted text or an opened file becomes a permanence of
// its own. The spins are kept in the browser after every change
// (speicher.js), and one tab at a time takes a permanence's taps
// (besitz.js). The view starts when it is first shown; until then the
// page loads nothing of it but this code. No request is dropped on the
// way: a text or file given before the module is there is read once it
// is, and where the browser keeps nothing the view says so and goes on in
// memory.
import { dezimaltrenner } from "../dezimaltrenner.js";
import { kern } from "../kern.js";
import { Auswertung } from "./auswertung.js";
import { teilePermanenz } from "./besitz.js";
import { einlesestand, hinweis, ZUR_PERMANENZ } from "./hinweise.js";
import { lies, stueckeAusDatei, stueckeAusText } from "./lesen.js";
import { baueListe, eindeutig, nameDerDatei, nameDerEingabe, neuerName } from "./liste.js";
import { permanenzModul } from "./modul.js";
import { richteNebenfensterEin } from "./nebenfenster.js";
import { ERSTE_PERMANENZ, FremderBesitz, Fluechtig, neueId, oeffneSpeicher, SPINS_JE_STUECK } from "./speicher.js";
import { baueTafel } from "./tafel.js";
import { zeigeUrteil } from "./urteil.js";

const $ = (id) => document.getElementById(id);
// Pasted or typed spins are named so in messages, as a file by its name.
const EINGABE = "Eingabe";
const TEXTSTUECK = 1 << 16;
// What changes in the list, told to the other tabs.
const LISTE = "kessomat-permanenzen";
// The permanence shown last: in this tab (for a reload), and in this
// browser (for a new tab).
const ZULETZT = "kessomat-permanenz-zuletzt";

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
  const [modul, speicher, { chancen }] = await Promise.all([permanenzModul(), speicherOffen, kern()]);
  const v = {
    modul, permanenz: new modul.Permanenz(), speicher, merke, quelle: EINGABE, lesend: null,
    verzeichnis: speicher ?? new Fluechtig(),
    auswertung: new Auswertung($("Auswertung"), modul.koepfe()),
    bildUhr: 0, bildFertig: null,
    urteilUhr: 0, urteilFertig: null, urteil: null,
    gesperrt: null, wechsel: null,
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
  v.tasten = [...$("Tafel").querySelectorAll("button")];
  v.zurueckKnopf = $("Zurueck");
  v.neuKnopf = $("Neu");
  chancen.forEach((name, i) => $("Filter").add(new Option(name, String(i))));
  v.liste = baueListe({
    wechsle: (id) => wechsleZu(v, id),
    neu: () => v.merke(legeNeuAn(v)),
    benenne: (name) => v.merke(benenne(v, name)),
    loesche: () => v.merke(loesche(v)),
  });
  v.neben = richteNebenfensterEin(() => ({ name: v.liste.name(v.id), coups: v.permanenz.coups(), urteil: v.urteil }));
  v.kanal = typeof BroadcastChannel === "function" ? new BroadcastChannel(LISTE) : null;
  v.kanal?.addEventListener("message", () => v.merke(listeGeaendert(v)));
  verbinde(v);
  const liste = await eineWenigstens(v);
  const zuletzt = [erinnere("sessionStorage"), erinnere("localStorage")].find((id) => liste.some((e) => e.id === id));
  await zeigePermanenz(v, zuletzt ?? liste[0].id);
  return v;
}

// The storages may be refused (a private mode, a policy); then the first
// permanence of the list is shown.
const erinnere = (speicher) => {
  try {
    return window[speicher].getItem(ZULETZT);
  } catch {
    return null;
  }
};
const merkeZuletzt = (id) => {
  for (const speicher of ["sessionStorage", "localStorage"]) {
    try {
      window[speicher].setItem(ZULETZT, id);
    } catch {
      // as above
    }
  }
};

function verbinde(v) {
  v.zurueckKnopf.addEventListener("click", () => zurueck(v));
  $("Speichern").addEventListener("click", () => speichere(v));
  $("Filter").addEventListener("change", () => {
    v.auswertung.filtere(Number($("Filter").value));
    zeichneBald(v);
  });
  $("Verlauf").addEventListener("toggle", () => zeichneBald(v));
  $("KesselBlock").addEventListener("toggle", () => zeichneKessel(v));
  $("Weiterfuehren").addEventListener("click", () => v.merke(v.besitz.uebernimm()));
}

function melde(text) {
  $("PermanenzMeldung").textContent = text;
}

// ---------------------------------------------------------------------------
// The list of permanences.

// The list, with one permanence at the least (an empty one where the last
// was deleted).
async function eineWenigstens(v) {
  let liste = await v.verzeichnis.liste();
  if (liste.length === 0) {
    await v.verzeichnis.legeAn({ id: neueId(), name: ERSTE_PERMANENZ });
    liste = await v.verzeichnis.liste();
  }
  return liste;
}

async function zeigeListe(v) {
  const liste = await eineWenigstens(v);
  v.liste.zeige(liste, v.id);
  return liste;
}

function sageListeAn(v) {
  v.kanal?.postMessage({ art: "liste" });
}

// Another tab changed the list: the names anew, and another permanence
// where the one shown was deleted.
async function listeGeaendert(v) {
  if (!v.speicher) return;
  const liste = await zeigeListe(v);
  if (!liste.some((e) => e.id === v.id) && !v.wechsel) await zeigePermanenz(v, liste[0].id);
  else v.neben.zeige(v.liste.name(v.id), v.permanenz.coups());
}

function wechsleZu(v, id) {
  if (id === v.id) return;
  v.merke(zeigePermanenz(v, id));
}

async function legeNeuAn(v, permanenz = {}) {
  const id = neueId();
  const name = permanenz.name ?? neuerName(v.liste.namen);
  await v.verzeichnis.legeAn({ ...permanenz, id, name: eindeutig(name, v.liste.namen) });
  sageListeAn(v);
  await zeigePermanenz(v, id, permanenz.modul);
}

async function benenne(v, name) {
  await v.verzeichnis.benenne(v.id, eindeutig(name, v.liste.namen.filter((n) => n !== v.liste.name(v.id))));
  sageListeAn(v);
  await zeigeListe(v);
  v.neben.zeige(v.liste.name(v.id), v.permanenz.coups());
}

// Only the tab that holds a permanence deletes it; the others showing it
// go on to another, as this one does.
async function loesche(v) {
  if (!v.aktiv || v.lesend || v.wechsel) return;
  const weg = v.id;
  await beendet(v.schreiben);
  const vorher = await v.verzeichnis.liste();
  const platz = vorher.findIndex((e) => e.id === weg);
  await v.verzeichnis.loesche(weg);
  const liste = await eineWenigstens(v);
  sageListeAn(v);
  await zeigePermanenz(v, liste[Math.min(Math.max(platz, 0), liste.length - 1)].id);
}

// Shows the permanence of this id: lets the one shown go (its last spins
// stored first), shows the spins stored, and holds it where no other tab
// does. A permanence just read comes with its module's object.
function zeigePermanenz(v, id, modul = null) {
  const vorher = v.wechsel ?? Promise.resolve();
  const wechsel = vorher.then(() => wechsle(v, id, modul)).finally(() => {
    if (v.wechsel !== wechsel) return;
    v.wechsel = null;
    stelleKnoepfe(v);
  });
  v.wechsel = wechsel;
  stelleKnoepfe(v);
  return wechsel;
}

async function wechsle(v, id, modul) {
  const runde = ++v.runde;
  if (v.besitz) {
    v.aktiv = false;
    stelleKnoepfe(v);
    await beendet(v.schreiben);
    if (!v.speicher) v.verzeichnis.behalte(v.id, v.permanenz.spins(0, v.permanenz.coups()), v.quelle);
    v.besitz.beende();
  }
  Object.assign(v, {
    id, ablage: v.speicher?.permanenz(id) ?? null, besitz: null, token: null, imSpeicher: null, abSpin: null,
    ungespeichert: null, nachrichten: 0, nochmal: false,
  });
  for (const art of ZUR_PERMANENZ) hinweis(art, false);
  melde("");
  merkeZuletzt(id);
  if (modul) {
    v.permanenz.delete();
    v.permanenz = modul.permanenz;
    v.quelle = modul.quelle;
  } else {
    stelleEin(v, (await v.ablage?.lade()) ?? v.verzeichnis.hole?.(id) ?? { spins: new Uint8Array(0), quelle: "" });
  }
  if (runde !== v.runde) return;
  await zeigeListe(v);
  zeige(v);
  urteileJetzt(v);
  v.besitz = teilePermanenz(id, {
    nimm: (token, uebergabe) => runde === v.runde && v.merke(nimm(v, runde, token, uebergabe)),
    gib: () => gib(v),
    fort: (grund) => runde === v.runde && fort(v, grund),
    geaendert: (nachricht) => runde === v.runde && fremdGeaendert(v, nachricht),
    stand: () => stand(v),
  });
  await v.besitz.starte();
}

// The spins of a store or of another tab as the view's. Another tab's change
// is mostly a spin more or less: the spins both have stay in the module.
function stelleEin(v, { spins, quelle }) {
  const alt = v.permanenz.spins(0, v.permanenz.coups());
  const n = Math.min(alt.length, spins.length);
  let gleich = 0;
  while (gleich < n && alt[gleich] === spins[gleich]) gleich++;
  if (gleich < alt.length / 2) {
    v.permanenz.neu();
    gleich = 0;
  } else {
    for (let i = gleich; i < alt.length; i++) v.permanenz.zurueck();
  }
  const meldung = v.permanenz.setze(spins.subarray(gleich));
  if (meldung) melde(meldung);
  else v.quelle = quelle || EINGABE;
}

// ---------------------------------------------------------------------------
// One tab holds a permanence (besitz.js).

async function nimm(v, runde, token, uebergabe) {
  v.token = token;
  let gespeichert = null;
  if (v.ablage) {
    try {
      gespeichert = await v.ablage.uebernimm(token);
      v.imSpeicher = token;
    } catch (e) {
      // Taken over in the store with the next write; until then this tab
      // keeps what it shows.
      v.ungespeichert = 0;
      speicherFehlt(v, e);
    }
  }
  if (runde !== v.runde) return;
  const uebernommen = uebergabe ?? gespeichert;
  if (uebernommen) stelleEin(v, uebernommen);
  v.aktiv = true;
  for (const art of ZUR_PERMANENZ) hinweis(art, false);
  zeige(v);
  // What the last holder could not store, this tab stores.
  if (uebergabe) geaendert(v, 0);
}

const beendet = (p) => p?.catch(() => {});

async function gib(v) {
  fort(v, "genommen");
  await beendet(v.lesend);
  await beendet(v.schreiben);
  const s = stand(v);
  return s.spins ? s : null;
}

function fort(v, grund) {
  v.aktiv = false;
  hinweis(grund, true);
  for (const art of ["anderswo", "genommen"]) if (art !== grund) hinweis(art, false);
  stelleKnoepfe(v);
  ladeGespeichert(v);
}

// What another tab needs beside the store: the spins, where this tab could
// not store them.
function stand(v) {
  if (v.ablage && v.ungespeichert === null) return {};
  return { spins: v.permanenz.spins(0, v.permanenz.coups()), quelle: v.quelle };
}

function fremdGeaendert(v, nachricht) {
  if (v.aktiv) return;
  // A read of the store under way may be older than this news.
  v.nachrichten++;
  if (nachricht.spins) {
    stelleEin(v, nachricht);
    zeige(v);
  } else {
    ladeGespeichert(v);
  }
}

// The permanence as stored, while another tab holds it; read again as
// often as it changes meanwhile, but one read at a time.
function ladeGespeichert(v) {
  if (!v.ablage) return;
  v.nochmal = true;
  const runde = v.runde;
  v.laden ??= v.merke((async () => {
    try {
      while (v.nochmal && runde === v.runde) {
        v.nochmal = false;
        await beendet(v.schreiben);
        const nachrichten = v.nachrichten;
        const gespeichert = await v.ablage.lade();
        if (v.aktiv || runde !== v.runde) return;
        if (v.nachrichten !== nachrichten) continue;
        if (gespeichert) stelleEin(v, gespeichert);
        zeige(v);
      }
    } finally {
      v.laden = null;
    }
  })());
}

// ---------------------------------------------------------------------------
// Storing.

// After a change from spin ab on: shown at once, stored once the page has
// drawn it (taps in between are stored together), then told to the tabs
// that show the permanence.
function geaendert(v, ab) {
  zeige(v);
  if (v.abSpin !== null) {
    v.abSpin = Math.min(v.abSpin, ab);
    return;
  }
  v.abSpin = ab;
  v.schreiben = v.merke(new Promise((fertig) => setTimeout(fertig, 0)).then(() => speichereImBrowser(v)));
}

async function speichereImBrowser(v) {
  let von = v.abSpin;
  v.abSpin = null;
  if (v.ablage) {
    von = Math.min(von, v.ungespeichert ?? von);
    try {
      if (v.imSpeicher !== v.token && v.aktiv) {
        await v.ablage.uebernimm(v.token);
        v.imSpeicher = v.token;
      }
      await v.ablage.schreibe(v.token, von, () => ({
        coups: v.permanenz.coups(),
        quelle: v.quelle,
        stueck: (n) => v.permanenz.spins(n * SPINS_JE_STUECK, SPINS_JE_STUECK),
      }));
      v.ungespeichert = null;
      hinweis("speicherFehlt", false);
    } catch (e) {
      if (e instanceof FremderBesitz) {
        // Taken over elsewhere before this write: the store has the other
        // tab's spins, and this tab shows them, saying what is missing.
        v.besitz.verdraengt();
        if (v.aktiv) fort(v, "genommen");
        hinweis("verworfen", true);
        ladeGespeichert(v);
        return;
      }
      v.ungespeichert = Math.min(von, v.ungespeichert ?? von);
      speicherFehlt(v, e);
    }
  }
  v.besitz.geaendert(stand(v));
}

function speicherFehlt(v, e) {
  console.warn("IndexedDB:", e);
  hinweis("speicherFehlt", true);
}

// ---------------------------------------------------------------------------
// The controls.

// The table, the count and the buttons for the spins entered; the table's
// rows in view are written at once, within the tap, the other rows and the
// picture in the next frames.
function zeige(v) {
  const coups = v.permanenz.coups();
  $("AnzahlCoups").textContent = String(coups);
  v.neben.zeige(v.liste.name(v.id), coups);
  v.merke(v.auswertung.zeige(v.permanenz.zeilen(dezimaltrenner())));
  stelleKnoepfe(v);
  zeichneBald(v);
  urteileBald(v);
}

// The wheel's verdict and what stands out most, and the wheel's picture
// while it is open, once the taps pause: weighing 789 tests and what the
// spins can find takes a few milliseconds that the taps' frames need. All
// of it comes from the module, in the separator of the table.
function urteileBald(v) {
  clearTimeout(v.urteilUhr);
  if (!v.urteilFertig) v.merke(new Promise((fertig) => (v.urteilFertig = fertig)));
  v.urteilUhr = setTimeout(() => urteileJetzt(v), 150);
}

// At once: for a permanence just switched to, whose verdict is awaited.
function urteileJetzt(v) {
  clearTimeout(v.urteilUhr);
  v.urteil = v.permanenz.urteil(dezimaltrenner());
  zeigeUrteil(document, v.urteil);
  v.neben.urteile(v.urteil);
  zeichneKessel(v);
  v.urteilFertig?.();
  v.urteilFertig = null;
}

// The wheel's picture while it is open.
function zeichneKessel(v) {
  $("Kessel").innerHTML = $("KesselBlock").open ? v.permanenz.kessel(dezimaltrenner()) : "";
}

const setzeGesperrt = (knopf, gesperrt) => {
  if (knopf.disabled !== gesperrt) knopf.disabled = gesperrt;
};

// What may be pressed: taps in the tab that holds the permanence, while it
// is not reading or switching; another permanence, a reading or a new one
// while nothing is read or switched; Speichern wherever there are spins.
function stelleKnoepfe(v) {
  const beschaeftigt = v.lesend !== null || v.wechsel !== null;
  const gesperrt = !v.aktiv || beschaeftigt;
  if (v.gesperrt !== gesperrt) {
    v.gesperrt = gesperrt;
    for (const k of v.tasten) k.disabled = gesperrt;
  }
  $("Weiterfuehren").hidden = v.aktiv || v.wechsel !== null;
  for (const k of [$("Auswerten"), $("Datei"), $("Permanenzen"), $("Umbenennen"), v.neuKnopf]) setzeGesperrt(k, beschaeftigt);
  setzeGesperrt($("Loeschen"), gesperrt);
  const coups = v.permanenz.coups();
  setzeGesperrt(v.zurueckKnopf, gesperrt || coups === 0);
  setzeGesperrt($("Speichern"), beschaeftigt || coups === 0);
}

function tippe(v, zahl) {
  if (!v.aktiv || v.lesend || v.wechsel) return;
  const meldung = v.permanenz.tippe(zahl);
  melde(meldung);
  if (!meldung) geaendert(v, v.permanenz.coups() - 1);
}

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
    await legeNeuAn(v, { name, spins: permanenz.spins(0, permanenz.coups()), quelle, modul: { permanenz, quelle } });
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
    $("Bild").innerHTML = v.permanenz.bild(v.quelle, dezimaltrenner(), Number($("Filter").value));
    fertig();
  }, 150);
}
