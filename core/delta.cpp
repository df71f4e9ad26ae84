// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/delta.h"


namespace kessomat {

double BerechneErwartung(int index, std::int32_t n)
{
    return rechnung::Erwartung<Extended>(index, n);
}

double BerechneDelta(int index, std::int32_t n)
{
    const Extended varianz = rechnung::Varianz<Extended>(index, n);
    if (varianz < 0)
        throw Gleitkommafehler(std::string(MeldungUngueltigeOperation));
    return rechnung::Wurzel(varianz);
}

BandGrenzen BildeGrenzen(double erwartung, double delta, int faktor)
{
    return rechnung::Bereich<Extended>(erwartung, delta, faktor);
}

DeltaBereich BildeBereich(double erwartung, double delta, int faktor, std::string_view trenner)
{
    return BereichTexte(BildeGrenzen(erwartung, delta, faktor), trenner);
}

DeltaBereich BereichTexte(const BandGrenzen &band, std::string_view trenner)
{
    // The sign of the extended difference decides, not its rounded text: a
    // difference of exactly zero is shown as the formatted zero.
    return {
        band.Unten < 0 ? std::string(UntenAbgeschnitten) : FormatWert(band.Unten, trenner),
        FormatWert(band.Oben, trenner),
        FormatWert(band.Abweichung, trenner),
    };
}

Ergebnis Berechne(int index, std::int32_t n, std::string_view trenner)
{
    const double erwartung = BerechneErwartung(index, n);
    const double delta = BerechneDelta(index, n);
    return {
        FormatWert(erwartung, trenner),
        BildeBereich(erwartung, delta, 1, trenner),
        BildeBereich(erwartung, delta, 3, trenner),
    };
}

} // namespace kessomat
