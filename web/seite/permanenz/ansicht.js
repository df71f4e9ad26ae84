// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence view: spins from the pad, a pasted text or an opened file
// -> the module -> the table, the picture and the message. The spins are
// kept in the browser after every change, and one tab at a time takes them
// (besitz.js). The view starts when it is first shown; until then the page
// loads nothing of it but this code. No request is dropped on the way: a
// text or file given before the module is there is read once it is, and
// where the browser keeps nothing the view says so and goes on in memory.
import { dezimaltrenner } from "../dezimaltrenner.js";
import { kern } from "../kern.js";
import { Auswertung } from "./auswertung.js";
import { teilePermanenz } from "./besitz.js";
import { lies, stueckeAusDatei, stueckeAusText } from "./lesen.js";
import { permanenzModul } from "./modul.js";
import { FremderBesitz, oeffneSpeicher, SPINS_JE_STUECK } from "./speicher.js";
import { baueTafel } from "./tafel.js";

const $ = (id) => document.getElementById(id);
// Pasted or typed spins are named so in messages, as a file by its name.
const EINGABE = "Eingabe";
const TEXTSTUECK = 1 << 16;

const HINWEISE = {
  anderswo: "Diese Permanenz ist in einem anderen Tab oder Fenster geöffnet und nimmt nur dort Coups an. " +
    "Hier wird sie nur angezeigt.",
  genommen: "Diese Permanenz wird jetzt in einem anderen Tab oder Fenster weitergeführt und nimmt nur dort Coups an. " +
    "Hier wird sie nur angezeigt.",
  verworfen: "Die zuletzt hier eingegebenen Coups waren noch nicht gespeichert, als die Permanenz anderswo " +
    "übernommen wurde: sie fehlen ihr.",
  keinSpeicher: "Dieser Browser speichert die Coups nicht (etwa in einem privaten Fenster). Sie bleiben nur, " +
    "solange diese Seite offen ist; „Speichern“ sichert sie als Datei.",
  speicherFehlt: "Die Coups lassen sich im Browser gerade nicht speichern (der Speicher ist voll oder gesperrt). " +
    "Sie bleiben, solange diese Seite offen ist; „Speichern“ sichert sie als Datei.",
  nichtGeladen: "Die Auswertung ließ sich nicht laden: vielleicht fehlt die Verbindung, oder eine neue Fassung " +
    "der Seite ist erschienen. Bitte die Seite neu laden.",
};

// The view's notices that stay until their cause is gone, each in a
// paragraph of its own in a live region that is always there, so that a
// screen reader reads a notice out when it appears; the buttons that go with
// them below.
function hinweis(art, an) {
  const vorhanden = document.querySelector(`#Hinweise [data-art="${art}"]`);
  if (!an) {
    vorhanden?.remove();
  } else if (!vorhanden) {
    const p = document.createElement("p");
    p.dataset.art = art;
    p.id = `Hinweis-${art}`;
    p.textContent = HINWEISE[art];
    $("Hinweise").append(p);
  }
}

// What is asked of the view before its module is there: read once it is.
function einlesestand(text) {
  $("Einlesestand").textContent = text;
}

export function richtePermanenzEin() {
  const arbeit = new Set();  // what is still being done: reading, storing, drawing
  const merke = (p) => {
    const fertig = p.catch((e) => console.error(e)).finally(() => arbeit.delete(fertig));
    arbeit.add(fertig);
    return p;
  };
  let bereit = null;
  let ansicht = null;   // the view once started
  let wartend = null;   // { quelle, stuecke }: asked for before the view was there
  const liesWennBereit = (quelle, stuecke, name) => {
    if (ansicht) return liesEin(ansicht, quelle, stuecke);
    wartend = { quelle, stuecke };
    einlesestand(`Die Auswertung wird noch geladen; ${name} wird ausgewertet, sobald sie bereit ist.`);
    return Promise.resolve();
  };
  $("Auswerten").addEventListener("click", () =>
    liesWennBereit(EINGABE, stueckeAusText($("Eingabe").value), "der Text"));
  $("Datei").addEventListener("change", () => {
    const datei = $("Datei").files[0];
    // Cleared at once, so that the same file chosen again is read again.
    $("Datei").value = "";
    if (datei) liesWennBereit(datei.name, stueckeAusDatei(datei), `die Datei „${datei.name}“`);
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
      const { quelle, stuecke } = wartend;
      wartend = null;
      if (ansicht.aktiv) {
        await liesEin(ansicht, quelle, stuecke);
      } else {
        einlesestand("Nicht ausgewertet: die Permanenz ist in einem anderen Tab oder Fenster geöffnet.");
      }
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
    permanenz: new modul.Permanenz(), speicher, merke, quelle: EINGABE, lesend: null,
    auswertung: new Auswertung($("Auswertung"), modul.koepfe()),
    bildUhr: 0, bildFertig: null,
    urteilUhr: 0, urteilFertig: null,
    aktiv: false, gesperrt: null,
    token: null,        // the store's token while this tab holds the permanence
    imSpeicher: null,   // the token the store was taken over by
    abSpin: null,       // the first spin changed since the spins were last stored
    schreiben: null,    // the last write under way
    ungespeichert: null,  // the first spin a failed write did not store
    laden: null, nochmal: false,  // the holder's changes being read
    nachrichten: 0,     // news from the holder so far
  };
  baueTafel($("Tafel"), modul.rot(), (zahl) => tippe(v, zahl));
  chancen.forEach((name, i) => $("Filter").add(new Option(name, String(i))));
  verbinde(v);
  v.besitz = teilePermanenz({
    nimm: (token, uebergabe) => v.merke(nimm(v, token, uebergabe)),
    gib: () => gib(v),
    fort: (grund) => fort(v, grund),
    geaendert: (nachricht) => fremdGeaendert(v, nachricht),
    stand: () => stand(v),
  });
  await v.besitz.starte();
  return v;
}

function verbinde(v) {
  $("Zurueck").addEventListener("click", () => zurueck(v));
  $("Neu").addEventListener("click", () => $("NeuFrage").showModal());
  $("NeuNein").addEventListener("click", () => $("NeuFrage").close());
  $("NeuJa").addEventListener("click", () => {
    $("NeuFrage").close();
    if (!v.aktiv || v.lesend) return;
    v.permanenz.neu();
    v.quelle = EINGABE;
    melde("");
    geaendert(v, 0);
  });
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
// One tab holds the permanence (besitz.js).

async function nimm(v, token, uebergabe) {
  v.token = token;
  let gespeichert = null;
  if (v.speicher) {
    try {
      gespeichert = await v.speicher.uebernimm(token);
      v.imSpeicher = token;
    } catch (e) {
      // Taken over in the store with the next write; until then this tab
      // keeps what it shows.
      v.ungespeichert = 0;
      speicherFehlt(v, e);
    }
  }
  const uebernommen = uebergabe ?? gespeichert;
  if (uebernommen) stelleEin(v, uebernommen);
  v.aktiv = true;
  for (const art of ["anderswo", "genommen", "verworfen"]) hinweis(art, false);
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
  if (v.speicher && v.ungespeichert === null) return {};
  return { spins: v.permanenz.spins(0, v.permanenz.coups()), quelle: v.quelle };
}

function fremdGeaendert(v, nachricht) {
  if (v.aktiv) return;
  // A read of the store under way may be older than this news.
  v.nachrichten++;
  if (nachricht.spins) {
    if (v.lesend) return;
    stelleEin(v, nachricht);
    zeige(v);
  } else {
    ladeGespeichert(v);
  }
}

// The permanence as stored, while another tab holds it; read again as
// often as it changes meanwhile, but one read at a time.
function ladeGespeichert(v) {
  if (!v.speicher) return;
  v.nochmal = true;
  v.laden ??= v.merke((async () => {
    try {
      while (v.nochmal) {
        v.nochmal = false;
        // A reading this tab began finishes first (and its write is refused).
        await beendet(v.lesend);
        await beendet(v.schreiben);
        const nachrichten = v.nachrichten;
        const gespeichert = await v.speicher.lade();
        if (v.aktiv) return;
        if (v.nachrichten !== nachrichten) continue;
        stelleEin(v, gespeichert);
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
  if (v.speicher) {
    von = Math.min(von, v.ungespeichert ?? von);
    try {
      if (v.imSpeicher !== v.token && v.aktiv) {
        await v.speicher.uebernimm(v.token);
        v.imSpeicher = v.token;
      }
      await v.speicher.schreibe(v.token, von, () => ({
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
  v.urteilUhr = setTimeout(() => {
    zeigeUrteil(v.permanenz.urteil(dezimaltrenner()));
    zeichneKessel(v);
    v.urteilFertig();
    v.urteilFertig = null;
  }, 150);
}

// The wheel's picture while it is open.
function zeichneKessel(v) {
  $("Kessel").innerHTML = $("KesselBlock").open ? v.permanenz.kessel(dezimaltrenner()) : "";
}

function zeigeUrteil({ satz, auffaellige }) {
  const urteil = $("Urteil");
  const neu = satz || "Noch keine Coups.";
  if (urteil.textContent !== neu) urteil.textContent = neu;
  const eintraege = auffaellige.map((a) => {
    const li = document.createElement("li");
    // Only what stands out however often one looks is marked, and says so.
    if (a.auffaellig) li.classList.add("auffaellig");
    const kopf = document.createElement("b");
    kopf.textContent = a.name + (a.auffaellig ? " – auffällig" : "");
    const werte = [`${a.treffer} Treffer, erwartet ${a.erwartet}`, `Ecart ${a.ecart}`, `p-Wert ${a.pWert} %`];
    if (a.pWertJederzeitHolm) werte.push(`p-Wert (jederzeit, Holm) ${a.pWertJederzeitHolm} %`);
    werte.push(`p-Wert (Kessel) ${a.pWertKessel} %`);
    const zeile = document.createElement("span");
    zeile.textContent = werte.join(" · ");
    li.title = a.zahlen;
    li.append(kopf, " ", zeile);
    return li;
  });
  $("Auffaellig").replaceChildren(...eintraege);
}

const setzeGesperrt = (knopf, gesperrt) => {
  if (knopf.disabled !== gesperrt) knopf.disabled = gesperrt;
};

// What may be pressed: taps and readings in the tab that holds the
// permanence, while it is not reading; Speichern wherever there are spins.
function stelleKnoepfe(v) {
  const gesperrt = !v.aktiv || v.lesend !== null;
  if (v.gesperrt !== gesperrt) {
    v.gesperrt = gesperrt;
    for (const k of document.querySelectorAll("#Tafel button, #Neu, #Auswerten, #Datei")) k.disabled = gesperrt;
    $("Weiterfuehren").hidden = v.aktiv;
  }
  const coups = v.permanenz.coups();
  setzeGesperrt($("Zurueck"), gesperrt || coups === 0);
  setzeGesperrt($("Speichern"), v.lesend !== null || coups === 0);
}

function tippe(v, zahl) {
  if (!v.aktiv || v.lesend) return;
  const meldung = v.permanenz.tippe(zahl);
  melde(meldung);
  if (!meldung) geaendert(v, v.permanenz.coups() - 1);
}

function zurueck(v) {
  if (!v.aktiv || v.lesend || v.permanenz.zurueck() < 0) return;
  melde("");
  geaendert(v, v.permanenz.coups());
}

// A text or file read as the new permanence; while it is read the pad and
// the buttons wait.
function liesEin(v, quelle, stuecke) {
  if (!v.aktiv || v.lesend) return Promise.resolve();
  $("Permanenz").setAttribute("aria-busy", "true");
  melde("");
  einlesestand("");
  v.lesend = v.merke((async () => {
    let meldung = "";
    try {
      meldung = await lies(v.permanenz, quelle, stuecke);
    } finally {
      v.lesend = null;
      $("Permanenz").removeAttribute("aria-busy");
      stelleKnoepfe(v);
    }
    // After a fault the spins entered, and so the table, are as they were.
    melde(meldung);
    if (meldung) return;
    v.quelle = quelle;
    geaendert(v, 0);
  })());
  stelleKnoepfe(v);
  return v.lesend;
}

// The spins as a text file the table tool reads, written in pieces.
function speichere(v) {
  const teile = [];
  for (let von = 0; von < v.permanenz.coups(); von += TEXTSTUECK) teile.push(v.permanenz.text(von, TEXTSTUECK));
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
    $("Bild").innerHTML = v.permanenz.bild(v.quelle, dezimaltrenner(), Number($("Filter").value));
    fertig();
  }, 150);
}
