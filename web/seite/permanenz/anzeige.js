// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What the view shows of the permanence shown: its count and changes of
// croupier, its table, its verdict, the pictures of the wheel and of the
// throw and the running Ecart, each as soon as the taps allow; the message
// of a fault; and which controls may be pressed.
import { dezimaltrenner } from "../dezimaltrenner.js";
import { zeigeUrteil, zeigeWechsel } from "./urteil.js";

const $ = (id) => document.getElementById(id);

export function melde(text) {
  $("PermanenzMeldung").textContent = text;
}

// The table, the count and the buttons for the spins entered; the table's
// rows in view are written at once, within the tap, the other rows and the
// picture in the next frames.
export function zeige(v) {
  const coups = v.permanenz.coups();
  const wechsel = v.permanenz.wechselstellen();
  $("AnzahlCoups").textContent = String(coups);
  zeigeWechsel(document, wechsel);
  v.neben.zeige(v.liste.name(v.id), coups, wechsel);
  v.merke(v.auswertung.zeige(v.permanenz.zeilen(dezimaltrenner())));
  stelleKnoepfe(v);
  zeichneBald(v);
  urteileBald(v);
}

// The wheel's verdict and what stands out most, and the pictures of the
// wheel and of the throw while they are open, once the taps pause: weighing
// the tests and what the spins can find takes a few milliseconds that the
// taps' frames need. All of it comes from the module, in the separator of
// the table.
function urteileBald(v) {
  clearTimeout(v.urteilUhr);
  if (!v.urteilFertig) v.merke(new Promise((fertig) => (v.urteilFertig = fertig)));
  v.urteilUhr = setTimeout(() => urteileJetzt(v), 150);
}

// At once: for a permanence just switched to, whose verdict is awaited.
export function urteileJetzt(v) {
  clearTimeout(v.urteilUhr);
  v.urteil = v.permanenz.urteil(dezimaltrenner());
  zeigeUrteil(document, v.urteil);
  v.neben.urteile(v.urteil);
  zeichneKessel(v);
  zeichneWurf(v);
  v.urteilFertig?.();
  v.urteilFertig = null;
}

// The wheel's picture while it is open.
export function zeichneKessel(v) {
  $("Kessel").innerHTML = $("KesselBlock").open ? v.permanenz.kessel(dezimaltrenner()) : "";
}

// The throw lengths' picture while it is open.
export function zeichneWurf(v) {
  $("Wurf").innerHTML = $("WurfBlock").open ? v.permanenz.wurf(dezimaltrenner()) : "";
}

const setzeGesperrt = (knopf, gesperrt) => {
  if (knopf.disabled !== gesperrt) knopf.disabled = gesperrt;
};

// What may be pressed: taps in the tab that holds the permanence, while it
// is not reading or switching; a text or file while none is read; another
// permanence, a new one or a name at any time (a switch asked for waits
// for the one under way; a control disabled under the user's finger would
// lose the focus); Speichern wherever there are spins.
export function stelleKnoepfe(v) {
  const gesperrt = !v.aktiv || v.lesend !== null || v.wechsel !== null;
  if (v.gesperrt !== gesperrt) {
    v.gesperrt = gesperrt;
    for (const k of v.tasten) k.disabled = gesperrt;
  }
  $("Weiterfuehren").hidden = v.aktiv || v.wechsel !== null;
  for (const k of [$("Auswerten"), $("Datei")]) setzeGesperrt(k, v.lesend !== null);
  for (const k of [$("Permanenzen"), $("Umbenennen"), v.neuKnopf]) setzeGesperrt(k, false);
  setzeGesperrt($("Loeschen"), gesperrt);
  const coups = v.permanenz.coups();
  // A change of croupier before the first spin is taken back as well.
  setzeGesperrt(v.zurueckKnopf, gesperrt || (coups === 0 && v.permanenz.wechselstellen().length === 0));
  setzeGesperrt($("Speichern"), v.lesend !== null || v.wechsel !== null || coups === 0);
}

// The running Ecart of the chosen bets, drawn while the picture is open,
// once the taps pause.
export function zeichneBald(v) {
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
