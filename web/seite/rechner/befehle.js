// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The calculator's commands: calculate, close and help, under the names of
// the window's handlers. Every text they show comes from the core.
import { dezimaltrenner } from "../dezimaltrenner.js";
import { zeigeFehler } from "../fehlerbox.js";
import { kern } from "../kern.js";

const $ = (id) => document.getElementById(id);

function gewaehlteChance() {
  const r = $("rg1").querySelector("input:checked");
  return r ? Number(r.value) : 0;
}

// BBerechnenClick: the core answers with the seven panel texts (empty where
// a panel keeps its text) and the error box's message, if any. The expected
// value is written before the box shows. Commands given before the module
// has loaded wait for it, one after the other.
let laufend = Promise.resolve();
export function BBerechnenClick() {
  const text = $("Edit1").value;
  const chance = gewaehlteChance();
  const trenner = dezimaltrenner();
  const befehl = laufend.then(kern).then((k) => {
    const zeilen = k.berechne(chance, text, trenner).split("\n");
    const meldung = zeilen.slice(k.panels.length).join("\n");
    k.panels.forEach((id, i) => {
      if (zeilen[i] !== "") $(id).textContent = zeilen[i];
    });
    if (meldung !== "") zeigeFehler(meldung);
  });
  // One failed command (a module that did not load) does not stop the next.
  laufend = befehl.catch(() => {});
  return befehl;
}

// BitBtn2Click: a page cannot end the browser. A window that a script
// opened closes; any other shows that the calculator is closed.
export function BitBtn2Click() {
  window.close();
  setTimeout(() => {
    if (window.closed) return;
    $("Platz").hidden = true;
    $("Geschlossen").hidden = false;
    $("Neustart").focus();
  }, 0);
}

// BitBtn1Click and F1: no help is installed, and the core says so.
export function BitBtn1Click() {
  kern().then((k) => zeigeFehler(k.hilfe()));
}
