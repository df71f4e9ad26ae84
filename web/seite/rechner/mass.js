// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT

// The window on a screen with a mouse: it keeps its design size and shrinks
// to fit narrower screens (from 320 pixels). Where it fits twice over, it is
// drawn twice as large, every control where the form puts it relative to the
// window: its 12-pixel radio buttons, 20 pixels apart, are too small a
// target for a pointer at their design size (24 pixels, WCAG 2.2), and a
// whole factor keeps the window's pictures sharp. The style sheet scales
// the window by --mass. On touch screens the style sheet lays the window out
// anew at the screen's width, and --mass is not used.
export function passeAnBildschirmAn(fenster) {
  function skaliere() {
    // The window's size with its frame: scaling does not change it.
    const { clientWidth: breite, clientHeight: hoehe } = document.documentElement;
    const doppelt = 2 * fenster.offsetWidth <= breite && 2 * fenster.offsetHeight <= hoehe;
    const mass = doppelt ? 2 : Math.min(breite / fenster.offsetWidth, 1);
    document.documentElement.style.setProperty("--mass", String(mass));
  }
  skaliere();
  window.addEventListener("resize", skaliere);
}
