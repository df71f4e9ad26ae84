// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace kessomat {

// Every failure the calculator reports to its user. The message is the text
// the user sees, before the error box adds its closing full stop.
class Fehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The count text is not a whole number in the signed 32-bit range.
class Konvertierungsfehler : public Fehler {
public:
    using Fehler::Fehler;
};

// An invalid floating-point operation: the square root of a negative count.
class Gleitkommafehler : public Fehler {
public:
    using Fehler::Fehler;
};

// Every help request fails with this message: the calculator installs no help.
inline constexpr const char *MeldungKeineHilfe = "No context-sensitive help installed";

// The message the error box shows: a closing full stop is appended when the
// last character sorts after ".", so that sentences end as sentences.
std::string MitSchlusspunkt(std::string meldung);

} // namespace kessomat
