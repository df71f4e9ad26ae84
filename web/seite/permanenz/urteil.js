// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The wheel's verdict and what stands out most, as the module words them,
// written into a document's #Urteil and #Auffaellig: the page's, and the
// window beside the game's while it is open.

export function zeigeUrteil(dokument, { satz, auffaellige }) {
  const urteil = dokument.getElementById("Urteil");
  const neu = satz || "Noch keine Coups.";
  if (urteil.textContent !== neu) urteil.textContent = neu;
  const eintraege = auffaellige.map((a) => {
    const li = dokument.createElement("li");
    // Only what stands out however often one looks is marked, and says so.
    if (a.auffaellig) li.classList.add("auffaellig");
    const kopf = dokument.createElement("b");
    kopf.textContent = a.name + (a.auffaellig ? " – auffällig" : "");
    const werte = [`${a.treffer} Treffer, erwartet ${a.erwartet}`, `Ecart ${a.ecart}`, `p-Wert ${a.pWert} %`];
    if (a.pWertJederzeitHolm) werte.push(`p-Wert (jederzeit, Holm) ${a.pWertJederzeitHolm} %`);
    werte.push(`p-Wert (Kessel) ${a.pWertKessel} %`);
    const zeile = dokument.createElement("span");
    zeile.textContent = werte.join(" · ");
    li.title = a.zahlen;
    li.append(kopf, " ", zeile);
    return li;
  });
  dokument.getElementById("Auffaellig").replaceChildren(...eintraege);
}
