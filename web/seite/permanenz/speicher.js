// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The spins entered, kept in the browser (IndexedDB), so that a reload, a
// closed tab or a lost connection loses none. They are stored in pieces of
// a fixed number of spins: a tapped or withdrawn spin rewrites only the last
// piece, a permanence read anew all of them. The module holds the spins; a
// piece is copied from it when it is written.

const NAME = "kessomat-permanenz";
const STUECKE = "stuecke";  // key: piece number; value: its spins (Uint8Array)
const STAND = "stand";      // key "stand": { coups, quelle }
export const STUECK = 16384;

const anfrage = (a) => new Promise((fertig, fehler) => {
  a.onsuccess = () => fertig(a.result);
  a.onerror = () => fehler(a.error);
});

const abschluss = (t) => new Promise((fertig, fehler) => {
  t.oncomplete = fertig;
  t.onerror = t.onabort = () => fehler(t.error);
});

// The store, or null where the browser keeps nothing (some private modes).
export async function oeffneSpeicher() {
  try {
    const a = indexedDB.open(NAME, 1);
    a.onupgradeneeded = () => {
      a.result.createObjectStore(STUECKE);
      a.result.createObjectStore(STAND);
    };
    return new Speicher(await anfrage(a));
  } catch (e) {
    return null;
  }
}

class Speicher {
  constructor(db) {
    this.db = db;
  }

  // The spins kept, and the name of their source.
  async lade() {
    const t = this.db.transaction([STUECKE, STAND]);
    const stand = (await anfrage(t.objectStore(STAND).get("stand"))) ?? { coups: 0, quelle: "" };
    const stuecke = await anfrage(t.objectStore(STUECKE).getAll(IDBKeyRange.upperBound(Math.ceil(stand.coups / STUECK), true)));
    const spins = new Uint8Array(stand.coups);
    stuecke.forEach((s, i) => spins.set(s.subarray(0, Math.max(0, Math.min(STUECK, stand.coups - i * STUECK))), i * STUECK));
    return { spins, quelle: stand.quelle };
  }

  // Writes the pieces from the one holding spin ab to the last, drops the
  // pieces beyond, and the new count, in one transaction: a reload sees the
  // state before or after, never half of it. stueck(n) gives piece n.
  schreibe(ab, coups, quelle, stueck) {
    const t = this.db.transaction([STUECKE, STAND], "readwrite");
    const stuecke = t.objectStore(STUECKE);
    const anzahl = Math.ceil(coups / STUECK);
    for (let n = Math.floor(ab / STUECK); n < anzahl; n++) stuecke.put(stueck(n), n);
    stuecke.delete(IDBKeyRange.lowerBound(anzahl));
    t.objectStore(STAND).put({ coups, quelle }, "stand");
    return abschluss(t);
  }
}
