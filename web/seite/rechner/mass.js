// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT

// The window on a screen with a mouse: it keeps its design size and shrinks
// to fit narrower screens (from 320 pixels). The style sheet scales the
// window by --mass. On touch screens the style sheet lays the window out
// anew at the screen's width, and --mass is not used.
export function passeAnBildschirmAn(fenster) {
  function skaliere() {
    // The window's width with its frame: scaling does not change it.
    const mass = Math.min(document.documentElement.clientWidth / fenster.offsetWidth, 1);
    document.documentElement.style.setProperty("--mass", String(mass));
  }
  skaliere();
  window.addEventListener("resize", skaliere);
}
