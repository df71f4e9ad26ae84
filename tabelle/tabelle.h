// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// kessomat-table: the calculator's seven texts for many chances and counts,
// with the exact probabilities behind the bands, as text, CSV or TSV.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kessomat::tabelle {

// A wrong argument; the message is German and names the offending text.
class Eingabefehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text as it may stand in a one-line message: control characters, line
// breaks among them, written as \xNN.
std::string Lesbar(std::string_view text);

// The same in German quotation marks.
std::string Zitat(std::string_view text);

enum class Format { Text, Csv, Tsv };

// Counts from Von to Bis, Schritt apart (a single count: Von == Bis).
struct Zaehlung {
    std::int64_t Von = 0;
    std::int64_t Bis = 0;
    std::int64_t Schritt = 1;
};

// The arguments as given: each option's text, not yet checked.
struct Argumente {
    std::optional<std::string> Chancen, Coups, Format, Trenner, Dezimalen, Beobachtet, Permanenz, Sortierung, Plot;
    bool Hilfe = false;
    bool Version = false;
};

struct Optionen {
    std::vector<int> Chancen;
    std::vector<Zaehlung> Coups;
    Format Ausgabeformat = Format::Text;
    std::string Trenner;
    int Dezimalen = 2;
    std::optional<std::int64_t> Beobachtet;
    std::optional<std::string> Permanenz;  // a file, or "-" for standard input
    bool NachEcart = false;                // --sort ecart
    std::optional<std::string> Plot;       // the SVG file to draw
    bool Hilfe = false;
    bool Version = false;
};

// Sorts the arguments (without the program name) to their options; refuses
// unknown options and a missing value.
Argumente LiesArgumente(const std::vector<std::string> &argumente);

// Checks each option's text and how the options go together. standardTrenner
// is the user's decimal separator, used unless --decimal-separator gives one.
Optionen PruefeOptionen(const Argumente &argumente, std::string_view standardTrenner);

// Both steps at once.
Optionen LiesOptionen(const std::vector<std::string> &argumente, std::string_view standardTrenner);

// The column headers for these options.
std::vector<std::string> Kopfzeile(const Optionen &optionen);

// One row: a chance and a count.
std::vector<std::string> Zeile(const Optionen &optionen, int chance, std::int32_t coups);

// Writes rows as they come, in one of the three formats.
class Schreiber {
public:
    // In the text format, the first linksBis columns are aligned left, the
    // others right.
    Schreiber(std::ostream &aus, Format format, std::string_view trenner, std::vector<std::size_t> breiten,
              std::size_t linksBis = 1);
    void Schreibe(const std::vector<std::string> &felder);

private:
    std::ostream &aus_;
    Format format_;
    char feldtrenner_;
    std::vector<std::size_t> breiten_;
    std::size_t linksBis_;
};

// The field separator of CSV: ";" under a decimal comma, "," otherwise.
char CsvTrenner(std::string_view dezimaltrenner);

// The widths of the text format's columns.
std::vector<std::size_t> Spaltenbreiten(const std::vector<std::string> &kopf);

// Characters (code points) of a UTF-8 text: its width in the text format.
std::size_t Zeichen(std::string_view utf8);

// The whole program: arguments to rows on aus, messages on fehler, a
// permanence of "-" from eingabe; returns the exit status (0, or 2 for bad
// input).
int Programm(const std::vector<std::string> &argumente, std::string_view standardTrenner, std::istream &eingabe,
             std::ostream &aus, std::ostream &fehler);

std::string Hilfetext();

} // namespace kessomat::tabelle
