// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The files of the permanence mode: the permanence read from a file or from
// standard input, the picture written to a file. Faults are Eingabefehler,
// or the reader's Permanenzfehler.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/strichliste.h"

namespace kessomat::tabelle {

// How a source is named in messages.
std::string Quellname(const std::string &datei);

// Reads the permanence from a file, or from eingabe when datei is "-".
// verlauf may be null.
void LiesPermanenz(const std::string &datei, std::istream &eingabe, permanenz::Strichliste &liste,
                   permanenz::Verlauf *verlauf);

// A file written by `zeichne`; a file that cannot be written throws.
void SchreibeDatei(const std::string &datei, const std::function<void(std::ostream &)> &zeichne);

// The picture of the rows' running Ecart into a file.
void ZeichneDatei(const std::string &datei, const std::vector<permanenz::Zeile> &zeilen,
                  const permanenz::Verlauf &verlauf, std::string_view quelle, std::string_view trenner);

} // namespace kessomat::tabelle
