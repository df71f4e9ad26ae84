// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The view's notices that stay until their cause is gone, each in a
// paragraph of its own in a live region that is always there, so that a
// screen reader reads a notice out when it appears; and the line beside
// Auswerten that says what became of a text or file given before the
// view's module was there.

const HINWEISE = {
  anderswo: "Diese Permanenz ist in einem anderen Tab oder Fenster geöffnet und nimmt nur dort Coups an. " +
    "Hier wird sie nur angezeigt.",
  genommen: "Diese Permanenz wird jetzt in einem anderen Tab oder Fenster weitergeführt und nimmt nur dort Coups an. " +
    "Hier wird sie nur angezeigt.",
  verworfen: "Die zuletzt hier eingegebenen Coups waren noch nicht gespeichert, als die Permanenz anderswo " +
    "übernommen wurde: sie fehlen ihr.",
  keinSpeicher: "Dieser Browser speichert die Coups nicht (etwa in einem privaten Fenster). Sie bleiben nur, " +
    "solange diese Seite offen ist; „Speichern“ sichert sie als Datei.",
  speicherFehlt: "Die Coups lassen sich im Browser gerade nicht speichern (der Speicher ist voll oder gesperrt). " +
    "Sie bleiben, solange diese Seite offen ist; „Speichern“ sichert sie als Datei.",
  nichtGeladen: "Die Auswertung ließ sich nicht laden: vielleicht fehlt die Verbindung, oder eine neue Fassung " +
    "der Seite ist erschienen. Bitte die Seite neu laden.",
};

// The notices that belong to the permanence shown, gone when another is.
export const ZUR_PERMANENZ = ["anderswo", "genommen", "verworfen"];

export function hinweis(art, an) {
  const vorhanden = document.querySelector(`#Hinweise [data-art="${art}"]`);
  if (!an) {
    vorhanden?.remove();
  } else if (!vorhanden) {
    const p = document.createElement("p");
    p.dataset.art = art;
    p.id = `Hinweis-${art}`;
    p.textContent = HINWEISE[art];
    document.getElementById("Hinweise").append(p);
  }
}

export function einlesestand(text) {
  document.getElementById("Einlesestand").textContent = text;
}
