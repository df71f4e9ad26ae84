// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The result table: the module's rows, one per bet, in the module's order
// until the user sorts by one of six columns, filtered by chance, rows that
// stand out however often one looks marked. After a spin nearly every number of
// every row changes, and laying out all of them takes longer than a frame:
// the rows in the table's box are written at once, the others in the next
// frames, a few dozen each (every row stays in the page and in what a
// screen reader reads). Only cells whose text changed are written.

// The columns that sort, by their heading; wert: the module's values of the
// column (zeilen() of the module's Permanenz); zuerst: the most remarkable
// first (the absolute Ecart, as the tool's --sort ecart; the smallest
// p-value; the longest absence).
const SORTIERBAR = {
  "Ecart": { wert: "ecart", zuerst: (a, b) => Math.abs(b) - Math.abs(a) },
  "p-Wert": { wert: "pWert", zuerst: (a, b) => a - b },
  "p-Wert (Holm)": { wert: "pWertHolm", zuerst: (a, b) => a - b },
  "Ausbleiben": { wert: "ausbleiben", zuerst: (a, b) => b - a },
  "p-Wert (jederzeit)": { wert: "pWertJederzeit", zuerst: (a, b) => a - b },
  "p-Wert (jederzeit, Holm)": { wert: "pWertJederzeitHolm", zuerst: (a, b) => a - b },
};
// A row is marked where its value adjusted over all bets, valid however
// often one looks, is below 5 %: on a fair wheel tapped spin by spin that
// happens in at most 5 % of evenings. Rows outside the 3-delta band are
// not marked: some row is, at some spin, on nearly every fair evening.
const NIVEAU = 0.05;

export class Auswertung {
  // koepfe: the module's column headings.
  constructor(tabelle, koepfe) {
    // The style sheet lays the table out as grids; the roles say what it is.
    tabelle.setAttribute("role", "table");
    tabelle.tHead.setAttribute("role", "rowgroup");
    tabelle.tBodies[0].setAttribute("role", "rowgroup");
    tabelle.tHead.rows[0].setAttribute("role", "row");
    this.kopfzeile = tabelle.tHead.rows[0];
    this.koerper = tabelle.tBodies[0];
    this.texte = [];      // per row its cells' texts, as shown
    this.werte = null;    // the module's rows: their values by column
    this.sortierung = null;  // { kopf, richtung: 1 most remarkable first, -1 the reverse }
    this.chance = -1;
    this.reihenfolge = null;  // the rows' order as shown
    this.offen = new Map();   // row -> its new texts, not yet written
    // The rows in the table's box, and a little beyond.
    this.imBlick = new Set();
    this.beobachter = new IntersectionObserver((eintraege) => {
      for (const e of eintraege) {
        if (e.isIntersecting) this.imBlick.add(e.target);
        else this.imBlick.delete(e.target);
      }
    }, { root: tabelle.closest(".tabellenrahmen"), rootMargin: "40px 0px" });
    this.nachzug = null;      // resolves once every row is written
    this.baueKopf(koepfe);
  }

  // zeilen: the module's rows for the spins entered.
  zeige(zeilen) {
    this.werte = zeilen;
    const plaetze = this.plaetzeImBlick();
    this.passeZeilenAn(zeilen.texte.length);
    zeilen.texte.forEach((felder, i) => this.offen.set(i, felder));
    this.texte.forEach((_, i) => this.markiere(i));
    this.ordne();
    const reihenfolge = this.reihenfolge ?? [];
    for (const k of plaetze) if (k < reihenfolge.length) this.schreibe(reihenfolge[k]);
    return this.zieheNach();
  }

  // The places (from the top) of the rows in the table's box, as the
  // observer last saw them: reading the layout here would make the browser
  // lay out at once what the last frames left to do. Before it has seen
  // any, the first rows.
  plaetzeImBlick() {
    const plaetze = [];
    (this.reihenfolge ?? []).forEach((i, k) => {
      if (this.imBlick.has(this.texte[i].zeile)) plaetze.push(k);
    });
    return plaetze.length > 0 ? plaetze : Array.from({ length: 30 }, (_, k) => k);
  }

  // The rows not yet written, a few dozen after each frame; resolves when
  // all are.
  zieheNach() {
    this.nachzug ??= new Promise((fertig) => {
      const schritt = () => {
        let n = 0;
        for (const i of this.offen.keys()) {
          this.schreibe(i);
          if (++n === 40) break;
        }
        if (this.offen.size > 0) {
          requestAnimationFrame(() => setTimeout(schritt, 0));
          return;
        }
        this.nachzug = null;
        fertig();
      };
      requestAnimationFrame(() => setTimeout(schritt, 0));
    });
    return this.nachzug;
  }

  baueKopf(koepfe) {
    for (const kopf of koepfe) {
      const th = document.createElement("th");
      th.scope = "col";
      th.setAttribute("role", "columnheader");
      if (kopf in SORTIERBAR) {
        const knopf = document.createElement("button");
        knopf.type = "button";
        knopf.textContent = kopf;
        knopf.addEventListener("click", () => this.sortiereNach(kopf));
        th.append(knopf);
      } else {
        th.textContent = kopf;
      }
      this.kopfzeile.append(th);
    }
  }

  // As many rows as bets: all of them, or none without spins.
  passeZeilenAn(anzahl) {
    if (this.texte.length !== anzahl) this.reihenfolge = null;
    while (this.texte.length > anzahl) {
      this.offen.delete(this.texte.length - 1);
      const { zeile } = this.texte.pop();
      zeile.remove();
      this.beobachter.unobserve(zeile);
      this.imBlick.delete(zeile);
    }
    const spalten = this.kopfzeile.cells.length;
    while (this.texte.length < anzahl) {
      const zeile = document.createElement("tr");
      zeile.setAttribute("role", "row");
      // Each cell's text node, written in place after every spin.
      const knoten = [];
      for (let j = 0; j < spalten; j++) {
        const td = document.createElement("td");
        td.setAttribute("role", j === 1 ? "rowheader" : "cell");
        knoten.push(td.appendChild(document.createTextNode("")));
        zeile.append(td);
      }
      this.koerper.append(zeile);
      this.beobachter.observe(zeile);
      this.texte.push({ zeile, knoten, felder: new Array(spalten).fill("") });
    }
  }

  // Row i's texts, if they are still to be written.
  schreibe(i) {
    const felder = this.offen.get(i);
    if (!felder) return;
    this.offen.delete(i);
    const { knoten, felder: alt } = this.texte[i];
    for (let j = 0; j < felder.length; j++) {
      if (felder[j] !== alt[j]) {
        knoten[j].data = felder[j];
        alt[j] = felder[j];
      }
    }
  }

  // Row i's mark and its place in the filter. A marked row says so to
  // screen readers through the explanation it points to.
  markiere(i) {
    const { zeile } = this.texte[i];
    const verborgen = this.chance >= 0 && this.werte.chance[i] !== this.chance;
    const auffaellig = this.werte.pWertJederzeitHolm[i] < NIVEAU;
    if (zeile.classList.contains("auffaellig") !== auffaellig) {
      zeile.classList.toggle("auffaellig", auffaellig);
      if (auffaellig) zeile.setAttribute("aria-describedby", "AuffaelligHinweis");
      else zeile.removeAttribute("aria-describedby");
    }
    // Setting hidden to what it is would still touch the attribute.
    if (zeile.hidden !== verborgen) zeile.hidden = verborgen;
  }

  filtere(chance) {
    this.chance = chance;
    this.texte.forEach((_, i) => this.markiere(i));
  }

  // Most remarkable first, then the reverse, then the module's order.
  sortiereNach(kopf) {
    const s = this.sortierung;
    if (!s || s.kopf !== kopf) this.sortierung = { kopf, richtung: 1 };
    else if (s.richtung === 1) this.sortierung = { kopf, richtung: -1 };
    else this.sortierung = null;
    for (const th of this.kopfzeile.cells) {
      const hier = this.sortierung && th.textContent === kopf;
      if (!hier) th.removeAttribute("aria-sort");
    }
    this.ordne();
    // The new first rows in view, with their bets' names: on a phone the
    // button tapped may stand far to the right.
    this.koerper.closest(".tabellenrahmen")?.scrollTo({ top: 0, left: 0 });
  }

  // The rows in the order chosen; rows that compare equal keep the
  // module's order, which is the tool's.
  ordne() {
    const reihenfolge = this.texte.map((_, i) => i);
    const s = this.sortierung;
    if (s) {
      const { wert, zuerst } = SORTIERBAR[s.kopf];
      const werte = this.werte[wert];
      reihenfolge.sort((a, b) => s.richtung * zuerst(werte[a], werte[b]) || a - b);
      const th = [...this.kopfzeile.cells].find((c) => c.textContent === s.kopf);
      const aufsteigend = (zuerst(0, 1) < 0) === (s.richtung === 1);
      th.setAttribute("aria-sort", aufsteigend ? "ascending" : "descending");
    }
    if (reihenfolge.every((i, k) => this.reihenfolge?.[k] === i)) return;
    this.reihenfolge = reihenfolge;
    this.koerper.append(...reihenfolge.map((i) => this.texte[i].zeile));
  }
}
