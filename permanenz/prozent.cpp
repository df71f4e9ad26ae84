// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/prozent.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kessomat::statistik {
namespace {

// The probability in units of 10^-D percent is X p with X = 10^(D + 2); it
// rounds to N exactly when X p lies in [N - 1/2, N + 1/2] (never on an end).
// So N = floor(X unten + 1/2) = ceil(X oben - 1/2) decides the digits.

std::uint64_t Zehnhoch(int d)
{
    std::uint64_t x = 1;
    for (int i = 0; i < d; ++i)
        x *= 10;
    return x;
}

std::string Text(std::uint64_t einheiten, int dezimalen, std::string_view trenner)
{
    const std::uint64_t teiler = Zehnhoch(dezimalen);
    std::string text = std::to_string(einheiten / teiler);
    if (dezimalen > 0) {
        const std::string rest = std::to_string(einheiten % teiler);
        text += trenner;
        text.append(static_cast<std::size_t>(dezimalen) - rest.size(), '0');
        text += rest;
    }
    return text;
}

} // namespace

std::optional<std::string> ProzentText(const Schranken &schranken, int dezimalen, std::string_view trenner)
{
    // X is exact in a double; each product is rounded once, by at most half
    // a unit of its last place, so the next double outward bounds it.
    constexpr double Unendlich = std::numeric_limits<double>::infinity();
    const auto x = static_cast<double>(Zehnhoch(dezimalen + 2));
    const double unten = std::nextafter(schranken.Unten * x, -Unendlich);
    const double oben = std::nextafter(schranken.Oben * x, Unendlich);
    // Below 2^51 adding a half is exact.
    if (oben >= 0x1p51)
        return std::nullopt;
    const double n = std::floor(unten + 0.5);
    if (n != std::ceil(oben - 0.5))
        return std::nullopt;
    return Text(static_cast<std::uint64_t>(n), dezimalen, trenner);
}

std::optional<std::string> ProzentText(const Festschranken &schranken, int dezimalen, std::string_view trenner)
{
    const Ganzzahl x2 = Ganzzahl(2) * Zehnhoch(dezimalen + 2);
    const Ganzzahl halb = Zweihoch(schranken.Bits);
    const int bits = schranken.Bits + 1;
    const Ganzzahl unten = (x2 * schranken.Unten + halb) >> bits;
    const Ganzzahl zaehler = x2 * schranken.Oben;
    const Ganzzahl oben = zaehler <= halb ? Ganzzahl(0) : Ganzzahl((zaehler - halb + Zweihoch(bits) - 1) >> bits);
    if (unten != oben)
        return std::nullopt;
    return Text(static_cast<std::uint64_t>(unten), dezimalen, trenner);
}

} // namespace kessomat::statistik
