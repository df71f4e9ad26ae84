// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The calculator view: the window with its controls, as the build draws it
// from the window's form, tied to its commands and keys. Count field and
// chance -> core -> seven panel texts; errors -> the error box.
import { fehlerboxOffen } from "../fehlerbox.js";
import { kern } from "../kern.js";
import { BBerechnenClick, BitBtn1Click, BitBtn2Click } from "./befehle.js";
import { zeigeImBlick } from "./imblick.js";
import { passeAnBildschirmAn } from "./mass.js";
import { richteTastenEin, tabstopps } from "./tasten.js";
import { richteZaehlfeldEin } from "./zaehlfeld.js";

// The core loads at once, or once kernAb settles or the calculator is
// shown, whichever comes first.
export function starteRechner(kernAb = null) {
  const $ = (id) => document.getElementById(id);
  const ab = kernAb && new Promise((los) => {
    kernAb.then(los, los);
    window.addEventListener("hashchange", los, { once: true });
  });
  const bereit = (ab ?? Promise.resolve()).then(() => kern()).then((k) => k.panels);
  // Berechnen and Enter: the command, then its results in view.
  const berechne = () => BBerechnenClick().then(() => bereit).then((panels) =>
    zeigeImBlick($("Edit1").labels[0] ?? $("Edit1"), panels.map((id) => $(id).closest("fieldset") ?? $(id))));

  $("BBerechnen").addEventListener("click", berechne);
  $("BitBtn2").addEventListener("click", BitBtn2Click);
  $("Schliessfeld").addEventListener("click", BitBtn2Click);
  $("BitBtn1").addEventListener("click", BitBtn1Click);
  $("Neustart").addEventListener("click", () => location.reload());

  richteZaehlfeldEin($("Edit1"), berechne);
  richteTastenEin($("Client"), {
    feld: $("Edit1"),
    hilfe: BitBtn1Click,
    aktiv: () => !fehlerboxOffen() && $("Geschlossen").hidden,
    // Letters typed in the permanence view (a name, a text of spins) and its
    // Alt keys are not the calculator's accelerators; F1 is its help anywhere.
    gezeigt: () => !$("Buehne").hidden,
  });
  passeAnBildschirmAn($("FDelta2"));

  // At start the first stop of the Tab cycle has the focus; the page stays
  // at its top, where a phone shows the close button at the bottom.
  tabstopps($("Client"))[0]?.focus({ preventScroll: true });

  return { BBerechnenClick, BitBtn2Click, bereit };
}
