// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// "Neben dem Spiel": the pad (with Zurück, Neu and the change of
// croupier), the count, the verdict and the standouts in a
// small window that the browser keeps above the other windows (Document
// Picture-in-Picture), for a player beside a stream. The pad itself moves
// there, with its keys and their handlers: a tap there is a tap of the
// view's one permanence, stored as every tap is, and the page shows it too.
// The count and the verdict are written there as well as in the page.
// Closing the window brings the pad back to its place. Where the browser
// has no such window, there is no button.
import { zeigeUrteil, zeigeWechsel } from "./urteil.js";

const $ = (id) => document.getElementById(id);
const GROESSE = { width: 420, height: 620 };

// The window's markup: the page's own ids and classes, so that the page's
// style sheet lays it out as the view; the pad goes into .teile.
const INHALT = `
<section id="Permanenz" aria-labelledby="NebenTitel">
  <header class="kopf">
    <h1 id="NebenTitel"></h1>
    <p class="anzahl"><output id="AnzahlCoups" aria-live="polite">0</output> Coups</p>
  </header>
  <div class="teile">
    <div class="ergebnisteil">
      <section id="UrteilBlock" class="block" aria-labelledby="UrteilTitel">
        <h2 id="UrteilTitel">Urteil über den Kessel</h2>
        <p id="Urteil" aria-live="polite">Noch keine Coups.</p>
        <p id="Wechselstand" aria-live="polite" hidden></p>
        <ol id="Auffaellig" aria-label="Was am meisten auffällt"></ol>
      </section>
    </div>
  </div>
</section>`;

// Returns { zeige(name, coups, wechsel), urteile(antwort) }, which write into the
// window while it is open and do nothing otherwise; stand() gives what the
// window shows at once when it opens.
export function richteNebenfensterEin(stand) {
  const knopf = $("NebenDemSpiel");
  const tafelteil = document.querySelector("#Permanenz .tafelteil");
  let fenster = null;
  const neben = {
    zeige(name, coups, wechsel) {
      if (!fenster) return;
      const d = fenster.document;
      if (d.getElementById("NebenTitel").textContent !== name) {
        d.getElementById("NebenTitel").textContent = name;
        d.title = `${name} – Kessomat`;
      }
      d.getElementById("AnzahlCoups").textContent = String(coups);
      zeigeWechsel(d, wechsel);
    },
    urteile(antwort) {
      if (fenster) zeigeUrteil(fenster.document, antwort);
    },
  };
  if (!("documentPictureInPicture" in window)) return neben;
  knopf.hidden = false;

  const zurueck = () => {
    $("TafelNeben").hidden = true;
    $("TafelNeben").before(tafelteil);
    knopf.setAttribute("aria-pressed", "false");
    fenster = null;
  };
  const oeffne = async () => {
    if (fenster) {
      fenster.focus();
      return;
    }
    const f = await window.documentPictureInPicture.requestWindow(GROESSE);
    for (const blatt of document.querySelectorAll('link[rel="stylesheet"]')) {
      const link = f.document.createElement("link");
      link.rel = "stylesheet";
      link.href = blatt.href;
      f.document.head.append(link);
    }
    f.document.documentElement.lang = document.documentElement.lang;
    f.document.body.innerHTML = INHALT;
    f.document.querySelector(".teile").prepend(tafelteil);
    $("TafelNeben").hidden = false;
    knopf.setAttribute("aria-pressed", "true");
    fenster = f;
    f.addEventListener("pagehide", zurueck, { once: true });
    const { name, coups, wechsel, urteil } = stand();
    neben.zeige(name, coups, wechsel);
    if (urteil) neben.urteile(urteil);
  };
  knopf.addEventListener("click", () => oeffne().catch((e) => console.warn("Neben dem Spiel:", e)));
  $("TafelHolen").addEventListener("click", () => fenster?.close());
  return neben;
}
