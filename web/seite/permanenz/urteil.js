// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The wheel's verdict and what stands out most, as the module words them,
// written into a document's #Urteil and #Auffaellig: the page's, and the
// window beside the game's while it is open. Under each standout, folded,
// the list of the standouts it explains ("Cheval 17-18 (enthält Zahl 17)");
// a list opened stays open while the verdict is written anew.

export function zeigeUrteil(dokument, { satz, auffaellige }) {
  const urteil = dokument.getElementById("Urteil");
  const neu = satz || "Noch keine Coups.";
  if (urteil.textContent !== neu) urteil.textContent = neu;
  const liste = dokument.getElementById("Auffaellig");
  const offen = new Set([...liste.querySelectorAll("details[open]")].map((d) => d.dataset.ursache));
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
    if (a.erklaert.length > 0) li.append(erklaert(dokument, a, offen.has(a.name)));
    return li;
  });
  liste.replaceChildren(...eintraege);
}

function erklaert(dokument, a, offen) {
  const details = dokument.createElement("details");
  details.dataset.ursache = a.name;
  details.open = offen;
  const summary = dokument.createElement("summary");
  const n = a.erklaert.length;
  summary.textContent = n === 1 ? "Erklärt 1 weitere Auffälligkeit" : `Erklärt ${n} weitere Auffälligkeiten`;
  const ul = dokument.createElement("ul");
  ul.setAttribute("aria-label", `Von ${a.name} erklärt`);
  ul.append(...a.erklaert.map((text) => {
    const punkt = dokument.createElement("li");
    punkt.textContent = text;
    return punkt;
  }));
  details.append(summary, ul);
  return details;
}

// The changes of croupier entered (wechsel: the number of spins before
// each), under the verdict; hidden while there are none.
export function zeigeWechsel(dokument, wechsel) {
  const stand = dokument.getElementById("Wechselstand");
  const text = wechsel.length === 0 ? ""
    : `Croupierwechsel: ${wechsel.length}, zuletzt ${wechsel.at(-1) === 0 ? "vor dem ersten Coup" : `nach Coup ${wechsel.at(-1)}`}.`;
  if (stand.textContent !== text) stand.textContent = text;
  stand.hidden = text === "";
}
