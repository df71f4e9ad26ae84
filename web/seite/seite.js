// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page: the calculator window and the permanence view, and the whole
// page kept for use without a network. Each view starts from here with its
// own modules.
import { zeigeAnsichten } from "./ansichten.js";
import { meldeOfflineAn } from "./offline.js";
import { richtePermanenzEin } from "./permanenz/ansicht.js";
import { starteRechner } from "./rechner/rechner.js";

// Opened at the permanence view, the calculator's core waits until that
// view has started, done what it was given and drawn it (or until the
// calculator is shown): on a slow network and a slow phone the view then
// has the line and the processor to itself.
const permanenz = richtePermanenzEin();
const gezeichnet = () => new Promise((weiter) => requestAnimationFrame(() => setTimeout(weiter, 0)));
const kernAb = location.hash === "#permanenz"
  ? permanenz.starte().then(() => permanenz.ruhig()).then(gezeichnet)
  : null;
const rechner = starteRechner(kernAb);
zeigeAnsichten(permanenz);
meldeOfflineAn();

// For the tests and the curious: the commands by their names.
window.Kessomat = rechner;
window.KessomatPermanenz = permanenz;
