// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/format.h"

#include <algorithm>
#include <bit>

#include "core/ziffern.h"

#include "core/utf8.h"

namespace kessomat {
namespace {

std::uint64_t ZehnHoch(int n)
{
    std::uint64_t p = 1;
    for (; n > 0; --n)
        p *= 10;
    return p;
}

// The second step: the 18-digit value cut after the second decimal and
// raised by one unit when the first digit cut is 5 or more, counted in
// hundredths, as decimal digits without leading zeros.
std::string Hundertstel(const Dezimalwert &wert)
{
    const int stellen = wert.Exponent + 2;  // hundredths = Ziffern * 10^stellen
    if (stellen >= 0)
        return std::to_string(wert.Ziffern) + std::string(static_cast<std::size_t>(stellen), '0');
    if (stellen < -SignifikanteStellen)
        return "0";  // below 0.001: the first digit cut is a zero
    const std::uint64_t teiler = ZehnHoch(-stellen);
    const bool aufrunden = wert.Ziffern % teiler >= teiler / 2;
    return std::to_string(wert.Ziffern / teiler + (aufrunden ? 1 : 0));
}

// "0.00": at least one integer digit, the separator, two decimals, and a
// minus only when something non-zero remains.
std::string MitTrenner(std::string hundertstel, bool negativ, std::string_view trenner)
{
    if (hundertstel.size() < 3)
        hundertstel.insert(0, 3 - hundertstel.size(), '0');
    const bool nichtNull = hundertstel.find_first_not_of('0') != std::string::npos;
    std::string text;
    text.reserve(hundertstel.size() + trenner.size() + 1);
    if (negativ && nichtNull)
        text.push_back('-');
    text.append(hundertstel, 0, hundertstel.size() - 2);
    text.append(trenner);
    text.append(hundertstel, hundertstel.size() - 2, 2);
    return text;
}

} // namespace

std::string Dezimaltrenner(std::string_view einstellung)
{
    return utf8::EinZeichen(einstellung) ? std::string(einstellung) : std::string(".");
}

std::string FormatBinaer(const BinaerWert &wert, std::string_view trenner)
{
    // Below 2^-8 even the 18-digit value stays under 0.005: no digit shows.
    if (wert.Mantisse == 0 || static_cast<int>(std::bit_width(wert.Mantisse)) + wert.Exponent <= -8)
        return "0" + std::string(trenner) + "00";
    return MitTrenner(Hundertstel(SignifikanteZiffern(wert.Mantisse, wert.Exponent)), wert.Negativ, trenner);
}

std::string FormatWert(Extended x, std::string_view trenner)
{
    using std::isinf;
    using std::isnan;
    if (isnan(x))
        return "NAN";
    if (isinf(x))
        return x < 0 ? "-INF" : "INF";
    return FormatBinaer(Zerlege(x), trenner);
}

} // namespace kessomat
