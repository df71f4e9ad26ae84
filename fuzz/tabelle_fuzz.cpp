// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// kessomat-table's arguments, separated by NUL bytes as the system hands
// them to a program (so that an argument can hold a line break). Either they
// are refused with one German line, exit status 2 and nothing on standard
// output, or every option read is within its range; small tables are then
// written and have one line per row. A permanence or a picture would read or
// write files the input names: those runs end after the options are read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tabelle/optionen.h"
#include "tabelle/programm.h"

namespace {

void Pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    using namespace kessomat::tabelle;
    std::vector<std::string> argumente;
    std::istringstream ein(std::string(reinterpret_cast<const char *>(daten), groesse));
    for (std::string argument; std::getline(ein, argument, '\0');)
        argumente.push_back(argument);
    std::istringstream leer;

    Optionen o;
    try {
        o = LiesOptionen(argumente, ",");
    } catch (const Eingabefehler &fehler) {
        std::ostringstream aus, meldung;
        Pruefe(Programm(argumente, ",", leer, aus, meldung) == 2);
        Pruefe(aus.str().empty());
        const std::string text = meldung.str();
        Pruefe(text.starts_with("kessomat-table: "));
        Pruefe(text.ends_with("\n"));
        Pruefe(std::count(text.begin(), text.end(), '\n') == 1);
        return 0;
    }
    if (o.Hilfe || o.Version || o.Permanenz)
        return 0;

    // A separator that passed leaves every number readable.
    Pruefe(!o.Trenner.empty() && o.Trenner.find_first_of("0123456789+- \t\r\n\v\f\"") == std::string::npos);
    Pruefe(o.Trenner.size() != 1 || o.Trenner[0] != CsvTrenner(o.Trenner));

    std::int64_t zeilen = 0, meisteCoups = 0;
    for (const int chance : o.Chancen)
        Pruefe(chance >= 0 && chance <= 9);
    for (const Zaehlung &z : o.Coups) {
        Pruefe(z.Von >= 0 && z.Von <= z.Bis && z.Bis <= 2147483647 && z.Schritt >= 1);
        zeilen += (z.Bis - z.Von) / z.Schritt + 1;
        meisteCoups = std::max(meisteCoups, z.Bis);
    }
    Pruefe(o.Dezimalen >= 0 && o.Dezimalen <= 15);
    Pruefe(!o.Beobachtet || (zeilen == 1 && *o.Beobachtet <= o.Coups.front().Von));

    // Many decimals of billions of coups are worked out in integers over
    // the whole width of the distribution, a good part of a second a row
    // under the fuzzer's instrumentation: such tables are only read.
    zeilen *= static_cast<std::int64_t>(o.Chancen.size());
    if (zeilen <= 20 && (o.Dezimalen <= 4 || meisteCoups <= 10'000'000)) {
        std::ostringstream aus, meldung;
        Pruefe(Programm(argumente, ",", leer, aus, meldung) == 0);
        Pruefe(meldung.str().empty());
        const std::string text = aus.str();
        Pruefe(std::count(text.begin(), text.end(), '\n') == zeilen + 1);
    }
    return 0;
}
