// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The result table: the module's TSV as one row per bet, in the module's
// order until the user sorts by one of four columns, filtered by chance,
// rows outside the 3-delta band marked. After each spin only the cells whose
// text changed are written, so that a tap shows within a frame.

// The columns that sort, by their heading; wert: the field of the module's
// values; zuerst: the most remarkable first (the absolute Ecart, as the
// tool's --sort ecart; the smallest p-value; the longest absence).
const SORTIERBAR = {
  "Ecart": { wert: 0, zuerst: (a, b) => Math.abs(b) - Math.abs(a) },
  "p-Wert": { wert: 1, zuerst: (a, b) => a - b },
  "p-Wert (Holm)": { wert: 2, zuerst: (a, b) => a - b },
  "Ausbleiben": { wert: 3, zuerst: (a, b) => b - a },
};
const AUSSERHALB = 4;
const CHANCE = 5;

export class Auswertung {
  constructor(tabelle) {
    // The style sheet lays the table out as grids; the roles say what it is.
    tabelle.setAttribute("role", "table");
    tabelle.tHead.setAttribute("role", "rowgroup");
    tabelle.tBodies[0].setAttribute("role", "rowgroup");
    tabelle.tHead.rows[0].setAttribute("role", "row");
    this.kopfzeile = tabelle.tHead.rows[0];
    this.koerper = tabelle.tBodies[0];
    this.texte = [];      // per row its cells' texts, as shown
    this.werte = [];      // per row the module's values
    this.sortierung = null;  // { kopf, richtung: 1 most remarkable first, -1 the reverse }
    this.chance = -1;
    this.reihenfolge = null;  // the rows' order as shown
  }

  // tsv: the module's table; werte: its values (both for the same spins).
  zeige(tsv, werte) {
    const zeilen = tsv.split("\n");
    zeilen.pop();
    if (this.kopfzeile.cells.length === 0) this.baueKopf(zeilen[0].split("\t"));
    this.werte = werte.split("\n").slice(0, -1).map((z) => z.split("\t").map(Number));
    this.passeZeilenAn(zeilen.length - 1);
    for (let i = 1; i < zeilen.length; i++) this.fuelle(i - 1, zeilen[i].split("\t"));
    this.ordne();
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
      this.texte.pop().zeile.remove();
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
      this.texte.push({ zeile, knoten, felder: new Array(spalten).fill("") });
    }
  }

  fuelle(i, felder) {
    const { zeile, knoten, felder: alt } = this.texte[i];
    for (let j = 0; j < felder.length; j++) {
      if (felder[j] !== alt[j]) {
        knoten[j].data = felder[j];
        alt[j] = felder[j];
      }
    }
    const w = this.werte[i];
    zeile.classList.toggle("ausserhalb", w[AUSSERHALB] === 1);
    zeile.hidden = this.chance >= 0 && w[CHANCE] !== this.chance;
  }

  filtere(chance) {
    this.chance = chance;
    this.texte.forEach(({ zeile }, i) => {
      zeile.hidden = chance >= 0 && this.werte[i][CHANCE] !== chance;
    });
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
      reihenfolge.sort((a, b) => s.richtung * zuerst(this.werte[a][wert], this.werte[b][wert]) || a - b);
      const th = [...this.kopfzeile.cells].find((c) => c.textContent === s.kopf);
      const aufsteigend = (zuerst(0, 1) < 0) === (s.richtung === 1);
      th.setAttribute("aria-sort", aufsteigend ? "ascending" : "descending");
    }
    if (reihenfolge.every((i, k) => this.reihenfolge?.[k] === i)) return;
    this.reihenfolge = reihenfolge;
    this.koerper.append(...reihenfolge.map((i) => this.texte[i].zeile));
  }
}
