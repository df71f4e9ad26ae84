// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanences, kept in the browser (IndexedDB), so that a reload, a
// closed tab or a lost connection loses no spin. Each has a name, its
// source's name, its changes of croupier (in its record, each as the
// number of spins before it; a record of the versions before has none, and
// its permanence none) and its spins, stored in pieces of a fixed number
// of spins: a tapped or withdrawn spin rewrites only the last piece, a
// permanence read anew all of them. The module holds the spins of the one
// shown; a piece is copied from it when it is written.
//
// All tabs of the page share the store, and one tab at a time holds a
// permanence (besitz.js). Its record names the holder by a token; a write
// checks it in its own transaction, so that a tab that has lost the
// permanence cannot overwrite what the new holder took over, however late
// its write comes: the store runs transactions on the same data one after
// another, in the order they were made.
//
// The versions before kept one permanence in a store of another name. The
// first tab of this version takes its spins over as a permanence of their
// own ("Permanenz") and fences that store: a tab still open on the old
// version fails its next write there, as a tab does whose permanence was
// taken over, and never writes into this one. Opening the old store at the
// version it has asks no upgrade of it, so that tab blocks nothing.

const NAME = "kessomat-permanenzen";
const PERMANENZEN = "permanenzen";  // key: its id; value: { id, name, coups, wechsel, quelle, besitzer, angelegt }
const STUECKE = "stuecke";          // key: [id, piece number]; value: its spins (Uint8Array)
const UMZUG = "umzug";              // key "umzug": whether the old store's spins are taken over
export const SPINS_JE_STUECK = 16384;

// The store of the versions before, and their name for the one permanence.
const ALTER_NAME = "kessomat-permanenz";
const ALT_UMGEZOGEN = "umgezogen";  // the old store's holder, once taken over
export const ERSTE_PERMANENZ = "Permanenz";

const anfrage = (a) => new Promise((fertig, fehler) => {
  a.onsuccess = () => fertig(a.result);
  a.onerror = () => fehler(a.error);
});

const abschluss = (t) => new Promise((fertig, fehler) => {
  t.oncomplete = fertig;
  t.onerror = t.onabort = () => fehler(t.error);
});

// A write refused because another tab holds the permanence now, or because
// it was deleted.
export class FremderBesitz extends Error {
  constructor() {
    super("Die Permanenz wird in einem anderen Tab oder Fenster geführt.");
    this.name = "FremderBesitz";
  }
}

export const neueId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`;

const stueckBereich = (id, bis = Infinity) => IDBKeyRange.bound([id, 0], [id, bis], false, true);

// The store, or null where the browser keeps nothing (some private modes
// refuse IndexedDB, at once or by an error later).
export async function oeffneSpeicher() {
  try {
    const a = indexedDB.open(NAME, 1);
    a.onupgradeneeded = () => {
      a.result.createObjectStore(PERMANENZEN, { keyPath: "id" });
      a.result.createObjectStore(STUECKE);
      a.result.createObjectStore(UMZUG).put("offen", "umzug");
    };
    const speicher = new Speicher(await anfrage(a));
    await speicher.ziehUm();
    return speicher;
  } catch (e) {
    console.warn("IndexedDB:", e);
    return null;
  }
}

// The old store's permanence, and from now on no write of the old version
// lands there; null where there is none (nothing is made by asking).
async function nimmAltesAus() {
  const a = indexedDB.open(ALTER_NAME);
  // No old store: the request would make one; called off, it makes none.
  a.onupgradeneeded = () => a.transaction.abort();
  let db;
  try {
    db = await anfrage(a);
  } catch {
    return null;
  }
  try {
    if (!db.objectStoreNames.contains("stand") || !db.objectStoreNames.contains("stuecke")) return null;
    const t = db.transaction(["stuecke", "stand"], "readwrite");
    const stand = await anfrage(t.objectStore("stand").get("stand"));
    if (!stand) return null;
    const anzahl = Math.ceil(stand.coups / SPINS_JE_STUECK);
    const stuecke = await anfrage(t.objectStore("stuecke").getAll(IDBKeyRange.upperBound(anzahl, true)));
    t.objectStore("stand").put({ ...stand, besitzer: ALT_UMGEZOGEN }, "stand");
    await abschluss(t);
    const spins = new Uint8Array(stand.coups);
    stuecke.forEach((s, i) => spins.set(s.subarray(0, Math.max(0, Math.min(SPINS_JE_STUECK, stand.coups - i * SPINS_JE_STUECK))), i * SPINS_JE_STUECK));
    return { spins, quelle: stand.quelle ?? "" };
  } finally {
    db.close();
  }
}

class Speicher {
  constructor(db) {
    this.db = db;
  }

  // The first time this version opens the store: the old store's spins as
  // a permanence of their own. Two tabs may both read the old store; the
  // one whose transaction comes second finds the work done.
  async ziehUm() {
    if ((await anfrage(this.db.transaction(UMZUG).objectStore(UMZUG).get("umzug"))) !== "offen") return;
    const alt = await nimmAltesAus();
    const t = this.db.transaction([PERMANENZEN, STUECKE, UMZUG], "readwrite");
    const a = t.objectStore(UMZUG).get("umzug");
    a.onsuccess = () => {
      if (a.result !== "offen") return;
      if (alt?.spins.length) this.schreibeNeu(t, { id: neueId(), name: ERSTE_PERMANENZ, ...alt });
      t.objectStore(UMZUG).put("fertig", "umzug");
    };
    await abschluss(t);
    if (alt) verdraengeAlteFassung();
  }

  // The permanences, oldest first: { id, name, coups }.
  async liste() {
    const alle = await anfrage(this.db.transaction(PERMANENZEN).objectStore(PERMANENZEN).getAll());
    return alle.sort((a, b) => a.angelegt - b.angelegt || (a.id < b.id ? -1 : 1))
      .map(({ id, name, coups }) => ({ id, name, coups }));
  }

  // A new permanence { id, name, spins, wechsel, quelle }, stored whole at once.
  async legeAn(permanenz) {
    const t = this.db.transaction([PERMANENZEN, STUECKE], "readwrite");
    this.schreibeNeu(t, permanenz);
    await abschluss(t);
  }

  schreibeNeu(t, { id, name, spins = new Uint8Array(0), wechsel = [], quelle = "" }) {
    t.objectStore(PERMANENZEN).put({ id, name, coups: spins.length, wechsel, quelle, besitzer: null, angelegt: Date.now() });
    for (let n = 0; n * SPINS_JE_STUECK < spins.length; n++) {
      t.objectStore(STUECKE).put(spins.slice(n * SPINS_JE_STUECK, (n + 1) * SPINS_JE_STUECK), [id, n]);
    }
  }

  async benenne(id, name) {
    const t = this.db.transaction(PERMANENZEN, "readwrite");
    const a = t.objectStore(PERMANENZEN).get(id);
    a.onsuccess = () => {
      if (a.result) t.objectStore(PERMANENZEN).put({ ...a.result, name });
    };
    await abschluss(t);
  }

  async loesche(id) {
    const t = this.db.transaction([PERMANENZEN, STUECKE], "readwrite");
    t.objectStore(PERMANENZEN).delete(id);
    t.objectStore(STUECKE).delete(stueckBereich(id));
    await abschluss(t);
  }

  // One permanence's spins, as the view stores them.
  permanenz(id) {
    return new Ablage(this.db, id);
  }
}

// The old version's tabs hold its one permanence no longer: where they have
// Web Locks, the lock is taken from them and kept while this page is open
// (so that they do not take it back by themselves); where they have none,
// they are told, as a tab that took over tells them.
function verdraengeAlteFassung() {
  if (typeof navigator.locks?.request === "function") {
    navigator.locks.request(ALTER_NAME, { steal: true }, () => new Promise(() => {})).catch(() => {});
  }
  if (typeof BroadcastChannel === "function") {
    const kanal = new BroadcastChannel(ALTER_NAME);
    kanal.postMessage({ art: "uebernommen", von: "umzug" });
    kanal.close();
  }
}

class Ablage {
  constructor(db, id) {
    this.db = db;
    this.id = id;
  }

  // The spins and changes of croupier kept, and the name of their source;
  // null where the permanence is gone.
  lade() {
    return this.liesIn(this.db.transaction([STUECKE, PERMANENZEN]));
  }

  // The same, and from now on the permanence is the holder's of this token.
  async uebernimm(besitzer) {
    const t = this.db.transaction([STUECKE, PERMANENZEN], "readwrite");
    const gelesen = await this.liesIn(t);
    if (gelesen) t.objectStore(PERMANENZEN).put({ ...gelesen.eintrag, besitzer });
    await abschluss(t);
    return gelesen;
  }

  async liesIn(t) {
    const eintrag = await anfrage(t.objectStore(PERMANENZEN).get(this.id));
    if (!eintrag) return null;
    const anzahl = Math.ceil(eintrag.coups / SPINS_JE_STUECK);
    const stuecke = anzahl ? await anfrage(t.objectStore(STUECKE).getAll(stueckBereich(this.id, anzahl))) : [];
    const spins = new Uint8Array(eintrag.coups);
    stuecke.forEach((s, i) => spins.set(s.subarray(0, Math.max(0, Math.min(SPINS_JE_STUECK, eintrag.coups - i * SPINS_JE_STUECK))), i * SPINS_JE_STUECK));
    return { spins, wechsel: eintrag.wechsel ?? [], quelle: eintrag.quelle, eintrag };
  }

  // Writes the pieces from the one holding spin ab to the last, drops the
  // pieces beyond, and the new count, in one transaction: a reload sees the
  // state before or after, never half of it. stueck(n) gives piece n, the
  // count and the source are asked when the write runs. Fails with
  // FremderBesitz, writing nothing, where the permanence is no longer the
  // holder's of this token. The changes of croupier go with the count.
  async schreibe(besitzer, ab, stand) {
    const t = this.db.transaction([STUECKE, PERMANENZEN], "readwrite");
    let grund = null;
    const fertig = new Promise((fertig, fehler) => {
      t.oncomplete = fertig;
      t.onabort = () => fehler(grund ?? t.error ?? new Error("IndexedDB: abgebrochen"));
    });
    const a = t.objectStore(PERMANENZEN).get(this.id);
    // In the request's own callback: the transaction is still open there.
    a.onsuccess = () => {
      try {
        if (!a.result || a.result.besitzer !== besitzer) throw new FremderBesitz();
        const { coups, wechsel, quelle, stueck } = stand();
        const stuecke = t.objectStore(STUECKE);
        const anzahl = Math.ceil(coups / SPINS_JE_STUECK);
        for (let n = Math.floor(Math.min(ab, coups) / SPINS_JE_STUECK); n < anzahl; n++) stuecke.put(stueck(n), [this.id, n]);
        stuecke.delete(IDBKeyRange.bound([this.id, anzahl], [this.id, Infinity]));
        t.objectStore(PERMANENZEN).put({ ...a.result, coups, wechsel, quelle });
      } catch (e) {
        grund = e;
        t.abort();
      }
    };
    return fertig;
  }
}

// Where the browser keeps nothing: the list in this tab's memory, and the
// spins of the permanences not shown. The first permanence has the same id
// in every tab, so that two tabs share it as they share a stored one (its
// spins go along with it from tab to tab, besitz.js).
export class Fluechtig {
  constructor() {
    this.eintraege = [{ id: "permanenz", name: ERSTE_PERMANENZ, spins: new Uint8Array(0), wechsel: [], quelle: "" }];
  }

  async liste() {
    return this.eintraege.map(({ id, name, spins }) => ({ id, name, coups: spins.length }));
  }

  async legeAn({ id, name, spins = new Uint8Array(0), wechsel = [], quelle = "" }) {
    this.eintraege.push({ id, name, spins, wechsel, quelle });
  }

  async benenne(id, name) {
    const e = this.eintraege.find((e) => e.id === id);
    if (e) e.name = name;
  }

  async loesche(id) {
    this.eintraege = this.eintraege.filter((e) => e.id !== id);
  }

  // The spins of a permanence left for another ({ spins, wechsel, quelle }),
  // and when it is shown again.
  behalte(id, stand) {
    const e = this.eintraege.find((e) => e.id === id);
    if (e) Object.assign(e, stand);
  }

  hole(id) {
    return this.eintraege.find((e) => e.id === id) ?? null;
  }
}
