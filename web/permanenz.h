// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The permanence evaluation for the page, as a plain C interface over the
// library kessomat_permanenz: its own WebAssembly module (permanenz.js,
// permanenz.wasm, factory KessomatPermanenzModul), so that the calculator loads no more
// than it did. The page only moves texts and numbers: every statistic, text
// and message comes from the library.
//
// State: one permanence, the spins entered (tally and one byte per spin),
// and while a text is read a second one, which replaces the first only once
// the whole text was read without a fault.
//
// Texts are UTF-8 and stay valid until the next call of any function here.
// Messages are the table tool's (without its "kessomat-table: "); "" means
// that all went well.
//
// Bytes cross in buffers of the module's memory (_malloc, _free, HEAPU8).
// The memory grows as spins are entered, and HEAPU8 is then a new array:
// take it afresh after every call.

#include <stdint.h>

#include "web/export.h"

#ifdef __cplusplus
extern "C" {
#endif

// The spins entered.
KESSOMAT_EXPORT int permanenz_coups(void);

// Appends one spin, 0 to 36. "" or the message (a number out of range, one
// coup more than the calculator counts); the spins stay as they were then.
KESSOMAT_EXPORT const char *permanenz_tippe(int zahl);

// Takes the last spin back: the tally, the hits and the last hit of its
// number are exactly those of the shorter permanence. Returns the spin, -1
// when there is none.
KESSOMAT_EXPORT int permanenz_zurueck(void);

// No spins.
KESSOMAT_EXPORT void permanenz_neu(void);

// Starts reading a text (and drops one still being read). quelle names the
// source in messages as the tool names its file: "Eingabe" for pasted text,
// the file's name for a file.
KESSOMAT_EXPORT void permanenz_lies_anfang(const char *quelle);

// One piece of the text: bytes of any length, split anywhere (also inside a
// byte order mark, a CRLF or a UTF-8 character). "" or the fault's message,
// with source, line and offending text. After a fault the reading is over:
// the spins entered are unchanged, and every further permanenz_lies and
// permanenz_lies_ende gives the same message until the next
// permanenz_lies_anfang. Without a reading begun (none yet, or the last one
// ended) they refuse with a message that names permanenz_lies_anfang.
KESSOMAT_EXPORT const char *permanenz_lies(const uint8_t *stueck, int laenge);

// The end of the text: "" when its spins now replace the entered ones;
// otherwise the message (an empty permanence, a fault in the number open at
// the end), and the spins entered are unchanged.
KESSOMAT_EXPORT const char *permanenz_lies_ende(void);

// Copies the spins von .. von + anzahl - 1 (counted from 0) into ziel, as
// far as there are any; returns how many were copied.
KESSOMAT_EXPORT int permanenz_spins(uint8_t *ziel, int von, int anzahl);

// Appends spins kept by the page, each checked like permanenz_tippe. "" or
// the first bad spin's message; then none of them is appended.
KESSOMAT_EXPORT const char *permanenz_setze(const uint8_t *spins, int anzahl);

// The spins von .. von + anzahl - 1 as a permanence text, one a line:
// the pieces, written one after the other, are a file that
// `kessomat-table --permanence` reads.
KESSOMAT_EXPORT const char *permanenz_text(int von, int anzahl);

// The header line and one line per bet, fields separated by "\t", lines
// ended by "\n": byte for byte what `kessomat-table --permanence FILE
// --format tsv --decimal-separator T` prints for the same spins. trenner is
// the decimal separator (one UTF-8 character; anything else gives ".").
// With no spins, the header line alone.
KESSOMAT_EXPORT const char *permanenz_tabelle(const char *trenner);

// For the rows of the spins entered, in the order of permanenz_tabelle, one
// line each, fields separated by "\t": Ecart, p-Wert, p-Wert (Holm) (0 to 1)
// and Ausbleiben, as numbers in JavaScript's notation (for sorting; the
// texts to show are the table's); then 1 for a row outside the 3-delta band,
// else 0, the index of the row's chance in the chance list (for filtering),
// p-Wert (jederzeit) and p-Wert (jederzeit, Holm) (0 to 1; a row is marked
// as remarkable where the latter is below 0.05). "" with no spins.
KESSOMAT_EXPORT const char *permanenz_werte(void);

// The SVG `kessomat-table --permanence FILE --plot BILD.svg
// --decimal-separator T` draws for the same spins (the running Ecart of the
// eight bets with the largest distance), quelle naming the source in its
// subtitle as the tool names FILE. trenner is the separator of the legend's
// Ecart; a null trenner takes that of the last table. chance, an index into
// the chance list, draws the rows of that chance alone, as `--chance` does
// (-1: all of them). "" with no spins.
KESSOMAT_EXPORT const char *permanenz_bild(const char *quelle, const char *trenner, int chance);

// The wheel's verdict on the spins entered (as `kessomat-table --wheel`),
// in the separator of the last table: the verdict in a sentence or two on
// the first line; then the tests that stand out most, at most five, one a
// line, fields separated by "\t": name, numbers, hits, hits expected, Ecart,
// p-Wert, p-Wert (jederzeit, Holm) (empty for a sector), p-Wert (Kessel),
// and 1 when it stands out (its p-Wert (Kessel) below 5 %), else 0. "" with
// no spins.
KESSOMAT_EXPORT const char *permanenz_urteil(void);

// The wheel as `kessomat-table --plot-wheel` draws it, in the separator of
// the last table. "" with no spins.
KESSOMAT_EXPORT const char *permanenz_kessel(void);

// The red numbers, as the bet Rouge names them: ascending, separated by one
// space. The page colours its pad by them.
KESSOMAT_EXPORT const char *permanenz_rot(void);

#ifdef __cplusplus
}
#endif
