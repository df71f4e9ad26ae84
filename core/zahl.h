// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kessomat {

// Strict conversion of a count text to a signed 32-bit integer: leading
// spaces, an optional sign, then decimal digits within range, or a
// hexadecimal number after "$", "x", "X", "0x" or "0X" with one to eight
// significant digits whose 32 bits are read as a signed value. Nothing may
// follow the number. Throws Konvertierungsfehler otherwise.
std::int32_t LiesAnzahl(std::string_view text);

// The conversion's message for a text: "''<text>'' is not a valid integer value".
std::string MeldungKeineZahl(std::string_view text);

} // namespace kessomat
