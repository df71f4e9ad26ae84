// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/delta.h"

#include <cmath>

namespace kessomat {

// Turns a chance and a count of coups into expected hits, their standard deviation and the two
// bands around them, as values and as texts. The expected value and delta are rounded to doubles
// first, and the bands are then formed from those doubles in extended precision. Texts and hit
// ranges both read the same stored bounds, so these must be filled before either is asked for.
double BerechneErwartung(int index, std::int32_t n)
{
    return rechnung::Erwartung<Extended>(index, n);
}

double BerechneDelta(int index, std::int32_t n)
{
    const Extended varianz = rechnung::Varianz<Extended>(index, n);
    // The variance has the sign of n, since every chance covers fewer than 37 pockets. Zero coups
    // pass and give a delta of 0.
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
    return {UntenText(band, trenner), FormatWert(band.Oben, trenner), FormatWert(band.Abweichung, trenner)};
}

std::string UntenText(const BandGrenzen &band, std::string_view trenner)
{
    // The sign of the extended difference decides, not its rounded text: a
    // difference of exactly zero is shown as the formatted zero.
    return band.Unten < 0 ? std::string(UntenAbgeschnitten) : FormatWert(band.Unten, trenner);
}

Rechnung BerechneWerte(int index, std::int32_t n)
{
    Rechnung r;
    r.Erwartung = BerechneErwartung(index, n);
    r.Delta = BerechneDelta(index, n);
    // BildeBereich's two halves, so that the bounds kept are the very values
    // the texts are formatted from.
    r.Grenzen1 = BildeGrenzen(r.Erwartung, r.Delta, 1);
    r.Grenzen3 = BildeGrenzen(r.Erwartung, r.Delta, 3);
    return r;
}

Rechnung Berechne(int index, std::int32_t n, std::string_view trenner)
{
    Rechnung r = BerechneWerte(index, n);
    r.Texte = {FormatWert(r.Erwartung, trenner), BereichTexte(r.Grenzen1, trenner),
               BereichTexte(r.Grenzen3, trenner)};
    return r;
}

namespace {

Trefferspanne Spanne(const BandGrenzen &band)
{
    using std::ceil;
    using std::floor;
    // Rounds inward to whole hits: 43.65 to 53.65 gives 44 to 53. A lower bound at or below zero
    // starts at 0, as hits cannot be negative.
    return {band.Unten <= 0 ? std::int64_t{0} : static_cast<std::int64_t>(ceil(band.Unten)),
            static_cast<std::int64_t>(floor(band.Oben))};
}

Extended EcartWert(const Rechnung &r, std::int64_t treffer)
{
    // Divides by the stored delta, so n must be above 0. With E = 10 and delta = 3.119, 5 hits
    // give -1.60.
    return (Extended(treffer) - Extended(r.Erwartung)) / Extended(r.Delta);
}

} // namespace

Trefferspanne Rechnung::Spanne1() const { return Spanne(Grenzen1); }
Trefferspanne Rechnung::Spanne3() const { return Spanne(Grenzen3); }

std::string Rechnung::EcartText(std::int64_t treffer, std::string_view trenner) const
{
    return FormatWert(EcartWert(*this, treffer), trenner);
}

double Rechnung::Ecart(std::int64_t treffer) const
{
    return static_cast<double>(EcartWert(*this, treffer));
}

} // namespace kessomat
