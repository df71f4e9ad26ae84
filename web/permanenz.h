// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once
// The permanence evaluation for the page: its own WebAssembly module
// (permanenz.js, permanenz.wasm, factory KessomatPermanenzModul), so that
// the calculator loads no more than it did. The page only moves texts and
// numbers: every statistic, text and message comes from the library
// kessomat_permanenz.
//
// The module's class Permanenz is one permanence with its evaluation: the
// page makes one and holds it while it lives (JavaScript frees it with
// delete()). Two of them share nothing. Answers are JavaScript values:
// numbers, strings, typed arrays and plain objects. Messages are the table
// tool's (without its "kessomat-table: "); "" means that all went well.
// Bytes (a piece of a text, spins) cross as Uint8Array.
//
// The bindings' names are given in the comments; see permanenz.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/val.h>

#include "permanenz/auswertung.h"
#include "permanenz/leser.h"
#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

namespace kessomat::web {

class Permanenzsitzung
{
public:
    Permanenzsitzung();
    ~Permanenzsitzung();

    // coups(): the spins entered.
    int Coups() const;
    // tippe(zahl): appends one spin, 0 to 36. "" or the message (a number
    // out of range, one coup more than the calculator counts); the spins
    // stay as they were then.
    std::string Tippe(int zahl);
    // croupierwechsel(): a change of croupier after the spins entered, as
    // the word W of a permanence file: the chain of throws breaks there,
    // the pockets' counts stay. false where the last thing entered is a
    // change already (two in a row are one, as the reader takes them); one
    // before the first spin is kept, as the reader keeps it.
    bool Croupierwechsel();
    // zurueck(): takes the last thing entered back, as the tool's shorter
    // permanence has it: a spin (the tally, the hits and the last hit of its
    // number are exactly those of the spins before it), or a change of
    // croupier after the last spin. Returns the spin, WechselZurueck (37)
    // for a change, -1 when there is nothing.
    int Zurueck();
    // neu(): no spins.
    void Neu();

    // liesAnfang(quelle): starts reading a text (and drops one still being
    // read). quelle names the source in messages as the tool names its
    // file: "Eingabe" for pasted text, the file's name for a file. Until
    // liesEnde() succeeds the spins entered stay as they are, and a reading
    // with a fault replaces none of them.
    void LiesAnfang(const std::string &quelle);
    // lies(bytes): one piece of the text, of any length, split anywhere
    // (also inside a byte order mark, a CRLF or a UTF-8 character). "" or
    // the fault's message, with source, line and offending text. After a
    // fault the reading is over, and every further lies() and liesEnde()
    // gives the same message until the next liesAnfang(). Without a reading
    // begun they refuse with a message that names liesAnfang.
    std::string Lies(const std::string &stueck);
    // liesEnde(): "" when the text's spins now replace the entered ones;
    // otherwise the message (an empty permanence, a fault in the number open
    // at the end).
    std::string LiesEnde();

    // spins(von, anzahl): the spins von .. von + anzahl - 1 (counted from
    // 0), as far as there are any, as a Uint8Array (without the changes of
    // croupier: wechselstellen()).
    emscripten::val Spins(int von, int anzahl) const;
    // wechselstellen(): the changes of croupier, each as the number of
    // spins before it, ascending (a JavaScript array of numbers).
    emscripten::val Wechselstellen() const;
    // setze(bytes, wechsel): appends spins kept by the page, each checked
    // like tippe(), and the changes of croupier among them: wechsel as
    // wechselstellen() gives them, those from the spins entered so far to
    // the end (a change at the current count goes before the first spin
    // appended). "" or the first bad spin's message; then nothing of them
    // is appended. setze(bytes) appends spins without changes, as the
    // pages before the changes of croupier call it.
    std::string Setze(const std::string &spins, const emscripten::val &wechsel);
    // text(von, anzahl): those spins as a permanence text, one a line; the
    // pieces, written one after the other, are a file that `kessomat-table
    // --permanence` reads.
    std::string Text(int von, int anzahl) const;

    // tsv(trenner): the header line and one line per bet, byte for byte
    // what `kessomat-table --permanence FILE --format tsv
    // --decimal-separator T` prints for the same spins. trenner is the
    // decimal separator (one UTF-8 character; anything else gives ".").
    std::string Tsv(const std::string &trenner);
    // zeilen(trenner): the same rows for the page, an object of
    //   texte: per row the texts of its cells, in the order of koepfe();
    //   ecart, pWert, pWertHolm, pWertJederzeit, pWertJederzeitHolm,
    //     ausbleiben: Float64Array, per row (for sorting; p-values 0 to 1);
    //   chance: Int32Array, the index of the row's chance in the chance
    //     list (for filtering);
    //   ausserhalb: Uint8Array, 1 for a row outside the 3-delta band.
    // With no spins, no rows.
    emscripten::val Zeilen(const std::string &trenner);
    // urteil(trenner): the wheel's verdict (as `kessomat-table --wheel`), an
    // object of satz, the verdict in a sentence or two ("" with no spins),
    // and auffaellige, the tests that stand out most (at most five), each an
    // object of name, zahlen, treffer, erwartet, ecart, pWert,
    // pWertJederzeitHolm ("" for a sector), pWertKessel (texts as the tool
    // writes them), auffaellig (true where its p-Wert (Kessel) is below
    // 5 %) and erklaert, the standouts it explains, each with how ("Cheval
    // 17-18 (enthält Zahl 17)"), an array of strings.
    emscripten::val Urteil(const std::string &trenner);
    // bild(quelle, trenner, chance): the SVG `kessomat-table --permanence
    // FILE --plot BILD.svg --decimal-separator T` draws for the same spins,
    // quelle naming the source in its subtitle as the tool names FILE.
    // chance, an index into the chance list, draws the rows of that chance
    // alone, as `--chance` does (-1: all of them). "" with no spins.
    std::string Bild(const std::string &quelle, const std::string &trenner, int chance);
    // kessel(trenner): the wheel as `kessomat-table --plot-wheel` draws it.
    // "" with no spins.
    std::string Kessel(const std::string &trenner);
    // wurf(trenner): the throw lengths as `kessomat-table --plot-throw`
    // draws them. "" with no spins.
    std::string Wurf(const std::string &trenner);

private:
    struct Lesung;

    const std::vector<permanenz::Zeile> &Ausgewertet();
    const permanenz::Kesselurteil &Beurteilt();
    void Geaendert() { ++Stand; }

    // The spins: their tally and one byte for each.
    struct Eintraege {
        permanenz::Strichliste Liste;
        permanenz::Verlauf Spins;
    };

    Eintraege Eingegeben;
    std::unique_ptr<Lesung> Gelesen;  // the text being read, if any
    std::string Lesefehler;           // the fault that ended the last reading

    // The rows and the verdict, worked out once for each state of the spins.
    std::uint64_t Stand = 0;
    std::uint64_t ZeilenStand = ~std::uint64_t{0}, UrteilStand = ~std::uint64_t{0};
    std::vector<permanenz::Zeile> ZeilenCache;
    permanenz::Kesselurteil UrteilCache;
};

// koepfe(): the table's column headings, as the tool's.
std::vector<std::string> Spaltenkoepfe();
// rot(): the red numbers, as the bet Rouge names them, ascending; the page
// colours its pad by them.
std::vector<int> RoteZahlen();

} // namespace kessomat::web
