// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence shown, kept in step: held by this tab (taps are stored
// after every change and told to the tabs that show it) or followed as
// another tab changes it (besitz.js, speicher.js).
import { hinweis, ZUR_PERMANENZ } from "./hinweise.js";
import { FremderBesitz, SPINS_JE_STUECK } from "./speicher.js";
import { melde, stelleKnoepfe, zeige } from "./anzeige.js";

// Pasted or typed spins are named so in messages, as a file by its name.
export const EINGABE = "Eingabe";

// The spins and changes of croupier of a store or of another tab as the
// view's (wechsel: the number of spins before each change; none where the
// store of an older version kept none). Another tab's change is mostly a
// spin or a change more or less: what both have up to the first difference
// stays in the module.
export function stelleEin(v, { spins, wechsel = [], quelle }) {
  const alt = v.permanenz.spins(0, v.permanenz.coups());
  const altWechsel = v.permanenz.wechselstellen();
  const n = Math.min(alt.length, spins.length);
  let gleich = 0;
  while (gleich < n && alt[gleich] === spins[gleich]) gleich++;
  // The first change that only one of them has ends what both have there.
  let k = 0;
  while (k < altWechsel.length && k < wechsel.length && altWechsel[k] === wechsel[k]) k++;
  gleich = Math.min(gleich, altWechsel[k] ?? Infinity, wechsel[k] ?? Infinity);
  if (gleich < alt.length / 2) {
    v.permanenz.neu();
    gleich = 0;
  } else {
    while (v.permanenz.coups() > gleich) v.permanenz.zurueck();
    // A change after the spins kept that the new state has not.
    if (v.permanenz.wechselstellen().at(-1) === gleich && !wechsel.includes(gleich)) v.permanenz.zurueck();
  }
  const meldung = v.permanenz.setze(spins.subarray(gleich), wechsel);
  if (meldung) melde(meldung);
  else v.quelle = quelle || EINGABE;
}

export async function nimm(v, runde, token, uebergabe) {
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

export const beendet = (p) => p?.catch(() => {});

export async function gib(v) {
  fort(v, "genommen");
  await beendet(v.lesend);
  await beendet(v.schreiben);
  const s = stand(v);
  return s.spins ? s : null;
}

export function fort(v, grund) {
  v.aktiv = false;
  hinweis(grund, true);
  for (const art of ["anderswo", "genommen"]) if (art !== grund) hinweis(art, false);
  stelleKnoepfe(v);
  ladeGespeichert(v);
}

// What another tab needs beside the store: the spins and changes of
// croupier, where this tab could not store them.
export function stand(v) {
  if (v.ablage && v.ungespeichert === null) return {};
  return { spins: v.permanenz.spins(0, v.permanenz.coups()), wechsel: v.permanenz.wechselstellen(), quelle: v.quelle };
}

export function fremdGeaendert(v, nachricht) {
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
export function geaendert(v, ab) {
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
        wechsel: v.permanenz.wechselstellen(),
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
