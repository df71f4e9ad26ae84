// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// kessomat-table: the calculator's seven texts for many chances and counts,
// with the exact probabilities behind the bands, or a permanence judged bet
// by bet, as text, CSV or TSV.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kessomat::tabelle {

// The whole program: arguments to rows on aus, messages on fehler, a
// permanence of "-" from eingabe; returns the exit status (0, or 2 for bad
// input).
int Programm(const std::vector<std::string> &argumente, std::string_view standardTrenner, std::istream &eingabe,
             std::ostream &aus, std::ostream &fehler);

} // namespace kessomat::tabelle
