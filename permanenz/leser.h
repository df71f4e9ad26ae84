// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// A permanence: the numbers 0 to 36 in the order they fell, separated by
// white space, commas or semicolons over any number of lines; empty lines and
// text after "#" are ignored. A "W" on its own between them marks a change
// of croupier (permanenz/wurf.h): it counts no spin and breaks the chain of
// throw lengths. It is read in pieces, as they arrive from a
// file or a page, and counted as it passes, so that its length costs no
// memory (apart from the picture's one byte per spin, when one is kept).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fehler.h"
#include "permanenz/strichliste.h"

namespace kessomat::permanenz {

// A fault of the permanence; the message is German and names the source, the
// line and the offending text.
class Permanenzfehler : public Fehler {
public:
    using Fehler::Fehler;
};

// Reads a permanence piece by piece. Every fault throws Permanenzfehler.
class Permanenzleser {
public:
    // name: as the messages call the source. verlauf may be null.
    Permanenzleser(std::string name, Strichliste &liste, Verlauf *verlauf);

    void Lies(std::string_view stueck);
    // The end of the input: a number still open is complete, and an empty
    // permanence is refused.
    void Ende();

private:
    void Verarbeite(std::string_view stueck);
    const char *Schnell(const char *p, const char *ende);
    void Schliesse();
    void Sonderfall(bool zahl, bool ziffern);
    [[noreturn]] void Ueberschrift() const;
    [[noreturn]] void Falsch(const std::string &was) const;

    std::string name_;
    Strichliste &liste_;
    Verlauf *verlauf_;
    std::uint64_t zeile_ = 1;
    bool kommentar_ = false;
    std::size_t bomStand_ = 0;  // bytes of a byte order mark seen at the start
    // The first fault of a first line, held back until the line shows
    // whether it holds any number; empty when none is held.
    std::string vorbehalt_;

    // The number being read.
    bool offen_ = false;
    bool nurZiffern_ = true;
    bool vorzeichen_ = false;
    int ziffern_ = 0;
    int wert_ = 0;
    std::string text_;  // its first bytes, for the message
};

// A spin entered on its own rather than read from text (tapped, or restored
// from where a page kept it): counted when it is a number from 0 to 36 and
// the calculator counts one coup more. Otherwise it throws Permanenzfehler
// with the reader's words for the fault, without a source or a line, and
// nothing is counted. verlauf may be null.
void Eintragen(int zahl, Strichliste &liste, Verlauf *verlauf);

} // namespace kessomat::permanenz
