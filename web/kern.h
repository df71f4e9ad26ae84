// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculator for the page, as a plain C interface. Every function returns
// UTF-8 text in one buffer that the next call overwrites.

#include "web/export.h"

#ifdef __cplusplus
extern "C" {
#endif

// The calculate command for a chance (0 to 9), the count field's text and the
// browser's decimal separator. Eight lines, separated by "\n": the seven
// panel texts in the order they are written (the panels kessomat_panel
// names), then the error box's message (the rest of the answer).
// A line is empty where that panel keeps its text, the message where there is
// no error. An empty count text leaves everything as it is.
KESSOMAT_EXPORT const char *kessomat_berechne(int chance, const char *anzahl, const char *dezimaltrenner);

// The result panel that the calculate command's text number ausgabe (0 to 6)
// goes to: "Panel3" first.
KESSOMAT_EXPORT const char *kessomat_panel(int ausgabe);

// The message of every help request, with the error box's closing full stop.
KESSOMAT_EXPORT const char *kessomat_hilfe(void);

// The chance list: its length and the text of one item.
KESSOMAT_EXPORT int kessomat_anzahl_chancen(void);
KESSOMAT_EXPORT const char *kessomat_chance(int index);

#ifdef __cplusplus
}
#endif
