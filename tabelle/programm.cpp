// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/programm.h"

#include <optional>
#include <ostream>
#include <span>

#include "kessomat/version.h"
#include "permanenz/kesselbild.h"
#include "permanenz/spalten.h"
#include "permanenz/trennschaerfe.h"
#include "permanenz/urteil.h"
#include "permanenz/wurfbild.h"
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

template <class Zeile>
void SchreibeZeilen(const Optionen &o, std::span<const permanenz::Spalte<Zeile>> spalten,
                    const std::vector<Zeile> &zeilen, std::ostream &aus)
{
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

// The spins a bias needs, one row per chance: with a factor the spins, with
// a permanence the least factor found after its spins.
struct Bedarfszeile {
    int Chance = 0;
    std::optional<std::int64_t> Coups;
    std::optional<double> Faktor;
    std::optional<int> Wurf;  // --throw: an arc of so many throw lengths instead of the chance
};

std::string Bedarfsname(const Bedarfszeile &z)
{
    if (z.Wurf)
        return "Wurf, " + std::to_string(*z.Wurf) + (*z.Wurf == 1 ? " Weite" : " Weiten");
    return std::string(Chancen[static_cast<std::size_t>(z.Chance)].Name);
}

std::string Faktortext(const std::optional<double> &faktor, const permanenz::Darstellung &d)
{
    return faktor ? permanenz::Dezimal(*faktor, 4, d) : "nie";
}

using DB = const permanenz::Darstellung &;

constexpr permanenz::Spalte<Bedarfszeile> Bedarfsspalten[] = {
    {"Chance", permanenz::Ausrichtung::Links,
     [](const Bedarfszeile &z, DB) { return Bedarfsname(z); }},
    {"Faktor", permanenz::Ausrichtung::Rechts, [](const Bedarfszeile &z, DB d) { return Faktortext(z.Faktor, d); }},
    {"Coups", permanenz::Ausrichtung::Rechts,
     [](const Bedarfszeile &z, DB) { return z.Coups ? std::to_string(*z.Coups) : std::string("nie"); }},
};

void SchreibeBedarf(const Optionen &o, std::istream &eingabe, std::ostream &aus)
{
    std::vector<Bedarfszeile> zeilen;
    if (o.Wurf) {
        zeilen.push_back({0, permanenz::CoupsNoetigWurf(*o.Wurf, *o.Faktor), o.Faktor, o.Wurf});
    } else if (o.Faktor) {
        for (const int chance : o.Chancen)
            zeilen.push_back({chance, permanenz::CoupsNoetig(chance, *o.Faktor), o.Faktor, std::nullopt});
    } else {
        permanenz::Strichliste liste;
        liste.Zuruecknehmbar = false;
        LiesPermanenz(*o.Permanenz, eingabe, liste, nullptr);
        for (const int chance : o.Chancen) {
            const auto n = static_cast<std::int64_t>(liste.Coups);
            zeilen.push_back({chance, n, permanenz::KleinsterFaktor(chance, n), std::nullopt});
        }
    }
    SchreibeZeilen<Bedarfszeile>(o, Bedarfsspalten, zeilen, aus);
}

// Reads the whole permanence before anything is written, so that a fault in
// it leaves standard output empty; then the pictures, then the rows.
void SchreibePermanenz(const Optionen &o, std::istream &eingabe, std::ostream &aus)
{
    permanenz::Strichliste liste;
    liste.Zuruecknehmbar = false;
    // The rows need only the bets' evidence; the verdict and its pictures
    // every test's.
    if (!o.Kessel && !o.KesselBild && !o.WurfBild)
        liste.Beweis = permanenz::Beweislage(permanenz::Beweislage::NurSaetze{});
    permanenz::Verlauf verlauf;
    LiesPermanenz(*o.Permanenz, eingabe, liste, o.Plot ? &verlauf : nullptr);
    if (o.Kessel || o.KesselBild || o.WurfBild) {
        const auto urteil = permanenz::Urteile(liste);
        if (o.KesselBild)
            SchreibeDatei(*o.KesselBild,
                          [&](std::ostream &svg) { svg << permanenz::ZeichneKessel(liste, urteil, o.Trenner); });
        if (o.WurfBild)
            SchreibeDatei(*o.WurfBild, [&](std::ostream &svg) { svg << permanenz::ZeichneWurf(liste, urteil, o.Trenner); });
        if (o.Kessel) {
            SchreibeZeilen(o, permanenz::Urteilsspalten(), urteil.Zeilen, aus);
            return;
        }
    }
    std::vector<permanenz::Zeile> zeilen = permanenz::Auswerten(liste, o.Chancen);
    if (o.NachEcart)
        permanenz::OrdneNachEcart(zeilen);
    if (o.Plot)
        ZeichneDatei(*o.Plot, zeilen, verlauf, Quellname(*o.Permanenz), o.Trenner);
    SchreibeZeilen(o, permanenz::Spalten(), zeilen, aus);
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
        } else if (o.CoupsNoetig) {
            SchreibeBedarf(o, eingabe, aus);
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
