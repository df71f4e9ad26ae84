// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// After a calculation the results come into view, with the count field's
// label above them as far as the screen allows: on a phone the on-screen
// keyboard covers the lower part of the page, and the results stand below
// the field. Where all of it is in view already, as the window on a large
// screen, nothing moves.

// oben: the element that should stay in view at the top (the field's
// label); unten: the results, top to bottom. The browser scrolls what is
// visible above the keyboard, not only the page.
export function zeigeImBlick(oben, unten) {
  for (const el of unten) el.scrollIntoView({ block: "nearest", inline: "nearest" });
  oben.scrollIntoView({ block: "nearest", inline: "nearest" });
}
