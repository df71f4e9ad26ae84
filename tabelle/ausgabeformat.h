// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The three formats kessomat-table writes, by name and field separator.

#include <array>
#include <string_view>

namespace kessomat::tabelle {

enum class Format { Text, Csv, Tsv };

// The names --format takes, in the order of Format.
inline constexpr std::array<std::string_view, 3> Formatnamen{"text", "csv", "tsv"};

constexpr std::string_view Formatname(Format format)
{
    return Formatnamen[static_cast<std::size_t>(format)];
}

// The field separator of CSV: ";" under a decimal comma, "," otherwise.
constexpr char CsvTrenner(std::string_view dezimaltrenner)
{
    return dezimaltrenner == "," ? ';' : ',';
}

// What stands between two fields: in the text format the space that pads
// the columns.
constexpr char Feldtrenner(Format format, std::string_view dezimaltrenner)
{
    return format == Format::Csv ? CsvTrenner(dezimaltrenner) : format == Format::Tsv ? '\t' : ' ';
}

} // namespace kessomat::tabelle
