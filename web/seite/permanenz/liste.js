// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The list of permanences: the one shown chosen in #Permanenzen, a new one
// with Neu, a name changed with Umbenennen, one deleted with Löschen (which
// asks first, and is the only way a permanence goes). Each is a tap or
// two, or a key or two: Alt+P goes to the list (an arrow key then
// switches), Alt+N, Alt+U and Alt+L press the buttons, Alt+L again
// confirms a deletion. What is done is the view's
// (ansicht.js); here are the controls, the dialogs and the names.

const $ = (id) => document.getElementById(id);

// h.wechsle(id), h.neu(), h.benenne(name), h.loesche(): what the view does.
export function baueListe(h) {
  const auswahl = $("Permanenzen");
  let eintraege = [];
  auswahl.addEventListener("change", () => h.wechsle(auswahl.value));
  $("Neu").addEventListener("click", () => h.neu());
  $("Umbenennen").addEventListener("click", () => {
    $("Name").value = eintraege.find((e) => e.id === auswahl.value)?.name ?? "";
    $("NamenFrage").returnValue = "";
    $("NamenFrage").showModal();
    $("Name").select();
  });
  $("NamenFrage").addEventListener("close", () => {
    const name = $("Name").value.trim();
    if ($("NamenFrage").returnValue === "ja" && name) h.benenne(name);
  });
  $("Loeschen").addEventListener("click", () => {
    const e = eintraege.find((e) => e.id === auswahl.value);
    if (!e) return;
    $("LoeschText").textContent = `„${e.name}“ mit allen Coups löschen? Das lässt sich nicht rückgängig machen.`;
    $("LoeschFrage").returnValue = "";
    $("LoeschFrage").showModal();
  });
  // Alt+L again confirms: a deletion is two keys away, as it is two taps.
  $("LoeschFrage").addEventListener("keydown", (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || e.code !== "KeyL") return;
    // Not on to the document, where Alt+L would ask again.
    e.preventDefault();
    e.stopPropagation();
    $("LoeschFrage").close("ja");
  });
  $("LoeschFrage").addEventListener("close", () => {
    if ($("LoeschFrage").returnValue === "ja") h.loesche();
  });
  const tasten = { KeyP: () => auswahl.focus(), KeyN: () => $("Neu").click(), KeyU: () => $("Umbenennen").click(),
                   KeyL: () => $("Loeschen").click() };
  // On the document: the focus may be on no control (a button pressed was
  // disabled meanwhile); only while the view is shown and asks nothing.
  document.addEventListener("keydown", (e) => {
    const tun = e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey && tasten[e.code];
    if (!tun || $("Permanenz").hidden || document.querySelector("#Permanenz dialog[open]")) return;
    e.preventDefault();
    tun();
  });
  return {
    // The permanences ({ id, name }), the one shown chosen.
    zeige(liste, id) {
      eintraege = liste;
      const optionen = liste.map((e) => new Option(e.name, e.id, false, e.id === id));
      auswahl.replaceChildren(...optionen);
      auswahl.value = id;
    },
    get namen() {
      return eintraege.map((e) => e.name);
    },
    name: (id) => eintraege.find((e) => e.id === id)?.name ?? "",
  };
}

// A name that no permanence has yet: the name itself, or with a number.
export function eindeutig(name, namen) {
  if (!namen.includes(name)) return name;
  let n = 2;
  while (namen.includes(`${name} (${n})`)) n++;
  return `${name} (${n})`;
}

// A new permanence's name: "Permanenz 2", "Permanenz 3", ...
export function neuerName(namen) {
  let n = 2;
  while (namen.includes(`Permanenz ${n}`)) n++;
  return `Permanenz ${n}`;
}

// A file's permanence is named after the file, without its ending.
export const nameDerDatei = (datei) => datei.replace(/\.[^.\s]{1,5}$/, "") || datei;

// A pasted text's permanence: "Eingabe" with the date and time, as German
// writes them ("Eingabe 18.12.2026, 05:07"): put together here, since the
// browser's own formatting for a language loads that language's data first,
// a third of a second on a slow phone, waited for by the first table.
const zwei = (zahl) => String(zahl).padStart(2, "0");
export const nameDerEingabe = (zeit = new Date()) =>
  `Eingabe ${zwei(zeit.getDate())}.${zwei(zeit.getMonth() + 1)}.${zeit.getFullYear()}, ` +
  `${zwei(zeit.getHours())}:${zwei(zeit.getMinutes())}`;
