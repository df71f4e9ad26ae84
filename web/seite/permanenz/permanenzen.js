// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// Which permanence the view shows: the list kept in step with the store and
// the other tabs, a new one, a name changed, one deleted, and the switch
// from one to another, which lets the one shown go and holds the next
// where no other tab does.
import { teilePermanenz } from "./besitz.js";
import { hinweis, ZUR_PERMANENZ } from "./hinweise.js";
import { eindeutig, neuerName } from "./liste.js";
import { ERSTE_PERMANENZ, neueId } from "./speicher.js";
import { melde, stelleKnoepfe, urteileJetzt, zeige } from "./anzeige.js";
import { beendet, fort, fremdGeaendert, geaendert, gib, nimm, stand, stelleEin } from "./halten.js";

// What changes in the list, told to the other tabs.
export const LISTE = "kessomat-permanenzen";
// The permanence shown last: in this tab (for a reload), and in this
// browser (for a new tab).
const ZULETZT = "kessomat-permanenz-zuletzt";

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

// The permanence to show first: the one this tab or this browser showed
// last, or the list's first.
export function ersteDerListe(liste) {
  const zuletzt = [erinnere("sessionStorage"), erinnere("localStorage")].find((id) => liste.some((e) => e.id === id));
  return zuletzt ?? liste[0].id;
}

// The list, with one permanence at the least (an empty one where the last
// was deleted).
export async function eineWenigstens(v) {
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
export async function listeGeaendert(v) {
  if (!v.speicher) return;
  const liste = await zeigeListe(v);
  vergiss(v, [...v.vorrat.keys()].filter((id) => !liste.some((e) => e.id === id)));
  if (!liste.some((e) => e.id === v.id) && !v.wechsel) await zeigePermanenz(v, liste[0].id);
  else v.neben.zeige(v.liste.name(v.id), v.permanenz.coups(), v.permanenz.wechselstellen());
}

export function wechsleZu(v, id) {
  if (id === v.id) return;
  v.merke(zeigePermanenz(v, id));
}

export async function legeNeuAn(v, permanenz = {}) {
  const id = neueId();
  const name = permanenz.name ?? neuerName(v.liste.namen);
  await v.verzeichnis.legeAn({ ...permanenz, id, name: eindeutig(name, v.liste.namen) });
  sageListeAn(v);
  await zeigePermanenz(v, id, permanenz.modul);
}

export async function benenne(v, name) {
  await v.verzeichnis.benenne(v.id, eindeutig(name, v.liste.namen.filter((n) => n !== v.liste.name(v.id))));
  sageListeAn(v);
  await zeigeListe(v);
  v.neben.zeige(v.liste.name(v.id), v.permanenz.coups(), v.permanenz.wechselstellen());
}

// Only the tab that holds a permanence deletes it; the others showing it
// go on to another, as this one does.
export async function loesche(v) {
  if (!v.aktiv || v.lesend || v.wechsel) return;
  const weg = v.id;
  await beendet(v.schreiben);
  const vorher = await v.verzeichnis.liste();
  const platz = vorher.findIndex((e) => e.id === weg);
  await v.verzeichnis.loesche(weg);
  const liste = await eineWenigstens(v);
  sageListeAn(v);
  await zeigePermanenz(v, liste[Math.min(Math.max(platz, 0), liste.length - 1)].id);
  vergiss(v, [weg]);
}

// The module's objects of the permanences shown last are kept: switching
// back to one lays only the spins added since into it, instead of weighing
// every spin again (a tenth of a second and more for 100 000).
const VORRAT = 3;

function nimmAusDemVorrat(v, verlassen, modul) {
  if (verlassen === null) {
    // The view's first permanence takes the object the view began with.
    if (modul) {
      v.permanenz.delete();
      v.permanenz = modul.permanenz;
    }
    return;
  }
  v.vorrat.set(verlassen, v.permanenz);
  v.permanenz = modul?.permanenz ?? v.vorrat.get(v.id) ?? new v.modul.Permanenz();
  v.vorrat.delete(v.id);
  vergiss(v, [...v.vorrat.keys()].slice(0, Math.max(0, v.vorrat.size - VORRAT)));
}

// Drops the objects kept of these permanences.
function vergiss(v, ids) {
  for (const id of ids) {
    v.vorrat.get(id)?.delete();
    v.vorrat.delete(id);
  }
}

// Shows the permanence of this id (after the switch under way): lets the
// one shown go (its last spins stored first), shows the spins stored, and
// holds it where no other tab does. A permanence just read comes with its
// module's object.
export function zeigePermanenz(v, id, modul = null) {
  v.ziel = id;
  const vorher = v.wechsel ?? Promise.resolve();
  // One asked for before the last switch began is passed over.
  const wechsel = vorher.then(() => (modul || v.ziel === id) && wechsle(v, id, modul)).finally(() => {
    if (v.wechsel !== wechsel) return;
    v.wechsel = null;
    stelleKnoepfe(v);
  });
  v.wechsel = wechsel;
  stelleKnoepfe(v);
  return wechsel;
}

// Said where the permanence shown keeps spins the store has not taken.
const UNGESPEICHERT = "Die letzten Coups dieser Permanenz ließen sich im Browser nicht speichern. Sie bleibt " +
  "gezeigt, bis sie gespeichert sind; „Speichern“ sichert sie als Datei.";

async function wechsle(v, id, modul) {
  // Spins the store has not taken are left nowhere: one more try, else the
  // permanence stays shown (a new one made meanwhile is in the list).
  if (v.besitz && v.ablage && v.ungespeichert !== null) {
    geaendert(v, v.ungespeichert);
    await beendet(v.schreiben);
    if (v.ungespeichert !== null) {
      modul?.permanenz.delete();
      melde(UNGESPEICHERT);
      await zeigeListe(v);
      return;
    }
  }
  const runde = ++v.runde;
  if (v.besitz) {
    v.aktiv = false;
    stelleKnoepfe(v);
    await beendet(v.schreiben);
    if (!v.speicher) v.verzeichnis.behalte(v.id, stand(v));
    v.besitz.beende();
  }
  const verlassen = v.id;
  Object.assign(v, {
    id, ablage: v.speicher?.permanenz(id) ?? null, besitz: null, token: null, imSpeicher: null, abSpin: null,
    ungespeichert: null, nachrichten: 0, nochmal: false,
  });
  for (const art of ZUR_PERMANENZ) hinweis(art, false);
  melde("");
  merkeZuletzt(id);
  nimmAusDemVorrat(v, verlassen, modul);
  if (modul) {
    v.quelle = modul.quelle;
  } else {
    stelleEin(v, (await v.ablage?.lade()) ?? v.verzeichnis.hole?.(id) ?? { spins: new Uint8Array(0), wechsel: [], quelle: "" });
  }
  if (runde !== v.runde) return;
  zeige(v);
  urteileJetzt(v);
  await zeigeListe(v);
  v.besitz = teilePermanenz(id, {
    nimm: (token, uebergabe) => runde === v.runde && v.merke(nimm(v, runde, token, uebergabe)),
    gib: () => gib(v),
    fort: (grund) => runde === v.runde && fort(v, grund),
    geaendert: (nachricht) => runde === v.runde && fremdGeaendert(v, nachricht),
    stand: () => stand(v),
  });
  await v.besitz.starte();
}
