// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The application's error box: a modal dialog with the message and OK. When
// it closes, the focus goes back to where it was.

const box = document.getElementById("Fehlerbox");
let fokusVorher = null;

export function zeigeFehler(meldung) {
  document.getElementById("Meldung").textContent = meldung;
  fokusVorher = document.activeElement;
  box.showModal();
  document.getElementById("FehlerOK").focus();
}

export const fehlerboxOffen = () => box.open;

box.addEventListener("close", () => {
  if (fokusVorher && document.contains(fokusVorher)) fokusVorher.focus();
  fokusVorher = null;
});
box.querySelectorAll("[data-schliesst]").forEach((k) => k.addEventListener("click", () => box.close()));
