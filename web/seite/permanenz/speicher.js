// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The spins entered, kept in the browser (IndexedDB), so that a reload, a
// closed tab or a lost connection loses none. They are stored in pieces of
// a fixed number of spins: a tapped or withdrawn spin rewrites only the last
// piece, a permanence read anew all of them. The module holds the spins; a
// piece is copied from it when it is written.
//
// All tabs of the page share the one store, and one tab at a time holds the
// permanence (besitz.js). The stand names the holder by a token; a write
// checks it in its own transaction, so that a tab that has lost the
// permanence cannot overwrite what the new holder took over, however late
// its write comes: the store runs transactions on the same data one after
// another, in the order they were made.

const NAME = "kessomat-permanenz";
const STUECKE = "stuecke";  // key: piece number; value: its spins (Uint8Array)
const STAND = "stand";      // key "stand": { coups, quelle, besitzer }
export const SPINS_JE_STUECK = 16384;

const anfrage = (a) => new Promise((fertig, fehler) => {
  a.onsuccess = () => fertig(a.result);
  a.onerror = () => fehler(a.error);
});

const abschluss = (t) => new Promise((fertig, fehler) => {
  t.oncomplete = fertig;
  t.onerror = t.onabort = () => fehler(t.error);
});

// A write refused because another tab holds the permanence now.
export class FremderBesitz extends Error {
  constructor() {
    super("Die Permanenz wird in einem anderen Tab oder Fenster geführt.");
    this.name = "FremderBesitz";
  }
}

// The store, or null where the browser keeps nothing (some private modes
// refuse IndexedDB, at once or by an error later).
export async function oeffneSpeicher() {
  try {
    const a = indexedDB.open(NAME, 1);
    a.onupgradeneeded = () => {
      a.result.createObjectStore(STUECKE);
      a.result.createObjectStore(STAND);
    };
    return new Speicher(await anfrage(a));
  } catch (e) {
    console.warn("IndexedDB:", e);
    return null;
  }
}

class Speicher {
  constructor(db) {
    this.db = db;
  }

  // The spins kept, and the name of their source.
  lade() {
    return this.liesIn(this.db.transaction([STUECKE, STAND]));
  }

  // The same, and from now on the permanence is the holder's of this token.
  async uebernimm(besitzer) {
    const t = this.db.transaction([STUECKE, STAND], "readwrite");
    const gelesen = this.liesIn(t);
    const { spins, quelle } = await gelesen;
    t.objectStore(STAND).put({ coups: spins.length, quelle, besitzer }, "stand");
    await abschluss(t);
    return { spins, quelle };
  }

  async liesIn(t) {
    const stand = (await anfrage(t.objectStore(STAND).get("stand"))) ?? { coups: 0, quelle: "" };
    const stuecke = await anfrage(t.objectStore(STUECKE).getAll(IDBKeyRange.upperBound(Math.ceil(stand.coups / SPINS_JE_STUECK), true)));
    const spins = new Uint8Array(stand.coups);
    stuecke.forEach((s, i) => spins.set(s.subarray(0, Math.max(0, Math.min(SPINS_JE_STUECK, stand.coups - i * SPINS_JE_STUECK))), i * SPINS_JE_STUECK));
    return { spins, quelle: stand.quelle };
  }

  // Writes the pieces from the one holding spin ab to the last, drops the
  // pieces beyond, and the new count, in one transaction: a reload sees the
  // state before or after, never half of it. stueck(n) gives piece n, the
  // count and the source are asked when the write runs. Fails with
  // FremderBesitz, writing nothing, where the permanence is no longer the
  // holder's of this token.
  async schreibe(besitzer, ab, stand) {
    const t = this.db.transaction([STUECKE, STAND], "readwrite");
    let grund = null;
    const fertig = new Promise((fertig, fehler) => {
      t.oncomplete = fertig;
      t.onabort = () => fehler(grund ?? t.error ?? new Error("IndexedDB: abgebrochen"));
    });
    const a = t.objectStore(STAND).get("stand");
    // In the request's own callback: the transaction is still open there.
    a.onsuccess = () => {
      try {
        if (a.result?.besitzer !== besitzer) throw new FremderBesitz();
        const { coups, quelle, stueck } = stand();
        const stuecke = t.objectStore(STUECKE);
        const anzahl = Math.ceil(coups / SPINS_JE_STUECK);
        for (let n = Math.floor(Math.min(ab, coups) / SPINS_JE_STUECK); n < anzahl; n++) stuecke.put(stueck(n), n);
        stuecke.delete(IDBKeyRange.lowerBound(anzahl));
        t.objectStore(STAND).put({ coups, quelle, besitzer }, "stand");
      } catch (e) {
        grund = e;
        t.abort();
      }
    };
    return fertig;
  }
}
