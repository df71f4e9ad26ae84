// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/programm.h"

#include <ostream>

#include "kessomat/version.h"
#include "permanenz/spalten.h"
#include "tabelle/dateien.h"
#include "tabelle/hilfe.h"
#include "tabelle/optionen.h"
#include "tabelle/schreiber.h"
#include "tabelle/tabellenzeile.h"

namespace kessomat::tabelle {
namespace {

permanenz::Darstellung DarstellungVon(const Optionen &o)
{
    return {.Trenner = o.Trenner, .Dezimalen = o.Dezimalen, .UntenAlsZahl = o.Ausgabeformat != Format::Text};
}

// The rows stream out as they are computed: a million counts need no more
// memory than one.
void SchreibeTabelle(const Optionen &o, std::ostream &aus)
{
    const auto spalten = Tabellenspalten(o.Beobachtet.has_value());
    const auto darstellung = DarstellungVon(o);
    const auto koepfe = permanenz::Koepfe(spalten);
    Schreiber schreiber(aus, o.Ausgabeformat, o.Trenner, permanenz::Ausrichtungen(spalten), Mindestbreiten(koepfe));
    schreiber.Schreibe(koepfe);
    for (const int chance : o.Chancen) {
        for (const Zaehlung &z : o.Coups) {
            for (std::int64_t n = z.Von; n <= z.Bis; n += z.Schritt) {
                const auto zeile = BildeTabellenzeile(chance, static_cast<std::int32_t>(n), o.Beobachtet);
                schreiber.Schreibe(permanenz::Texte(spalten, zeile, darstellung));
            }
        }
    }
}

// Reads the whole permanence before anything is written, so that a fault in
// it leaves standard output empty; then the picture, then the rows.
void SchreibePermanenz(const Optionen &o, std::istream &eingabe, std::ostream &aus)
{
    permanenz::Strichliste liste;
    permanenz::Verlauf verlauf;
    LiesPermanenz(*o.Permanenz, eingabe, liste, o.Plot ? &verlauf : nullptr);
    std::vector<permanenz::Zeile> zeilen = permanenz::Auswerten(liste, o.Chancen);
    if (o.NachEcart)
        permanenz::OrdneNachEcart(zeilen);
    if (o.Plot)
        ZeichneDatei(*o.Plot, zeilen, verlauf, Quellname(*o.Permanenz), o.Trenner);

    const auto spalten = permanenz::Spalten();
    const auto darstellung = DarstellungVon(o);
    std::vector<std::vector<std::string>> texte;
    for (const auto &zeile : zeilen)
        texte.push_back(permanenz::Texte(spalten, zeile, darstellung));
    const auto koepfe = permanenz::Koepfe(spalten);
    Schreiber schreiber(aus, o.Ausgabeformat, o.Trenner, permanenz::Ausrichtungen(spalten), Breiten(koepfe, texte));
    schreiber.Schreibe(koepfe);
    for (const auto &zeile : texte)
        schreiber.Schreibe(zeile);
}

} // namespace

int Programm(const std::vector<std::string> &argumente, std::string_view standardTrenner, std::istream &eingabe,
             std::ostream &aus, std::ostream &fehler)
{
    try {
        const Optionen o = LiesOptionen(argumente, standardTrenner);
        if (o.Hilfe) {
            aus << Hilfetext();
        } else if (o.Version) {
            aus << "kessomat-table " KESSOMAT_VERSION "\n";
        } else if (o.Permanenz) {
            SchreibePermanenz(o, eingabe, aus);
        } else {
            SchreibeTabelle(o, aus);
        }
    } catch (const Fehler &e) {
        // Bad arguments, a file that cannot be read or written, a fault of
        // the permanence: one line, and nothing on standard output.
        fehler << "kessomat-table: " << e.what() << "\n";
        return 2;
    }
    aus.flush();
    return aus ? 0 : 1;
}

} // namespace kessomat::tabelle
