// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page: the calculator window, and the whole page kept for use without
// a network. Each view of the page starts from here with its own modules.
import { meldeOfflineAn } from "./offline.js";
import { starteRechner } from "./rechner/rechner.js";

const rechner = starteRechner();
meldeOfflineAn();

// For the tests and the curious: the commands by their names.
window.Kessomat = rechner;
