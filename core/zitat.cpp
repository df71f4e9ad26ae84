// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/zitat.h"

namespace kessomat {

// Makes text fit for a one-line message by escaping control bytes, with quotation marks added on
// request. Bytes from 0x80 up pass unchanged, which keeps UTF-8 characters whole.
std::string Lesbar(std::string_view text)
{
    std::string ergebnis;
    for (const char zeichen : text) {
        const auto c = static_cast<unsigned char>(zeichen);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            // A line feed becomes the four characters \x0A.
            ergebnis += {'\\', 'x', Hex[c >> 4], Hex[c & 15]};
        } else {
            ergebnis += zeichen;
        }
    }
    return ergebnis;
}

std::string Zitat(std::string_view text)
{
    return "\u201e" + Lesbar(text) + "\u201c";
}

} // namespace kessomat
