// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/befehl.h"

#include "core/delta.h"
#include "core/zahl.h"

namespace kessomat {

void BefehlBerechnen(int chance, std::string_view anzahl, std::string_view trenner, const Anzeige &zeige)
{
    if (anzahl.empty())
        return;
    const std::int32_t n = LiesAnzahl(anzahl);

    // The expected value is shown before the delta is asked for: a negative
    // count still gets its expected value, and only then the error.
    const double erwartung = BerechneErwartung(chance, n);
    zeige(Ausgabe::Erwartungswert, FormatWert(erwartung, trenner));

    const double delta = BerechneDelta(chance, n);
    const DeltaBereich einfach = BildeBereich(erwartung, delta, 1, trenner);
    const DeltaBereich dreifach = BildeBereich(erwartung, delta, 3, trenner);
    zeige(Ausgabe::Unten1, einfach.Unten);
    zeige(Ausgabe::Oben1, einfach.Oben);
    zeige(Ausgabe::Abweichung1, einfach.Abweichung);
    zeige(Ausgabe::Unten3, dreifach.Unten);
    zeige(Ausgabe::Oben3, dreifach.Oben);
    zeige(Ausgabe::Abweichung3, dreifach.Abweichung);
}

} // namespace kessomat
