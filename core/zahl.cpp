// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/zahl.h"

#include <optional>

#include "core/fehler.h"

namespace kessomat {
namespace {

// Turns text into a signed 32-bit integer, or throws with a message quoting the text. Spaces and
// sign are taken off first, then the prefix decides which reader gets the remaining digits. Both
// readers return an unsigned magnitude, and the sign is applied last. Failure travels up as an
// empty optional until the public function turns it into the exception.
int Hexziffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> Hexadezimal(std::string_view ziffern)
{
    if (ziffern.empty())
        return std::nullopt;
    std::uint32_t wert = 0;
    for (const char c : ziffern) {
        const int z = Hexziffer(c);
        // Tested before the shift, which would push occupied top bits out. Leading zeros leave
        // wert at 0, so they don't count towards the eight digits.
        if (z < 0 || (wert >> 28) != 0)  // not a digit, or a ninth significant one
            return std::nullopt;
        wert = (wert << 4) | static_cast<std::uint32_t>(z);
    }
    return wert;
}

std::optional<std::uint32_t> Dezimal(std::string_view ziffern, bool negativ)
{
    if (ziffern.empty())
        return std::nullopt;
    // The negative side reaches one further: -2147483648 is read, 2147483648 without a sign is
    // refused.
    const std::uint64_t grenze = negativ ? 2147483648u : 2147483647u;
    std::uint64_t wert = 0;
    for (const char c : ziffern) {
        if (c < '0' || c > '9')
            return std::nullopt;
        wert = wert * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps wert small enough that the next multiplication cannot
        // overflow 64 bits, however long the text.
        if (wert > grenze)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(wert);
}

std::optional<std::int32_t> Lies(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    bool negativ = false;
    if (text.front() == '+' || text.front() == '-') {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }

    std::optional<std::uint32_t> betrag;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        betrag = Hexadezimal(text.substr(1));
    else if (text.starts_with("0x") || text.starts_with("0X"))
        betrag = Hexadezimal(text.substr(2));
    else
        betrag = Dezimal(text, negativ);
    if (!betrag)
        return std::nullopt;

    // Two's complement in 32 bits: hexadecimal values wrap, decimal ones are
    // already within range.
    const std::uint32_t bits = negativ ? 0u - *betrag : *betrag;
    // $FFFFFFFF gives -1, and -$FFFFFFFF gives 1.
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::string MeldungKeineZahl(std::string_view text)
{
    return "''" + std::string(text) + "'' is not a valid integer value";
}

std::int32_t LiesAnzahl(std::string_view text)
{
    if (const auto wert = Lies(text))
        return *wert;
    // Lies shortens its own view, so the message quotes the text with its leading spaces and sign.
    throw Konvertierungsfehler(MeldungKeineZahl(text));
}

} // namespace kessomat
