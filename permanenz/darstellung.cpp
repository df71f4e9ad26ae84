// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/darstellung.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/format.h"

namespace kessomat::permanenz {

std::string Prozent(const statistik::Wahrscheinlichkeit &wahrscheinlichkeit, const Darstellung &darstellung)
{
    return wahrscheinlichkeit.Prozent(darstellung.Dezimalen, darstellung.Trenner);
}

std::string Dezimal(double wert, int dezimalen, const Darstellung &darstellung)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", dezimalen, wert);
    return MitTrenner(text, darstellung.Trenner);
}

// Works on text already printed, so the locale read here must still be the one the number was
// printed under.
std::string MitTrenner(std::string text, std::string_view trenner)
{
    // The locale's point may be longer than one byte, hence strlen in the replacement below.
    const char *punkt = std::localeconv()->decimal_point;
    // A number printed with no decimals holds no point and comes back unchanged.
    if (const auto stelle = text.find(punkt); stelle != std::string::npos)
        text.replace(stelle, std::strlen(punkt), trenner);
    return text;
}

std::string Gruppiert(std::uint64_t zahl, std::string_view zwischen)
{
    const std::string ziffern = std::to_string(zahl);
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one at i = 1 (six left) and at i = 4 (three left). Without i > 0, 123 would start with
        // one.
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            text += zwischen;
        text += ziffern[i];
    }
    return text;
}

std::string Prozent(double wahrscheinlichkeit, const Darstellung &darstellung)
{
    // In whole units of the last decimal, rounded half away from zero: the
    // same in every build (the page's printf costs a frame's share for the
    // 318 values of a table), and exact where the units fit a double's 53
    // bits, as they do for 0 to 100 % at up to 13 decimals.
    double einheiten = wahrscheinlichkeit * 100;
    std::uint64_t teiler = 1;
    for (int i = 0; i < darstellung.Dezimalen; ++i)
        teiler *= 10;
    einheiten = std::round(einheiten * static_cast<double>(teiler));
    // Written as a negation so that NaN, which fails both comparisons, also goes to printf, as do
    // negative values and those from 2^53 up. It must come before the cast, which is undefined for
    // such values.
    if (!(einheiten >= 0 && einheiten < 0x1p53))
        return Dezimal(wahrscheinlichkeit * 100, darstellung.Dezimalen, darstellung);
    // With two decimals, 0.0705 becomes 705 units: 705 / 100 gives 7, the remainder 5 is padded to
    // 05, and the text is 7.05.
    const auto ganz = static_cast<std::uint64_t>(einheiten);
    std::string text = std::to_string(ganz / teiler);
    if (darstellung.Dezimalen > 0) {
        const std::string rest = std::to_string(ganz % teiler);
        text += darstellung.Trenner;
        // The remainder is below teiler, so it has at most Dezimalen digits and the unsigned
        // difference cannot wrap.
        text.append(static_cast<std::size_t>(darstellung.Dezimalen) - rest.size(), '0');
        text += rest;
    }
    return text;
}

std::string Rechnertext(const Rechnung &rechnung, Ausgabe ausgabe, const Darstellung &darstellung)
{
    const std::string_view trenner = darstellung.Trenner;
    // The cut is recognised by the text UntenText returns, so both sides must keep using
    // UntenAbgeschnitten; other lower limits pass through unchanged.
    const auto unten = [&](const BandGrenzen &band) {
        std::string text = UntenText(band, trenner);
        return darstellung.UntenAlsZahl && text == UntenAbgeschnitten ? FormatWert(0, trenner) : text;
    };
    switch (ausgabe) {
    case Ausgabe::Erwartungswert: return FormatWert(rechnung.Erwartung, trenner);
    case Ausgabe::Unten1: return unten(rechnung.Grenzen1);
    case Ausgabe::Oben1: return FormatWert(rechnung.Grenzen1.Oben, trenner);
    case Ausgabe::Abweichung1: return FormatWert(rechnung.Grenzen1.Abweichung, trenner);
    case Ausgabe::Unten3: return unten(rechnung.Grenzen3);
    case Ausgabe::Oben3: return FormatWert(rechnung.Grenzen3.Oben, trenner);
    case Ausgabe::Abweichung3: return FormatWert(rechnung.Grenzen3.Abweichung, trenner);
    }
    // Reached only by a value that matches no case.
    return {};
}

} // namespace kessomat::permanenz
