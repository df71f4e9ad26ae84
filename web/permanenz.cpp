// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's way into the permanence evaluation: a plain C interface over
// the library, for the WebAssembly module. It keeps the spins, hands pieces
// of text to the library's reader and joins the library's texts into the
// table tool's TSV; it computes and formats nothing of its own.
#include "web/permanenz.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/chancen.h"
#include "core/format.h"
#include "core/zitat.h"
#include "permanenz/auswertung.h"
#include "permanenz/bild.h"
#include "permanenz/kesselbild.h"
#include "permanenz/leser.h"
#include "permanenz/niederschrift.h"
#include "permanenz/saetze.h"
#include "permanenz/spalten.h"
#include "permanenz/urteil.h"

namespace {

using namespace kessomat::permanenz;

struct Permanenz {
    Strichliste Liste;
    Verlauf Spins;
};

// A text being read, beside the spins entered until it is whole.
struct Lesung {
    explicit Lesung(std::string quelle) : Leser(std::move(quelle), Neu.Liste, &Neu.Spins) {}
    Permanenz Neu;
    Permanenzleser Leser;
};

// Said for a piece of text that no reading waits for.
constexpr std::string_view KeineLesung = "permanenz_lies ohne permanenz_lies_anfang";

Permanenz eingegeben;
std::unique_ptr<Lesung> lesung;
std::string lesefehler;  // the fault that ended the last reading

// The rows of the spins entered, computed once for each state of them.
std::uint64_t stand = 0, zeilenstand = ~std::uint64_t{0};
std::vector<Zeile> zeilen;
std::string tabellentrenner = ".";

// The last answer, kept until the next call: the page copies it at once.
std::string antwort;

const char *Antwort(std::string text)
{
    antwort = std::move(text);
    return antwort.c_str();
}

void Geaendert()
{
    ++stand;
}

const std::vector<Zeile> &Zeilen()
{
    if (zeilenstand != stand) {
        static const std::vector<int> alle = [] {
            std::vector<int> chancen(kessomat::AnzahlChancen);
            std::iota(chancen.begin(), chancen.end(), 0);
            return chancen;
        }();
        zeilen = eingegeben.Liste.Coups > 0 ? Auswerten(eingegeben.Liste, alle) : std::vector<Zeile>{};
        zeilenstand = stand;
    }
    return zeilen;
}

// The wheel's verdict on the spins entered, worked out once for each state
// of them: the page asks for its sentence and for its picture.
const Kesselurteil &Urteil()
{
    static std::uint64_t urteilsstand = ~std::uint64_t{0};
    static Kesselurteil urteil;
    if (urteilsstand != stand) {
        urteil = Urteile(eingegeben.Liste);
        urteilsstand = stand;
    }
    return urteil;
}

// The columns that show the calculator's texts for the bet's chance: every
// row of a chance shares its calculation, so each chance's texts are formed
// once per table. In the browser's software extended arithmetic that saves
// a quarter of a table's time.
std::vector<bool> JeChance(std::span<const Spalte<Zeile>> spalten)
{
    std::vector<bool> jeChance;
    for (const auto &spalte : spalten)
        jeChance.push_back(std::find(Rechnerkoepfe.begin(), Rechnerkoepfe.end(), spalte.Kopf) != Rechnerkoepfe.end());
    return jeChance;
}

// The rows as the tool's TSV: fields separated by tabs, each line ended.
void Tsv(const std::vector<Zeile> &zeilen, const Darstellung &darstellung, std::string &ziel)
{
    const auto spalten = Spalten();
    const std::vector<bool> jeChance = JeChance(spalten);
    std::vector<std::string> geteilt(spalten.size());
    const Zeile *vorige = nullptr;
    for (const Zeile &zeile : zeilen) {
        const bool neu = !vorige || vorige->Satz->Chance != zeile.Satz->Chance || vorige->Coups != zeile.Coups;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            if (i > 0)
                ziel += '\t';
            if (!jeChance[i])
                ziel += spalten[i].Text(zeile, darstellung);
            else if (neu)
                ziel += geteilt[i] = spalten[i].Text(zeile, darstellung);
            else
                ziel += geteilt[i];
        }
        ziel += '\n';
        vorige = &zeile;
    }
}

// A number for the page to sort by, with the digits that read back as the
// same double.
void Zahl(double wert, char ende, std::string &ziel)
{
    char puffer[32];
    const int laenge = std::snprintf(puffer, sizeof puffer, "%.17g", wert);
    ziel.append(puffer, static_cast<std::size_t>(laenge));
    ziel += ende;
}

const char *Lesefehler()
{
    return Antwort(lesefehler.empty() ? std::string(KeineLesung) : lesefehler);
}

// The reading ends early with a fault; the spins entered stay.
const char *Abbruch(const kessomat::Fehler &fehler)
{
    lesefehler = fehler.what();
    lesung.reset();
    return Antwort(lesefehler);
}

} // namespace

extern "C" {

int permanenz_coups(void)
{
    return static_cast<int>(eingegeben.Liste.Coups);
}

const char *permanenz_tippe(int zahl)
{
    try {
        Eintragen(zahl, eingegeben.Liste, &eingegeben.Spins);
    } catch (const kessomat::Fehler &fehler) {
        return Antwort(fehler.what());
    }
    Geaendert();
    return Antwort({});
}

int permanenz_zurueck(void)
{
    const int zahl = Zuruecknehmen(eingegeben.Liste, eingegeben.Spins);
    if (zahl >= 0)
        Geaendert();
    return zahl;
}

void permanenz_neu(void)
{
    eingegeben = {};
    Geaendert();
}

void permanenz_lies_anfang(const char *quelle)
{
    lesung = std::make_unique<Lesung>(kessomat::Lesbar(quelle ? quelle : ""));
    lesefehler.clear();
}

const char *permanenz_lies(const uint8_t *stueck, int laenge)
{
    if (!lesung)
        return Lesefehler();
    try {
        if (laenge > 0)
            lesung->Leser.Lies({reinterpret_cast<const char *>(stueck), static_cast<std::size_t>(laenge)});
    } catch (const kessomat::Fehler &fehler) {
        return Abbruch(fehler);
    }
    return Antwort({});
}

const char *permanenz_lies_ende(void)
{
    if (!lesung)
        return Lesefehler();
    try {
        lesung->Leser.Ende();
    } catch (const kessomat::Fehler &fehler) {
        return Abbruch(fehler);
    }
    eingegeben = std::move(lesung->Neu);
    lesung.reset();
    Geaendert();
    return Antwort({});
}

int permanenz_spins(uint8_t *ziel, int von, int anzahl)
{
    const std::uint64_t n = eingegeben.Spins.Groesse();
    if (von < 0 || anzahl <= 0 || static_cast<std::uint64_t>(von) >= n)
        return 0;
    const std::uint64_t bis = std::min(n, static_cast<std::uint64_t>(von) + static_cast<std::uint64_t>(anzahl));
    for (std::uint64_t i = static_cast<std::uint64_t>(von); i < bis; ++i)
        *ziel++ = eingegeben.Spins[i];
    return static_cast<int>(bis - static_cast<std::uint64_t>(von));
}

const char *permanenz_setze(const uint8_t *spins, int anzahl)
{
    const std::uint64_t vorher = eingegeben.Liste.Coups;
    try {
        for (int i = 0; i < anzahl; ++i)
            Eintragen(spins[i], eingegeben.Liste, &eingegeben.Spins);
    } catch (const kessomat::Fehler &fehler) {
        while (eingegeben.Liste.Coups > vorher)
            Zuruecknehmen(eingegeben.Liste, eingegeben.Spins);
        return Antwort(fehler.what());
    }
    if (anzahl > 0)
        Geaendert();
    return Antwort({});
}

const char *permanenz_text(int von, int anzahl)
{
    if (von < 0 || anzahl <= 0)
        return Antwort({});
    return Antwort(Niederschrift(eingegeben.Spins, static_cast<std::uint64_t>(von), static_cast<std::uint64_t>(anzahl)));
}

const char *permanenz_tabelle(const char *trenner)
{
    tabellentrenner = kessomat::Dezimaltrenner(trenner ? trenner : "");
    std::string tabelle;
    const auto koepfe = Koepfe(Spalten());
    for (std::size_t i = 0; i < koepfe.size(); ++i)
        tabelle.append(i > 0 ? "\t" : "").append(koepfe[i]);
    tabelle += '\n';
    Tsv(Zeilen(), {.Trenner = tabellentrenner, .Dezimalen = 2, .UntenAlsZahl = true}, tabelle);
    return Antwort(std::move(tabelle));
}

const char *permanenz_werte(void)
{
    std::string werte;
    for (const Zeile &zeile : Zeilen()) {
        Zahl(zeile.Ecart, '\t', werte);
        Zahl(zeile.PWert.Wert(), '\t', werte);
        Zahl(zeile.PWertHolm.Wert(), '\t', werte);
        werte += std::to_string(zeile.Ausbleiben);
        werte += zeile.Lage == Lage::Ausserhalb ? "\t1\t" : "\t0\t";
        werte += std::to_string(zeile.Satz->Chance);
        werte += '\t';
        Zahl(zeile.PWertJederzeit, '\t', werte);
        Zahl(zeile.PWertJederzeitHolm, '\n', werte);
    }
    return Antwort(std::move(werte));
}

const char *permanenz_bild(const char *quelle, const char *trenner, int chance)
{
    if (eingegeben.Liste.Coups == 0)
        return Antwort({});
    // The rows of one chance, as the tool's --chance chooses them: the
    // picture takes its eight from those alone.
    std::vector<Zeile> gewaehlt;
    for (const Zeile &zeile : Zeilen())
        if (chance < 0 || zeile.Satz->Chance == chance)
            gewaehlt.push_back(zeile);
    std::ostringstream svg;
    ZeichneEcart(svg, Gezeichnet(gewaehlt), eingegeben.Spins, kessomat::Lesbar(quelle ? quelle : ""),
                 trenner ? kessomat::Dezimaltrenner(trenner) : tabellentrenner);
    return Antwort(svg.str());
}

const char *permanenz_urteil(void)
{
    if (eingegeben.Liste.Coups == 0)
        return Antwort({});
    const Darstellung d{.Trenner = tabellentrenner, .Dezimalen = 2, .UntenAlsZahl = true};
    const Kesselurteil &urteil = Urteil();
    std::string text = Urteilssatz(urteil, eingegeben.Liste.Coups, d) + "\n";
    constexpr std::size_t Hoechstens = 5;
    for (const Auffaelligkeit &a : Auffaelligste(urteil, Zeilen(), Hoechstens, d)) {
        for (const std::string *feld : {&a.Name, &a.Zahlen, &a.Treffer, &a.Erwartet, &a.Ecart, &a.PWert,
                                        &a.PWertJederzeitHolm, &a.PWertKessel})
            text.append(*feld).append("\t");
        text += a.Auffaellig ? "1\n" : "0\n";
    }
    return Antwort(std::move(text));
}

const char *permanenz_kessel(void)
{
    if (eingegeben.Liste.Coups == 0)
        return Antwort({});
    std::ostringstream svg;
    ZeichneKessel(svg, eingegeben.Liste, Urteil(), tabellentrenner);
    return Antwort(svg.str());
}

const char *permanenz_rot(void)
{
    for (const Satz &satz : Saetze())
        if (satz.Name == "Rouge")
            return Antwort(ZahlenText(satz.Zahlen));
    return Antwort({});
}

} // extern "C"
