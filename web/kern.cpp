// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's way into the calculator: a plain C interface over the core, for
// the WebAssembly module. Every number and every text the page shows comes
// from here; the page itself only moves texts between the core and its
// controls.
#include "web/kern.h"

#include <string>

#include "core/delta.h"
#include "core/fehler.h"
#include "core/zahl.h"

namespace {

// The last answer, kept until the next call: the page copies it at once.
std::string antwort;

constexpr char Trenner = '\n';

} // namespace

extern "C" {

const char *kessomat_berechne(int chance, const char *anzahl, const char *dezimaltrenner)
{
    // Seven texts and the message, each line empty where nothing changes.
    std::string texte[7];
    std::string meldung;
    const std::string text = anzahl ? anzahl : "";
    if (!text.empty() && chance >= 0 && chance < kessomat::AnzahlChancen) {
        const std::string trenner = kessomat::Dezimaltrenner(dezimaltrenner ? dezimaltrenner : "");
        try {
            const std::int32_t n = kessomat::LiesAnzahl(text);
            // The expected value first: a negative count shows it before the
            // delta fails.
            const double erwartung = kessomat::BerechneErwartung(chance, n);
            texte[0] = kessomat::FormatWert(erwartung, trenner);
            const double delta = kessomat::BerechneDelta(chance, n);
            const kessomat::DeltaBereich einfach = kessomat::BildeBereich(erwartung, delta, 1, trenner);
            const kessomat::DeltaBereich dreifach = kessomat::BildeBereich(erwartung, delta, 3, trenner);
            texte[1] = einfach.Unten;
            texte[2] = einfach.Oben;
            texte[3] = einfach.Abweichung;
            texte[4] = dreifach.Unten;
            texte[5] = dreifach.Oben;
            texte[6] = dreifach.Abweichung;
        } catch (const kessomat::Fehler &fehler) {
            meldung = kessomat::MitSchlusspunkt(fehler.what());
        }
    }
    antwort.clear();
    for (const std::string &t : texte) {
        antwort += t;
        antwort += Trenner;
    }
    antwort += meldung;
    return antwort.c_str();
}

const char *kessomat_hilfe(void)
{
    antwort = kessomat::MitSchlusspunkt("No context-sensitive help installed");
    return antwort.c_str();
}

int kessomat_anzahl_chancen(void)
{
    return kessomat::AnzahlChancen;
}

const char *kessomat_chance(int index)
{
    antwort.clear();
    if (index >= 0 && index < kessomat::AnzahlChancen)
        antwort = kessomat::Chancen[static_cast<std::size_t>(index)].Name;
    return antwort.c_str();
}

} // extern "C"
