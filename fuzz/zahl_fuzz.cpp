// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The count conversion on arbitrary text. An accepted text's number, printed
// back in decimal, converts to the same number; a rejected text fails with
// the conversion's own message naming it; decimal texts agree with strtol.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/fehler.h"
#include "core/zahl.h"

namespace {

void Pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

// Spaces, an optional sign and decimal digits, nothing else.
bool Dezimaltext(const std::string &text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    return i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    const std::string text(reinterpret_cast<const char *>(daten), groesse);
    try {
        const std::int32_t wert = kessomat::LiesAnzahl(text);
        Pruefe(kessomat::LiesAnzahl(std::to_string(wert)) == wert);
        if (Dezimaltext(text)) {
            errno = 0;
            const long long referenz = std::strtoll(text.c_str(), nullptr, 10);
            Pruefe(errno == 0 && referenz == wert);
        }
    } catch (const kessomat::Konvertierungsfehler &fehler) {
        // what() is a C string: a NUL in the text ends it there, on both sides.
        Pruefe(std::string(fehler.what()) == kessomat::MeldungKeineZahl(text).c_str());
        if (Dezimaltext(text)) {
            // Only a value outside the 32-bit range is refused.
            errno = 0;
            const long long referenz = std::strtoll(text.c_str(), nullptr, 10);
            Pruefe(errno == ERANGE || referenz > INT32_MAX || referenz < INT32_MIN);
        }
    }
    return 0;
}
