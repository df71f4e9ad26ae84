// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The permanence reader over arbitrary bytes. The first byte chooses the size
// of the pieces the rest is read in; read whole or in pieces, the outcome is
// the same. A refusal is one line naming the source and either the line or
// the empty permanence; an accepted permanence has exactly the numbers a
// plain reading of the text finds (comments cut, separators split, every
// word a number from 0 to 36 or the change of croupier "W", the double zero
// refused).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>

#include "permanenz/leser.h"

namespace {

void Pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

struct Ausgang {
    bool Gelesen = false;
    std::string Meldung;
    kessomat::permanenz::Strichliste Liste;
};

Ausgang Lies(std::string_view text, std::size_t stueck)
{
    Ausgang a;
    try {
        kessomat::permanenz::Permanenzleser leser("Standardeingabe", a.Liste, nullptr);
        for (std::size_t i = 0; i < text.size(); i += stueck)
            leser.Lies(text.substr(i, stueck));
        leser.Ende();
        a.Gelesen = true;
    } catch (const kessomat::permanenz::Permanenzfehler &fehler) {
        a.Meldung = fehler.what();
    }
    return a;
}

// The plain reading: false when some word is not a number from 0 to 36.
bool Schlicht(std::string_view text, std::array<std::uint64_t, 37> &treffer)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string wort;
    bool kommentar = false;
    const auto ende = [&] {
        // A change of croupier stands as a word of its own and counts no coup.
        if (wort.empty() || wort == "W") {
            wort.clear();
            return true;
        }
        // Leading zeros are read ("05" is 5), but zero itself once only: "00"
        // is the double zero of another wheel.
        const auto erste = wort.find_first_not_of('0');
        const std::string ziffern = erste == std::string::npos ? "0" : wort.substr(erste);
        const bool zahl = wort.find_first_not_of("0123456789") == std::string::npos && ziffern.size() <= 2
                          && std::stoi(ziffern) <= 36 && (erste != std::string::npos || wort.size() == 1);
        if (zahl)
            ++treffer[static_cast<std::size_t>(std::stoi(ziffern))];
        wort.clear();
        return zahl;
    };
    for (const char c : text) {
        if (c == '\n')
            kommentar = false;
        if (kommentar)
            continue;
        if (c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == ',' || c == ';'
            || c == '\n') {
            if (!ende())
                return false;
            kommentar = kommentar || c == '#';
        } else {
            wort += c;
        }
    }
    return ende();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const std::size_t stueck = daten[0] % 16 + 1;
    const std::string_view text(reinterpret_cast<const char *>(daten) + 1, groesse - 1);

    const Ausgang ganz = Lies(text, std::max<std::size_t>(text.size(), 1));
    const Ausgang teile = Lies(text, stueck);
    Pruefe(ganz.Gelesen == teile.Gelesen && ganz.Meldung == teile.Meldung);
    Pruefe(ganz.Liste.Treffer == teile.Liste.Treffer && ganz.Liste.Zuletzt == teile.Liste.Zuletzt);

    std::array<std::uint64_t, 37> treffer{};
    const bool schlicht = Schlicht(text, treffer);
    if (!ganz.Gelesen) {
        Pruefe(ganz.Meldung.starts_with("Standardeingabe"));
        Pruefe(ganz.Meldung.find('\n') == std::string::npos);
        const bool leer = ganz.Meldung == "Standardeingabe: die Permanenz enth\u00e4lt keinen Coup";
        Pruefe(leer || ganz.Meldung.starts_with("Standardeingabe, Zeile "));
        Pruefe(leer == (schlicht && std::accumulate(treffer.begin(), treffer.end(), std::uint64_t{0}) == 0));
        // The hint for a heading, after the quoted text, belongs to the first
        // line only.
        Pruefe(!ganz.Meldung.ends_with(" am Zeilenanfang \u00fcbersprungen")
               || ganz.Meldung.starts_with("Standardeingabe, Zeile 1: "));
        return 0;
    }
    Pruefe(schlicht);
    Pruefe(ganz.Liste.Treffer == treffer);
    Pruefe(std::accumulate(treffer.begin(), treffer.end(), std::uint64_t{0}) == ganz.Liste.Coups);
    for (const std::uint64_t zuletzt : ganz.Liste.Zuletzt)
        Pruefe(zuletzt <= ganz.Liste.Coups);
    return 0;
}
