// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page: the calculator window and the permanence view, and the whole
// page kept for use without a network. Each view starts from here with its
// own modules.
import { zeigeAnsichten } from "./ansichten.js";
import { meldeOfflineAn } from "./offline.js";
import { richtePermanenzEin } from "./permanenz/ansicht.js";
import { permanenzModul } from "./permanenz/modul.js";
import { starteRechner } from "./rechner/rechner.js";

// Opened at the permanence view, the calculator's core waits for that view's
// module (or for the calculator to be shown): on a slow network the view
// then has the bandwidth to itself.
const kernAb = location.hash === "#permanenz" ? permanenzModul() : null;
const rechner = starteRechner(kernAb);
const permanenz = richtePermanenzEin();
zeigeAnsichten(permanenz);
meldeOfflineAn();

// For the tests and the curious: the commands by their names.
window.Kessomat = rechner;
window.KessomatPermanenz = permanenz;
