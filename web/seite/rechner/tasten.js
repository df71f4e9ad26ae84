// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The window's keys: F1, the accelerators, the arrow keys and Tab. What
// they reach is read from the window's controls: the underlined letter of a
// button's caption, the controls that share a parent, the order of the page.

const ohneSteuertasten = (e) => !e.altKey && !e.ctrlKey && !e.metaKey;
const sichtbar = (el) => !el.hidden && !el.disabled;

// The stops of Tab in the window, in order: the buttons and fields shown,
// and of a radio group only its selected item.
export function tabstopps(client) {
  return [...client.querySelectorAll("button, input")]
    .filter((el) => sichtbar(el) && el.tabIndex >= 0 && (el.type !== "radio" || el.checked));
}

// The button whose accelerator the letter is. With Alt, the key's place on
// the keyboard counts too, where the layout gives Alt and the letter
// another character.
function kuerzel(client, e) {
  const buchstabe = (e.key || "").toLowerCase();
  for (const knopf of client.querySelectorAll("button")) {
    const u = knopf.querySelector("u");
    if (!u || !sichtbar(knopf)) continue;
    const taste = u.textContent.toLowerCase();
    if (buchstabe === taste || (e.altKey && e.code === "Key" + taste.toUpperCase())) return knopf;
  }
  return null;
}

// The arrow keys move the focus to the next or previous control of the
// same parent that can take focus, tab stop or not, round the end.
function pfeil(client, von, vor) {
  if (!client.contains(von) || von === client) return false;
  const reihe = [...von.parentElement.children].filter((el) => el.matches("button, input, [tabindex]"));
  const n = reihe.length;
  const i = reihe.indexOf(von);
  if (i < 0) return false;
  for (let schritt = 1; schritt < n; schritt++) {
    const ziel = reihe[(i + (vor ? schritt : n - schritt)) % n];
    if (sichtbar(ziel)) {
      ziel.focus();
      return true;
    }
  }
  return true; // no other sibling: the key is spent all the same
}

// One key pressed in the window: F1 asks for help; Alt with an accelerator
// clicks its button anywhere, the letter alone does so off the count field;
// the arrow keys, where the focused control does not use them itself.
function taste(e, client, feld, hilfe) {
  if (e.key === "F1" && ohneSteuertasten(e)) {
    e.preventDefault();
    hilfe();
    return;
  }
  const fokus = document.activeElement;
  const alt = e.altKey && !e.ctrlKey && !e.metaKey;
  if (!alt && (e.ctrlKey || e.metaKey || fokus === feld)) return;
  const knopf = kuerzel(client, e);
  if (knopf) {
    e.preventDefault();
    knopf.click();
    return;
  }
  if (alt || e.shiftKey) return;
  const vor = e.key === "ArrowRight" || e.key === "ArrowDown";
  const zurueck = e.key === "ArrowLeft" || e.key === "ArrowUp";
  // The chances move among themselves as radio buttons do.
  if ((!vor && !zurueck) || fokus?.type === "radio") return;
  if (pfeil(client, fokus, vor)) e.preventDefault();
}

// Tab runs round the window: from the last stop back to the first.
function tab(e, client) {
  const stopps = tabstopps(client);
  const [von, nach] = e.shiftKey ? [stopps[0], stopps.at(-1)] : [stopps.at(-1), stopps[0]];
  if (document.activeElement === von && nach) {
    e.preventDefault();
    nach.focus();
  }
}

// The window's keys go to client's controls while aktiv() says that the
// window takes keys (no modal box open, not closed) and gezeigt() that it is
// the view shown (F1 asks for help in any view). hilfe is the help
// command, feld the count field, where letters are typed.
export function richteTastenEin(client, { feld, hilfe, aktiv, gezeigt }) {
  document.addEventListener("keydown", (e) => {
    if (!aktiv()) {
      // The browser's own help stays shut all the same.
      if (e.key === "F1") e.preventDefault();
    } else if (!gezeigt() && e.key !== "F1") {
      // Another view has the keys.
    } else if (e.key === "Tab" && ohneSteuertasten(e)) {
      tab(e, client);
    } else {
      taste(e, client, feld, hilfe);
    }
  });
  // F1 in browsers that route help through an event of their own.
  window.addEventListener("help", (e) => e.preventDefault());
}
