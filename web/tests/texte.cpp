// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The desktop core's texts, for the page's tests to compare with. Reads lines
// "chance count" from standard input and runs the calculate command for
// each: writes the texts it shows, separated by tabs, and the error's message
// after them where it fails. The first argument is the decimal separator.
#include <iostream>
#include <string>

#include "core/befehl.h"
#include "core/fehler.h"
#include "core/format.h"

int main(int argc, char **argv)
{
    const std::string trenner = kessomat::Dezimaltrenner(argc > 1 ? argv[1] : ".");
    int chance = 0;
    std::string anzahl;
    while (std::cin >> chance >> anzahl) {
        std::string zeile;
        const auto zeige = [&zeile](kessomat::Ausgabe, const std::string &text) {
            zeile += (zeile.empty() ? "" : "\t") + text;
        };
        try {
            kessomat::BefehlBerechnen(chance, anzahl, trenner, zeige);
        } catch (const kessomat::Fehler &fehler) {
            zeile += "\t" + kessomat::MitSchlusspunkt(fehler.what());
        }
        std::cout << zeile << '\n';
    }
    return 0;
}
