// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The pad, laid out like the table's cloth: 0 above three columns of 1 to
// 36, red and black as on the cloth. Each key names its number and colour.
// The style sheet places the keys by --reihe (1 to 12, 0 for the zero) and
// --spalte (1 to 3), upright, or turned on a low screen.

// rot: the red numbers; tippe(zahl) when a key is pressed.
export function baueTafel(tafel, rot, tippe) {
  const rote = new Set(rot);
  for (let zahl = 0; zahl <= 36; zahl++) {
    const farbe = zahl === 0 ? "gruen" : rote.has(zahl) ? "rot" : "schwarz";
    const taste = document.createElement("button");
    taste.type = "button";
    taste.id = `Zahl${zahl}`;
    taste.className = farbe;
    taste.textContent = String(zahl);
    taste.setAttribute("aria-label", `${zahl} ${{ gruen: "grün", rot: "rot", schwarz: "schwarz" }[farbe]}`);
    taste.style.setProperty("--reihe", String(Math.ceil(zahl / 3)));
    taste.style.setProperty("--spalte", String(zahl === 0 ? 1 : ((zahl - 1) % 3) + 1));
    taste.addEventListener("click", () => tippe(zahl));
    tafel.append(taste);
  }
}
