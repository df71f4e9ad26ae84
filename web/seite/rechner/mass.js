// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT

// The window on this screen: it keeps its design size on screens with a
// mouse and shrinks to fit narrower ones (from 320 pixels). On touch screens
// it takes the screen's width, up to the height there is (never less than
// the design height, so that an on-screen keyboard does not shrink it). The
// style sheet scales the window by --mass.
export function passeAnBildschirmAn(fenster) {
  // The window's size with frame and caption bar, before any scaling.
  const breite = fenster.offsetWidth;
  const hoehe = fenster.offsetHeight;
  function skaliere() {
    const w = document.documentElement.clientWidth;
    const h = window.innerHeight;
    const beruehrung = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    const mass = beruehrung ? Math.min(w / breite, Math.max(h / hoehe, 1), 3) : Math.min(w / breite, 1);
    document.documentElement.style.setProperty("--mass", String(mass));
  }
  skaliere();
  window.addEventListener("resize", skaliere);
}
