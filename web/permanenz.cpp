// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// The page's way into the permanence evaluation: one permanence as an
// object of the WebAssembly module. It keeps the spins, hands pieces of text
// to the library's reader and hands the library's rows, texts and pictures
// to JavaScript as its own values; it computes and formats nothing of its
// own.
#include "web/permanenz.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include "core/chancen.h"
#include "core/format.h"
#include "core/zitat.h"
#include "permanenz/bild.h"
#include "permanenz/kesselbild.h"
#include "permanenz/niederschrift.h"
#include "permanenz/saetze.h"
#include "permanenz/spalten.h"
#include "permanenz/wurfbild.h"

// The rows' texts as JavaScript arrays of strings: cell k of the rows × columns
// is bytes[grenzen[2k] .. grenzen[2k + 1]) in UTF-8. A cell that starts
// where the cell above it started is the same text (a chance's shared one)
// and gets the same string. Strings one by one through embind would cost
// a fifth of a tap.
EM_JS(emscripten::EM_VAL, kessomat_zelltexte, (const char *bytes, const std::uint32_t *grenzen, int zeilen, int spalten), {
    const texte = new Array(zeilen);
    const anfaenge = new Array(spalten).fill(-1);
    const zuletzt = new Array(spalten);
    let k = grenzen >> 2;
    for (let z = 0; z < zeilen; z++) {
        const reihe = new Array(spalten);
        for (let s = 0; s < spalten; s++, k += 2) {
            const von = HEAPU32[k];
            if (von !== anfaenge[s]) {
                anfaenge[s] = von;
                zuletzt[s] = UTF8ArrayToString(HEAPU8, bytes + von, HEAPU32[k + 1] - von);
            }
            reihe[s] = zuletzt[s];
        }
        texte[z] = reihe;
    }
    return Emval.toHandle(texte);
});

namespace kessomat::web {

using emscripten::val;
using namespace kessomat::permanenz;

namespace {

// Said for a piece of text that no reading waits for.
constexpr std::string_view KeineLesung = "lies ohne liesAnfang";

Darstellung InTabelle(const std::string &trenner)
{
    return {.Trenner = kessomat::Dezimaltrenner(trenner), .Dezimalen = 2, .UntenAlsZahl = true};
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

// How a cell's text came about: its own, or the chance's shared one, just
// formed or again.
enum class Herkunft { Eigen, Geteilt, Wieder };

// Each row's cell texts, given to schreibe(row, column, text, herkunft),
// a chance's shared texts formed once.
template<typename Schreiber>
void Zelltexte(const std::vector<Zeile> &zeilen, const Darstellung &darstellung, Schreiber &&schreibe)
{
    const auto spalten = Spalten();
    const std::vector<bool> jeChance = JeChance(spalten);
    std::vector<std::string> geteilt(spalten.size());
    const Zeile *vorige = nullptr;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        const Zeile &zeile = zeilen[z];
        const bool neu = !vorige || vorige->Satz->Chance != zeile.Satz->Chance || vorige->Coups != zeile.Coups;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            if (!jeChance[i])
                schreibe(z, i, spalten[i].Text(zeile, darstellung), Herkunft::Eigen);
            else if (neu)
                schreibe(z, i, geteilt[i] = spalten[i].Text(zeile, darstellung), Herkunft::Geteilt);
            else
                schreibe(z, i, geteilt[i], Herkunft::Wieder);
        }
        vorige = &zeile;
    }
}

// A copy of the values as a JavaScript typed array (of the type named).
template<typename T>
val Feld(const char *typ, const std::vector<T> &werte)
{
    return val::global(typ).new_(emscripten::typed_memory_view(werte.size(), werte.data()));
}

} // namespace

struct Permanenzsitzung::Lesung {
    explicit Lesung(std::string quelle) : Leser(std::move(quelle), Neu.Liste, &Neu.Spins) {}
    Eintraege Neu;
    Permanenzleser Leser;
};

Permanenzsitzung::Permanenzsitzung() = default;
Permanenzsitzung::~Permanenzsitzung() = default;

const std::vector<Zeile> &Permanenzsitzung::Ausgewertet()
{
    if (ZeilenStand != Stand) {
        static const std::vector<int> alle = [] {
            std::vector<int> chancen(kessomat::AnzahlChancen);
            std::iota(chancen.begin(), chancen.end(), 0);
            return chancen;
        }();
        ZeilenCache = Eingegeben.Liste.Coups > 0 ? Auswerten(Eingegeben.Liste, alle) : std::vector<Zeile>{};
        ZeilenStand = Stand;
    }
    return ZeilenCache;
}

// The page asks for the verdict's sentence and for its picture.
const Kesselurteil &Permanenzsitzung::Beurteilt()
{
    if (UrteilStand != Stand) {
        UrteilCache = Urteile(Eingegeben.Liste);
        UrteilStand = Stand;
    }
    return UrteilCache;
}

int Permanenzsitzung::Coups() const
{
    return static_cast<int>(Eingegeben.Liste.Coups);
}

std::string Permanenzsitzung::Tippe(int zahl)
{
    try {
        Eintragen(zahl, Eingegeben.Liste, &Eingegeben.Spins);
    } catch (const kessomat::Fehler &fehler) {
        return fehler.what();
    }
    Geaendert();
    return {};
}

bool Permanenzsitzung::Croupierwechsel()
{
    if (!WechselEintragen(Eingegeben.Liste, &Eingegeben.Spins))
        return false;
    Geaendert();
    return true;
}

int Permanenzsitzung::Zurueck()
{
    const int zahl = Zuruecknehmen(Eingegeben.Liste, Eingegeben.Spins);
    if (zahl >= 0)
        Geaendert();
    return zahl;
}

void Permanenzsitzung::Neu()
{
    Eingegeben = {};
    Geaendert();
}

void Permanenzsitzung::LiesAnfang(const std::string &quelle)
{
    Gelesen = std::make_unique<Lesung>(kessomat::Lesbar(quelle));
    Lesefehler.clear();
}

std::string Permanenzsitzung::Lies(const std::string &stueck)
{
    if (!Gelesen)
        return Lesefehler.empty() ? std::string(KeineLesung) : Lesefehler;
    try {
        if (!stueck.empty())
            Gelesen->Leser.Lies(stueck);
    } catch (const kessomat::Fehler &fehler) {
        // The reading ends early; the spins entered stay.
        Lesefehler = fehler.what();
        Gelesen.reset();
        return Lesefehler;
    }
    return {};
}

std::string Permanenzsitzung::LiesEnde()
{
    if (!Gelesen)
        return Lesefehler.empty() ? std::string(KeineLesung) : Lesefehler;
    try {
        Gelesen->Leser.Ende();
    } catch (const kessomat::Fehler &fehler) {
        Lesefehler = fehler.what();
        Gelesen.reset();
        return Lesefehler;
    }
    Eingegeben = std::move(Gelesen->Neu);
    Gelesen.reset();
    Geaendert();
    return {};
}

val Permanenzsitzung::Spins(int von, int anzahl) const
{
    const std::uint64_t n = Eingegeben.Spins.Groesse();
    std::vector<std::uint8_t> spins;
    if (von >= 0 && anzahl > 0 && static_cast<std::uint64_t>(von) < n) {
        const std::uint64_t bis = std::min(n, static_cast<std::uint64_t>(von) + static_cast<std::uint64_t>(anzahl));
        spins.reserve(bis - static_cast<std::uint64_t>(von));
        for (std::uint64_t i = static_cast<std::uint64_t>(von); i < bis; ++i)
            spins.push_back(Eingegeben.Spins[i]);
    }
    return Feld("Uint8Array", spins);
}

val Permanenzsitzung::Wechselstellen() const
{
    val stellen = val::array();
    for (const std::uint64_t stelle : Eingegeben.Spins.Wechselstellen())
        stellen.call<void>("push", static_cast<double>(stelle));
    return stellen;
}

std::string Permanenzsitzung::Setze(const std::string &spins, const val &wechsel)
{
    const std::uint64_t vorher = Eingegeben.Liste.Coups;
    const std::size_t vorherWechsel = Eingegeben.Spins.Wechselstellen().size();
    const std::vector<double> stellen = emscripten::vecFromJSArray<double>(wechsel);
    auto naechste = std::lower_bound(stellen.begin(), stellen.end(), static_cast<double>(vorher));
    // The changes at the count reached, before the next spin or at the end.
    const auto wechselBis = [&] {
        for (; naechste != stellen.end() && *naechste <= static_cast<double>(Eingegeben.Liste.Coups); ++naechste)
            if (*naechste == static_cast<double>(Eingegeben.Liste.Coups))
                WechselEintragen(Eingegeben.Liste, &Eingegeben.Spins);
    };
    try {
        for (const char spin : spins) {
            wechselBis();
            Eintragen(static_cast<std::uint8_t>(spin), Eingegeben.Liste, &Eingegeben.Spins);
        }
        wechselBis();
    } catch (const kessomat::Fehler &fehler) {
        while (Eingegeben.Liste.Coups > vorher || Eingegeben.Spins.Wechselstellen().size() > vorherWechsel)
            Zuruecknehmen(Eingegeben.Liste, Eingegeben.Spins);
        return fehler.what();
    }
    if (Eingegeben.Liste.Coups != vorher || Eingegeben.Spins.Wechselstellen().size() != vorherWechsel)
        Geaendert();
    return {};
}

std::string Permanenzsitzung::Text(int von, int anzahl) const
{
    if (von < 0 || anzahl <= 0)
        return {};
    return Niederschrift(Eingegeben.Spins, static_cast<std::uint64_t>(von), static_cast<std::uint64_t>(anzahl));
}

std::string Permanenzsitzung::Tsv(const std::string &trenner)
{
    std::string tabelle;
    const auto koepfe = Koepfe(Spalten());
    for (std::size_t i = 0; i < koepfe.size(); ++i)
        tabelle.append(i > 0 ? "\t" : "").append(koepfe[i]);
    Zelltexte(Ausgewertet(), InTabelle(trenner), [&](std::size_t, std::size_t spalte, const std::string &text, Herkunft) {
        tabelle += spalte == 0 ? '\n' : '\t';
        tabelle += text;
    });
    tabelle += '\n';
    return tabelle;
}

val Permanenzsitzung::Zeilen(const std::string &trenner)
{
    const std::vector<Zeile> &zeilen = Ausgewertet();
    const std::size_t n = zeilen.size();
    const std::size_t spalten = Spalten().size();

    // The rows' texts, all in one buffer, made JavaScript strings in one call.
    std::string bytes;
    std::vector<std::uint32_t> grenzen;
    grenzen.reserve(2 * n * spalten);
    std::vector<std::uint32_t> geteilt(spalten);
    Zelltexte(zeilen, InTabelle(trenner), [&](std::size_t, std::size_t i, const std::string &text, Herkunft herkunft) {
        if (herkunft != Herkunft::Wieder) {
            if (herkunft == Herkunft::Geteilt)
                geteilt[i] = static_cast<std::uint32_t>(bytes.size());
            grenzen.push_back(static_cast<std::uint32_t>(bytes.size()));
            bytes += text;
        } else {
            grenzen.push_back(geteilt[i]);
        }
        grenzen.push_back(grenzen.back() + static_cast<std::uint32_t>(text.size()));
    });
    const val texte = val::take_ownership(kessomat_zelltexte(bytes.data(), grenzen.data(), static_cast<int>(n),
                                                             static_cast<int>(spalten)));

    std::vector<double> ecart(n), pWert(n), pWertHolm(n), jederzeit(n), jederzeitHolm(n), ausbleiben(n);
    std::vector<std::int32_t> chance(n);
    std::vector<std::uint8_t> ausserhalb(n);
    for (std::size_t z = 0; z < n; ++z) {
        const Zeile &zeile = zeilen[z];
        ecart[z] = zeile.Ecart;
        pWert[z] = zeile.PWert.Wert();
        pWertHolm[z] = zeile.PWertHolm.Wert();
        jederzeit[z] = zeile.PWertJederzeit;
        jederzeitHolm[z] = zeile.PWertJederzeitHolm;
        ausbleiben[z] = static_cast<double>(zeile.Ausbleiben);
        chance[z] = zeile.Satz->Chance;
        ausserhalb[z] = zeile.Lage == Lage::Ausserhalb;
    }
    val antwort = val::object();
    antwort.set("texte", texte);
    antwort.set("ecart", Feld("Float64Array", ecart));
    antwort.set("pWert", Feld("Float64Array", pWert));
    antwort.set("pWertHolm", Feld("Float64Array", pWertHolm));
    antwort.set("pWertJederzeit", Feld("Float64Array", jederzeit));
    antwort.set("pWertJederzeitHolm", Feld("Float64Array", jederzeitHolm));
    antwort.set("ausbleiben", Feld("Float64Array", ausbleiben));
    antwort.set("chance", Feld("Int32Array", chance));
    antwort.set("ausserhalb", Feld("Uint8Array", ausserhalb));
    return antwort;
}

val Permanenzsitzung::Urteil(const std::string &trenner)
{
    val antwort = val::object();
    val auffaellige = val::array();
    antwort.set("satz", std::string());
    antwort.set("auffaellige", auffaellige);
    if (Eingegeben.Liste.Coups == 0)
        return antwort;
    const Darstellung darstellung = InTabelle(trenner);
    const Kesselurteil &urteil = Beurteilt();
    antwort.set("satz", Urteilssatz(urteil, Eingegeben.Liste.Coups, darstellung));
    constexpr std::size_t Hoechstens = 5;
    for (const Auffaelligkeit &a : Auffaelligste(urteil, Ausgewertet(), Hoechstens, darstellung)) {
        val eintrag = val::object();
        eintrag.set("name", a.Name);
        eintrag.set("zahlen", a.Zahlen);
        eintrag.set("treffer", a.Treffer);
        eintrag.set("erwartet", a.Erwartet);
        eintrag.set("ecart", a.Ecart);
        eintrag.set("pWert", a.PWert);
        eintrag.set("pWertJederzeitHolm", a.PWertJederzeitHolm);
        eintrag.set("pWertKessel", a.PWertKessel);
        eintrag.set("auffaellig", a.Auffaellig);
        eintrag.set("erklaert", val::array(a.Erklaert));
        auffaellige.call<void>("push", eintrag);
    }
    return antwort;
}

std::string Permanenzsitzung::Bild(const std::string &quelle, const std::string &trenner, int chance)
{
    if (Eingegeben.Liste.Coups == 0)
        return {};
    // The rows of one chance, as the tool's --chance chooses them: the
    // picture takes its eight from those alone.
    std::vector<Zeile> gewaehlt;
    for (const Zeile &zeile : Ausgewertet())
        if (chance < 0 || zeile.Satz->Chance == chance)
            gewaehlt.push_back(zeile);
    return ZeichneEcart(Gezeichnet(gewaehlt), Eingegeben.Spins, kessomat::Lesbar(quelle),
                        kessomat::Dezimaltrenner(trenner));
}

std::string Permanenzsitzung::Kessel(const std::string &trenner)
{
    if (Eingegeben.Liste.Coups == 0)
        return {};
    return ZeichneKessel(Eingegeben.Liste, Beurteilt(), kessomat::Dezimaltrenner(trenner));
}

std::string Permanenzsitzung::Wurf(const std::string &trenner)
{
    if (Eingegeben.Liste.Coups == 0)
        return {};
    return ZeichneWurf(Eingegeben.Liste, Beurteilt(), kessomat::Dezimaltrenner(trenner));
}

std::vector<std::string> Spaltenkoepfe()
{
    const auto koepfe = Koepfe(Spalten());
    return {koepfe.begin(), koepfe.end()};
}

std::vector<int> RoteZahlen()
{
    std::vector<int> rot;
    for (const Satz &satz : Saetze())
        if (satz.Name == "Rouge")
            for (int zahl = 0; zahl <= 36; ++zahl)
                if (satz.Trifft(zahl))
                    rot.push_back(zahl);
    return rot;
}

} // namespace kessomat::web

namespace {

// JavaScript arrays of the values.
template<typename T>
emscripten::val AlsArray(const std::vector<T> &werte)
{
    return emscripten::val::array(werte);
}

} // namespace

EMSCRIPTEN_BINDINGS(kessomat_permanenz)
{
    using kessomat::web::Permanenzsitzung;
    emscripten::class_<Permanenzsitzung>("Permanenz")
        .constructor<>()
        .function("coups", &Permanenzsitzung::Coups)
        .function("tippe", &Permanenzsitzung::Tippe)
        .function("croupierwechsel", &Permanenzsitzung::Croupierwechsel)
        .function("zurueck", &Permanenzsitzung::Zurueck)
        .function("neu", &Permanenzsitzung::Neu)
        .function("liesAnfang", &Permanenzsitzung::LiesAnfang)
        .function("lies", &Permanenzsitzung::Lies)
        .function("liesEnde", &Permanenzsitzung::LiesEnde)
        .function("spins", &Permanenzsitzung::Spins)
        .function("wechselstellen", &Permanenzsitzung::Wechselstellen)
        .function("setze", &Permanenzsitzung::Setze)
        .function("setze", emscripten::optional_override([](Permanenzsitzung &p, const std::string &spins) {
                      return p.Setze(spins, emscripten::val::array());
                  }))
        .function("text", &Permanenzsitzung::Text)
        .function("tsv", &Permanenzsitzung::Tsv)
        .function("zeilen", &Permanenzsitzung::Zeilen)
        .function("urteil", &Permanenzsitzung::Urteil)
        .function("bild", &Permanenzsitzung::Bild)
        .function("kessel", &Permanenzsitzung::Kessel)
        .function("wurf", &Permanenzsitzung::Wurf);
    emscripten::function("koepfe", +[] { return AlsArray(kessomat::web::Spaltenkoepfe()); });
    emscripten::function("rot", +[] { return AlsArray(kessomat::web::RoteZahlen()); });
    // The chances' names, as the calculator's chance list names them: the
    // view's filter, without the calculator's module.
    emscripten::function("chancen", +[] {
        std::vector<std::string> namen;
        for (const kessomat::Chance &c : kessomat::Chancen)
            namen.emplace_back(c.Name);
        return AlsArray(namen);
    });
}
