// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/darstellung.h"

#include <cstdio>

#include "core/format.h"

namespace kessomat::permanenz {

std::string Prozent(const statistik::Wahrscheinlichkeit &wahrscheinlichkeit, const Darstellung &darstellung)
{
    return wahrscheinlichkeit.Prozent(darstellung.Dezimalen, darstellung.Trenner);
}

std::string Prozent(double wahrscheinlichkeit, const Darstellung &darstellung)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", darstellung.Dezimalen, wahrscheinlichkeit * 100);
    std::string ergebnis = text;
    if (const auto punkt = ergebnis.find('.'); punkt != std::string::npos)
        ergebnis.replace(punkt, 1, darstellung.Trenner);
    return ergebnis;
}

std::string Rechnertext(const Rechnung &rechnung, Ausgabe ausgabe, const Darstellung &darstellung)
{
    const std::string_view trenner = darstellung.Trenner;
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
    return {};
}

} // namespace kessomat::permanenz
