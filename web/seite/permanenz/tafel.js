// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The pad, laid out like the table's cloth: 0 above three columns of 1 to
// 36, red and black as on the cloth. Each key names its number and colour.
// The style sheet places the keys by --reihe (1 to 12, 0 for the zero) and
// --spalte (1 to 3), upright, or turned on a low screen. From the keyboard
// the pad is one stop of the Tab cycle; the arrow keys go to the next key
// in their direction as the pad stands on the screen, Home and End to 0 and
// 36, Enter or Space taps.

const RICHTUNGEN = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// rot: the red numbers; tippe(zahl) when a key is pressed.
export function baueTafel(tafel, rot, tippe) {
  const rote = new Set(rot);
  const tasten = [];
  for (let zahl = 0; zahl <= 36; zahl++) {
    const farbe = zahl === 0 ? "gruen" : rote.has(zahl) ? "rot" : "schwarz";
    const taste = document.createElement("button");
    taste.type = "button";
    taste.id = `Zahl${zahl}`;
    taste.className = farbe;
    taste.textContent = String(zahl);
    taste.tabIndex = zahl === 0 ? 0 : -1;
    taste.setAttribute("aria-label", `${zahl} ${{ gruen: "grün", rot: "rot", schwarz: "schwarz" }[farbe]}`);
    taste.style.setProperty("--reihe", String(Math.ceil(zahl / 3)));
    taste.style.setProperty("--spalte", String(zahl === 0 ? 1 : ((zahl - 1) % 3) + 1));
    taste.addEventListener("click", () => tippe(zahl));
    tasten.push(taste);
  }
  tafel.append(...tasten);
  tafel.addEventListener("keydown", (e) => {
    const von = tasten.indexOf(e.target);
    const nach = von < 0 || e.altKey || e.ctrlKey || e.metaKey ? null
      : e.key === "Home" ? tasten[0] : e.key === "End" ? tasten[36] : naechste(tasten, von, RICHTUNGEN[e.key]);
    if (!nach) return;
    e.preventDefault();
    tasten[von].tabIndex = -1;
    nach.tabIndex = 0;
    nach.focus();
  });
}

// The key nearest to tasten[von] in the direction [dx, dy] on the screen,
// among those wholly beyond its edge there; the straightest first (the
// distance across the direction counts double).
function naechste(tasten, von, richtung) {
  if (!richtung) return null;
  const [dx, dy] = richtung;
  const hier = tasten[von].getBoundingClientRect();
  const mitte = (r) => [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
  const [x, y] = mitte(hier);
  const jenseits = (r) => (dx > 0 ? r.left >= hier.right : dx < 0 ? r.right <= hier.left
                                  : dy > 0 ? r.top >= hier.bottom : r.bottom <= hier.top);
  let beste = null;
  let besteWeite = Infinity;
  for (const t of tasten) {
    const r = t.getBoundingClientRect();
    if (!jenseits(r)) continue;
    const [tx, ty] = mitte(r);
    const weite = (tx - x) * dx + (ty - y) * dy + 2 * Math.abs((tx - x) * dy - (ty - y) * dx);
    if (weite < besteWeite) [beste, besteWeite] = [t, weite];
  }
  return beste;
}
