// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// kessomat-table's arguments, one per line of the input. Either they are
// refused with one German line, exit status 2 and nothing on standard
// output, or every option read is within its range; small tables are then
// written and have one line per row.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tabelle/tabelle.h"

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
    for (std::string zeile; std::getline(ein, zeile);)
        argumente.push_back(zeile);

    Optionen o;
    try {
        o = LiesOptionen(argumente, ",");
    } catch (const Eingabefehler &fehler) {
        std::ostringstream aus, meldung;
        Pruefe(Programm(argumente, ",", aus, meldung) == 2);
        Pruefe(aus.str().empty());
        Pruefe(meldung.str().starts_with("kessomat-table: "));
        Pruefe(meldung.str().ends_with("\n"));
        return 0;
    }
    if (o.Hilfe || o.Version)
        return 0;

    std::int64_t zeilen = 0;
    for (const int chance : o.Chancen)
        Pruefe(chance >= 0 && chance <= 9);
    for (const Zaehlung &z : o.Coups) {
        Pruefe(z.Von >= 0 && z.Von <= z.Bis && z.Bis <= 2147483647 && z.Schritt >= 1);
        zeilen += (z.Bis - z.Von) / z.Schritt + 1;
    }
    Pruefe(o.Dezimalen >= 0 && o.Dezimalen <= 15);
    Pruefe(!o.Beobachtet || (zeilen == 1 && *o.Beobachtet <= o.Coups.front().Von));

    zeilen *= static_cast<std::int64_t>(o.Chancen.size());
    if (zeilen <= 20) {
        std::ostringstream aus, meldung;
        Pruefe(Programm(argumente, ",", aus, meldung) == 0);
        Pruefe(meldung.str().empty());
        const std::string text = aus.str();
        Pruefe(std::count(text.begin(), text.end(), '\n') == zeilen + 1);
    }
    return 0;
}
