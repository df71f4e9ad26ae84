// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The desktop core's texts, for the page's tests to compare with. Reads lines
// "chance count" from standard input and writes, for each, the seven texts
// separated by tabs, or the error's message after the expected value where
// the delta fails. The first argument is the decimal separator.
#include <iostream>
#include <string>

#include "core/delta.h"

int main(int argc, char **argv)
{
    const std::string trenner = kessomat::Dezimaltrenner(argc > 1 ? argv[1] : ".");
    int chance = 0;
    long long anzahl = 0;
    while (std::cin >> chance >> anzahl) {
        const auto n = static_cast<std::int32_t>(anzahl);
        const double e = kessomat::BerechneErwartung(chance, n);
        std::cout << kessomat::FormatWert(e, trenner);
        try {
            const double d = kessomat::BerechneDelta(chance, n);
            for (const int faktor : {1, 3}) {
                const kessomat::DeltaBereich b = kessomat::BildeBereich(e, d, faktor, trenner);
                std::cout << '\t' << b.Unten << '\t' << b.Oben << '\t' << b.Abweichung;
            }
        } catch (const kessomat::Fehler &fehler) {
            std::cout << '\t' << kessomat::MitSchlusspunkt(fehler.what());
        }
        std::cout << '\n';
    }
    return 0;
}
