// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/utf8.h"

#include <algorithm>

namespace kessomat::utf8 {

// Counts, cuts and decodes UTF-8 and classifies code points as line breaks or spaces. Counting and
// cutting look only at whether a byte continues a character, so they also give an answer for
// malformed text. Decoding checks the whole sequence and returns nothing unless it is one
// well-formed character. The classifiers take a code point, not bytes.
std::size_t Codepunkte(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IstFolgebyte(c); }));
}

std::size_t Grenze(std::string_view text, std::size_t hoechstens)
{
    if (text.size() <= hoechstens)
        return text.size();
    std::size_t ende = hoechstens;
    // text[ende] is the first byte left out; if it continues a character, the cut would split that
    // one. For the three bytes of U+20AC and a limit of 2, ende goes 2, 1, 0.
    while (ende > 0 && IstFolgebyte(text[ende]))
        --ende;
    return ende;
}

std::optional<char32_t> EinZeichen(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return text.size() == 1 ? std::optional<char32_t>(lead) : std::nullopt;
    // C0, C1 and F5 to FF never start a well-formed character.
    const std::size_t laenge = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
    if (laenge == 0 || text.size() != laenge)
        return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t zeichen = lead & (0x7Fu >> laenge);
    for (std::size_t i = 1; i < laenge; ++i) {
        if (!IstFolgebyte(text[i]))
            return std::nullopt;
        zeichen = (zeichen << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    // The shortest form only, no surrogate halves, nothing beyond Unicode.
    constexpr char32_t kleinstes[] = {0, 0, 0x80, 0x800, 0x10000};
    // E0 80 80 decodes to 0, below the 0x800 that three bytes require, and is refused.
    if (zeichen < kleinstes[laenge] || (zeichen >= 0xD800 && zeichen <= 0xDFFF) || zeichen > 0x10FFFF)
        return std::nullopt;
    return zeichen;
}

bool IstZeilenumbruch(char32_t zeichen)
{
    return (zeichen >= 0x0A && zeichen <= 0x0D) || zeichen == 0x85 || zeichen == 0x2028 || zeichen == 0x2029;
}

bool IstLeerraum(char32_t zeichen)
{
    return zeichen == 0x20 || zeichen == 0x09 || zeichen == 0xA0 || zeichen == 0x1680
           || (zeichen >= 0x2000 && zeichen <= 0x200A) || zeichen == 0x202F || zeichen == 0x205F || zeichen == 0x3000;
}

} // namespace kessomat::utf8
