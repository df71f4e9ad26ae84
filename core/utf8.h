// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// UTF-8 as the programs meet it in arguments, settings and files: counted,
// cut and decoded here alone, so that every caller agrees on what one
// character is. Well-formed means as Unicode defines it: no overlong forms,
// no surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kessomat::utf8 {

// A byte that continues a character (10xxxxxx) rather than starting one.
constexpr bool IstFolgebyte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code points of a text, counted by the bytes that start one: in a
// well-formed text its number of characters, and so its width in a table
// of fixed columns.
std::size_t Codepunkte(std::string_view text);

// The longest start of text of at most hoechstens bytes that ends at a
// character boundary: a cut there splits no character.
std::size_t Grenze(std::string_view text, std::size_t hoechstens);

// The code point of a text that is exactly one well-formed character, and
// nothing otherwise.
std::optional<char32_t> EinZeichen(std::string_view text);

// Line breaks: LF, VT, FF, CR, NEL, LINE and PARAGRAPH SEPARATOR.
bool IstZeilenumbruch(char32_t zeichen);

// White space within a line: space, tab and the spaces of Unicode's class Zs.
bool IstLeerraum(char32_t zeichen);

} // namespace kessomat::utf8
