// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Rows of texts onto a stream as aligned text, CSV or TSV. Which texts and
// how each column is aligned come from a table of columns
// (permanenz/darstellung.h).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "permanenz/darstellung.h"
#include "tabelle/ausgabeformat.h"

namespace kessomat::tabelle {

using permanenz::Ausrichtung;

// Writes rows as they come, in one of the three formats.
class Schreiber {
public:
    // dezimaltrenner chooses the field separator of CSV; ausrichtungen and
    // breiten (in characters) shape the text format's columns.
    Schreiber(std::ostream &aus, Format format, std::string_view dezimaltrenner,
              std::vector<Ausrichtung> ausrichtungen, std::vector<std::size_t> breiten);
    void Schreibe(const std::vector<std::string> &texte);

private:
    std::ostream &aus_;
    Format format_;
    char feldtrenner_;
    std::vector<Ausrichtung> ausrichtungen_;
    std::vector<std::size_t> breiten_;
};

// Widths for rows not yet known: the header's, and room for the longest
// chance name in the first column and for ten digits in the others; wider
// values simply push the row along.
std::vector<std::size_t> Mindestbreiten(const std::vector<std::string> &koepfe);

// The width of each column over the header and every row.
std::vector<std::size_t> Breiten(const std::vector<std::string> &koepfe,
                                 const std::vector<std::vector<std::string>> &zeilen);

} // namespace kessomat::tabelle
