// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's way into the calculator: a plain C interface over the core, for
// the WebAssembly module. Every number and every text the page shows comes
// from here; the page itself only moves texts between the core and its
// controls.
#include "web/kern.h"

#include <string>

#include "core/befehl.h"
#include "core/chancen.h"
#include "core/fehler.h"
#include "core/format.h"

namespace {

// The last answer, kept until the next call: the page copies it at once.
std::string antwort;

constexpr char Trenner = '\n';

} // namespace

extern "C" {

const char *kessomat_berechne(int chance, const char *anzahl, const char *dezimaltrenner)
{
    // Seven texts and the message, each line empty where nothing changes.
    std::string texte[kessomat::AnzahlAusgaben];
    std::string meldung;
    if (chance >= 0 && chance < kessomat::AnzahlChancen) {
        try {
            kessomat::BefehlBerechnen(chance, anzahl ? anzahl : "",
                                      kessomat::Dezimaltrenner(dezimaltrenner ? dezimaltrenner : ""),
                                      [&texte](kessomat::Ausgabe ausgabe, const std::string &text) {
                                          texte[static_cast<std::size_t>(ausgabe)] = text;
                                      });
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
    antwort = kessomat::MitSchlusspunkt(kessomat::MeldungKeineHilfe);
    return antwort.c_str();
}

int kessomat_anzahl_chancen(void)
{
    return kessomat::AnzahlChancen;
}

const char *kessomat_panel(int ausgabe)
{
    antwort.clear();
    if (ausgabe >= 0 && static_cast<std::size_t>(ausgabe) < kessomat::AnzahlAusgaben)
        antwort = kessomat::AusgabePanels[static_cast<std::size_t>(ausgabe)];
    return antwort.c_str();
}

const char *kessomat_chance(int index)
{
    antwort.clear();
    if (index >= 0 && index < kessomat::AnzahlChancen)
        antwort = kessomat::Chancen[static_cast<std::size_t>(index)].Name;
    return antwort.c_str();
}

} // extern "C"
