// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/optionen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/chancen.h"
#include "core/format.h"
#include "core/utf8.h"
#include "core/zitat.h"
#include "permanenz/kessel.h"
#include "permanenz/prozent.h"
#include "permanenz/trennschaerfe.h"

namespace kessomat::tabelle {
namespace {

// Turns the command line into checked Optionen in two passes. LiesArgumente only sorts texts into
// Argumente, and PruefeOptionen then reads them: first the Pruefe functions settle which options
// go together, then the Lies functions convert the single values. The first fault found ends the
// work with an Eingabefehler, so the order of the checks decides which message the user sees.
// Later steps lean on earlier ones: the separator is judged against the format already read, and
// the observed hits against the counts already read.
constexpr std::int64_t GroessteZahl = kessomat::GroessteAnzahlCoups;

// Case-folded for comparing chance names: ASCII letters in lower case, and
// the two letters of the list that have a plain spelling.
std::string Gefaltet(std::string_view text)
{
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\u00e9") || rest.starts_with("\u00c9")) {
            ergebnis += 'e';
            ++i;
        } else if (rest.starts_with("\u00df") || rest.starts_with("\u1e9e")) {
            ergebnis += "ss";
            // The small letter has two bytes, the capital three; the loop's own step covers the
            // last of them.
            i += rest.starts_with("\u00df") ? 1 : 2;
        } else {
            const char c = text[i];
            ergebnis += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return ergebnis;
}

std::string_view Beschnitten(std::string_view text)
{
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos)
        return {};
    const auto ende = text.find_last_not_of(' ');
    return text.substr(anfang, ende - anfang + 1);
}

// Splits at each separator and keeps empty parts: "a,,b" gives three, an empty text gives one
// empty part, so the result has at least one element. The parts are views into liste, whose text
// must outlive them.
std::vector<std::string_view> Teile(std::string_view liste, char an)
{
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (true) {
        const auto ende = liste.find(an, anfang);
        teile.push_back(liste.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang));
        if (ende == std::string_view::npos)
            return teile;
        anfang = ende + 1;
    }
}

// A whole number from 0 to the most coups the calculator counts, digits only.
std::optional<std::int64_t> ZahlAusZiffern(std::string_view text)
{
    // Ten digits at most make 9999999999, which fits 64 bits, so from_chars cannot overflow and
    // its result needs no check. Leading zeros count towards the ten; signs and spaces are
    // refused.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t wert = 0;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    if (wert > GroessteZahl)
        return std::nullopt;
    return wert;
}

// Gives indices into Chancen in the order typed. Duplicates stay: "all,0" lists chance 0 twice. A
// single digit is taken as an index before the names are searched.
std::vector<int> LiesChancen(std::string_view liste)
{
    std::vector<int> chancen;
    for (std::string_view teil : Teile(liste, ',')) {
        teil = Beschnitten(teil);
        if (Gefaltet(teil) == "all") {
            for (int i = 0; i < AnzahlChancen; ++i)
                chancen.push_back(i);
            continue;
        }
        if (teil.size() == 1 && teil[0] >= '0' && teil[0] <= '9') {
            chancen.push_back(teil[0] - '0');
            continue;
        }
        const auto treffer = std::find_if(Chancen.begin(), Chancen.end(),
                                          [&](const Chance &c) { return Gefaltet(c.Name) == Gefaltet(teil); });
        if (treffer == Chancen.end())
            throw Eingabefehler("unbekannte Chance " + Zitat(teil)
                                + " (erlaubt: 0 bis 9, der Name aus der Chancenliste oder all)");
        chancen.push_back(static_cast<int>(treffer - Chancen.begin()));
    }
    return chancen;
}

// Reads "37" as a single count, "1:10" with step 1 and "37:370:37" with step 37. Spaces are
// trimmed around a whole part but not around the colons, and an empty piece as in "37:" is refused
// as a number.
std::vector<Zaehlung> LiesCoups(std::string_view liste)
{
    std::vector<Zaehlung> coups;
    for (std::string_view teil : Teile(liste, ',')) {
        teil = Beschnitten(teil);
        const auto stuecke = Teile(teil, ':');
        // Must come before the loop below, which writes one element of werte for each piece and
        // has room for three.
        if (stuecke.size() > 3)
            throw Eingabefehler("ung\u00fcltige Anzahl der Coups " + Zitat(teil));
        std::int64_t werte[3] = {0, 0, 1};
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            const auto wert = ZahlAusZiffern(stuecke[i]);
            if (!wert)
                throw Eingabefehler("ung\u00fcltige Anzahl der Coups " + Zitat(stuecke[i]) + " in " + Zitat(teil)
                                    + " (erlaubt: ganze Zahlen von 0 bis " + std::to_string(GroessteZahl) + ")");
            werte[i] = *wert;
        }
        Zaehlung z{werte[0], stuecke.size() == 1 ? werte[0] : werte[1], werte[2]};
        // A step of 0 would make AnzahlZeilen divide by zero.
        if (z.Schritt == 0)
            throw Eingabefehler("Schrittweite 0 im Bereich " + Zitat(teil));
        if (z.Bis < z.Von)
            throw Eingabefehler("das Ende liegt vor dem Anfang im Bereich " + Zitat(teil));
        coups.push_back(z);
    }
    return coups;
}

std::int64_t AnzahlZeilen(const std::vector<Zaehlung> &coups)
{
    std::int64_t anzahl = 0;
    // Bis need not be hit: 1:10:4 gives 9 / 4 + 1 = 3 counts, namely 1, 5 and 9. Relies on
    // LiesCoups having refused a step of 0 and a Bis before Von, so each entry adds at least 1.
    for (const auto &z : coups)
        anzahl += (z.Bis - z.Von) / z.Schritt + 1;
    return anzahl;
}

Format LiesFormat(const std::string &name)
{
    const auto format = std::find(Formatnamen.begin(), Formatnamen.end(), name);
    if (format == Formatnamen.end())
        throw Eingabefehler("unbekanntes Format " + Zitat(name) + " (erlaubt: text, csv, tsv)");
    // The position found is the enum value, which holds only while Formatnamen and Format keep the
    // same order.
    return static_cast<Format>(format - Formatnamen.begin());
}

// A decimal separator that would make the numbers unreadable: the reason,
// or nothing when it is fine.
std::optional<std::string> Unlesbar(char32_t zeichen, std::string_view trenner, Format format)
{
    // The field separator depends on the decimal separator under test. In CSV "," passes because
    // the fields are then parted by ";", and ";" passes because they are parted by ",". This test
    // runs first, so a space in the text format is reported as the field separator and not as
    // white space.
    if (zeichen == static_cast<unsigned char>(Feldtrenner(format, trenner)))
        return "das Feldtrennzeichen des Formats " + std::string(Formatname(format));
    if (zeichen >= '0' && zeichen <= '9')
        return "eine Ziffer";
    if (zeichen == '+' || zeichen == '-' || zeichen == 0x2212)
        return "ein Vorzeichen";
    if (utf8::IstZeilenumbruch(zeichen))
        return "ein Zeilenumbruch";
    if (utf8::IstLeerraum(zeichen))
        return "ein Leerraum";
    if (zeichen == '"')
        return "das Anf\u00fchrungszeichen von CSV";
    return std::nullopt;
}

// How a separator is named in a message: visible characters in quotes,
// white space, line breaks and control characters by their code point.
std::string Benannt(char32_t zeichen, std::string_view trenner)
{
    if (zeichen > 0x20 && zeichen != 0x7F && !utf8::IstZeilenumbruch(zeichen) && !utf8::IstLeerraum(zeichen))
        return Zitat(trenner);
    // Room enough: "U+", at most eight hex digits of a 32-bit value and the closing null make 11
    // characters.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(zeichen));
    return text;
}

std::string LiesTrenner(const std::string &trenner, Format format)
{
    const auto zeichen = utf8::EinZeichen(trenner);
    if (!zeichen)
        throw Eingabefehler("ung\u00fcltiges Dezimaltrennzeichen " + Zitat(trenner)
                            + " (erlaubt: ein einzelnes Zeichen)");
    if (const auto grund = Unlesbar(*zeichen, trenner, format))
        throw Eingabefehler("ung\u00fcltiges Dezimaltrennzeichen " + Benannt(*zeichen, trenner) + ": " + *grund
                            + " macht die Zahlen unlesbar");
    return trenner;
}

int LiesDezimalen(const std::string &dezimalen)
{
    const auto wert = ZahlAusZiffern(dezimalen);
    // The limit is checked on the 64-bit value, before it is narrowed to int.
    if (!wert || *wert > statistik::GroessteDezimalen)
        throw Eingabefehler("ung\u00fcltige Zahl der Dezimalen " + Zitat(dezimalen) + " (erlaubt: 0 bis "
                            + std::to_string(statistik::GroessteDezimalen) + ")");
    return static_cast<int>(*wert);
}

std::int64_t LiesBeobachtet(const std::string &beobachtet, const std::string &coupsText,
                            const std::vector<Zaehlung> &coups)
{
    const auto wert = ZahlAusZiffern(beobachtet);
    if (!wert)
        throw Eingabefehler("ung\u00fcltige Zahl der Treffer " + Zitat(beobachtet));
    if (AnzahlZeilen(coups) != 1)
        throw Eingabefehler("--observed verlangt genau eine Anzahl der Coups, nicht " + Zitat(coupsText));
    // Exactly one row means exactly one entry, since each entry yields at least one. Its Von is
    // then the count even for a range such as 370:400:50, where 30 / 50 + 1 = 1.
    if (*wert > coups.front().Von)
        throw Eingabefehler("mehr Treffer " + Zitat(beobachtet) + " als Coups "
                            + Zitat(std::to_string(coups.front().Von)));
    return *wert;
}

// A picture's file, which only a permanence draws.
std::optional<std::string> Bilddatei(const std::optional<std::string> &datei, const std::string &option,
                                     bool permanenz)
{
    // An option not given is no fault, whatever the mode; option serves only to name the culprit
    // in the messages.
    if (!datei)
        return std::nullopt;
    if (!permanenz)
        throw Eingabefehler(option + " gilt nur mit --permanence");
    if (datei->empty())
        throw Eingabefehler("leerer Dateiname " + Zitat(*datei) + " f\u00fcr " + option);
    return datei;
}

// The options of the permanence mode and what it cannot go with.
void PruefePermanenz(const Argumente &a, Optionen &o)
{
    if (a.Permanenz) {
        if (a.Coups)
            throw Eingabefehler("--permanence und --coups schlie\u00dfen einander aus: die Coups z\u00e4hlt die "
                                "Permanenz");
        if (a.Beobachtet)
            throw Eingabefehler("--permanence und --observed schlie\u00dfen einander aus: die Treffer z\u00e4hlt "
                                "die Permanenz");
        if (a.Permanenz->empty())
            throw Eingabefehler("leerer Dateiname " + Zitat(*a.Permanenz) + " f\u00fcr --permanence");
        o.Permanenz = *a.Permanenz;
    }
    if (a.Sortierung) {
        if (*a.Sortierung != "ecart")
            throw Eingabefehler("unbekannte Sortierung " + Zitat(*a.Sortierung) + " (erlaubt: ecart)");
        if (!a.Permanenz)
            throw Eingabefehler("--sort ecart gilt nur mit --permanence");
        o.NachEcart = true;
    }
    o.Plot = Bilddatei(a.Plot, "--plot", a.Permanenz.has_value());
}

// A decimal number, "." or "," before the decimals; nothing when the text
// is no such number or beyond a million either way.
std::optional<double> Dezimalzahl(std::string text)
{
    // from_chars knows only the point, whatever the locale, so "1,3" becomes 1.3. A grouped number
    // such as "1.000,5" turns into "1.000.5", where reading stops at the second point, and is
    // refused because text is left over.
    std::replace(text.begin(), text.end(), ',', '.');
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // The negated comparison also refuses "nan", which from_chars accepts and for which abs(wert)
    // > 1e6 would be false.
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size() || !(std::abs(wert) <= 1e6))
        return std::nullopt;
    return wert;
}

// A factor on a bet's fair rate: a number above 0.
double LiesFaktor(const std::string &text)
{
    const auto wert = Dezimalzahl(text);
    if (!wert || !(*wert > 0))
        throw Eingabefehler("ung\u00fcltiger Faktor " + Zitat(text) + " (erlaubt: eine Zahl \u00fcber 0, z. B. 1.3)");
    return *wert;
}

// The player's edge in percent, "10" or "10%", as the factor on the
// bet's rate that gives it.
double LiesVorteil(const std::string &text)
{
    // One trailing percent sign is dropped; "10 %" is refused, because the space stays behind.
    // Then 10 becomes the share 0.1 handed to FaktorAusVorteil. The bound of -100 itself is
    // excluded.
    const auto wert = Dezimalzahl(text.ends_with('%') ? text.substr(0, text.size() - 1) : text);
    if (!wert || !(*wert > -100))
        throw Eingabefehler("ung\u00fcltiger Vorteil " + Zitat(text)
                            + " (erlaubt: Prozent \u00fcber -100, z. B. 10 f\u00fcr 10 %)");
    return permanenz::FaktorAusVorteil(*wert / 100);
}

// The wheel's verdict and the spins a bias needs: what they need and what
// they cannot go with.
void PruefeKessel(const Argumente &a, Optionen &o)
{
    if (a.Kessel) {
        if (!a.Permanenz)
            throw Eingabefehler("--wheel gilt nur mit --permanence");
        if (a.Chancen || a.Sortierung || a.Plot)
            throw Eingabefehler("--wheel pr\u00fcft den ganzen Kessel: ohne --chance, --sort und --plot");
        o.Kessel = true;
    }
    o.KesselBild = Bilddatei(a.KesselBild, "--plot-wheel", a.Permanenz.has_value());
    // Checked ahead of the return below, so that a factor without --spins-needed is refused
    // instead of silently ignored.
    if ((a.Faktor || a.Vorteil) && !a.CoupsNoetig)
        throw Eingabefehler(std::string(a.Faktor ? "--bias" : "--edge") + " gilt nur mit --spins-needed");
    if (!a.CoupsNoetig)
        return;
    if (a.Faktor && a.Vorteil)
        throw Eingabefehler("--bias und --edge schlie\u00dfen einander aus");
    if (a.Coups || a.Beobachtet || a.Kessel || a.Sortierung || a.Plot || a.WurfBild)
        throw Eingabefehler("--spins-needed geht nur mit --chance oder --throw, --bias oder --edge, --permanence und "
                            "--format");
    if (a.Faktor)
        o.Faktor = LiesFaktor(*a.Faktor);
    else if (a.Vorteil)
        o.Faktor = LiesVorteil(*a.Vorteil);
    else if (!a.Permanenz)
        throw Eingabefehler("--spins-needed verlangt --bias FAKTOR, --edge PROZENT oder --permanence DATEI");
    // From here on exactly one of the two is present: a factor, which asks for the spins, or a
    // permanence, which asks for the smallest factor.
    if (o.Faktor && a.Permanenz)
        throw Eingabefehler("--spins-needed mit --bias oder --edge nennt die n\u00f6tigen Coups, mit --permanence "
                            "den kleinsten Faktor: nur eines von beiden");
    o.CoupsNoetig = true;
}

// The croupier's throw: --throw asks --spins-needed for an arc of throw
// lengths instead of a chance's bet; --plot-throw draws the throw lengths
// of a permanence.
void PruefeWurf(const Argumente &a, Optionen &o)
{
    // Stands before the return, since --plot-throw is independent of --throw and needs only a
    // permanence.
    o.WurfBild = Bilddatei(a.WurfBild, "--plot-throw", a.Permanenz.has_value());
    if (!a.Wurf)
        return;
    if (!a.CoupsNoetig)
        throw Eingabefehler("--throw gilt nur mit --spins-needed");
    if (a.Chancen)
        throw Eingabefehler("--throw und --chance schlie\u00dfen einander aus");
    // PruefeKessel has already demanded a factor or a permanence. With the permanence ruled out
    // here, a set o.Wurf comes with a set o.Faktor.
    if (a.Permanenz)
        throw Eingabefehler("--throw nennt die n\u00f6tigen Coups: mit --bias oder --edge, ohne --permanence");
    const std::string &text = *a.Wurf;
    int laenge = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), laenge);
    // Besides non-digits this catches trailing text, as in "5x", and a number too large for int,
    // which from_chars reports as an error.
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size() || laenge < 1
        || laenge > permanenz::LaengsterSektor)
        throw Eingabefehler("ung\u00fcltige Zahl der Wurfweiten " + Zitat(text) + " (erlaubt: 1 bis "
                            + std::to_string(permanenz::LaengsterSektor) + ")");
    o.Wurf = laenge;
}

// Where an option of this name keeps its text; null for an unknown name.
std::optional<std::string> *Ziel(Argumente &a, std::string_view name)
{
    return name == "--chance"              ? &a.Chancen
           : name == "--coups"             ? &a.Coups
           : name == "--format"            ? &a.Format
           : name == "--decimal-separator" ? &a.Trenner
           : name == "--decimals"          ? &a.Dezimalen
           : name == "--observed"          ? &a.Beobachtet
           : name == "--permanence"        ? &a.Permanenz
           : name == "--sort"              ? &a.Sortierung
           : name == "--plot"              ? &a.Plot
           : name == "--plot-wheel"        ? &a.KesselBild
           : name == "--bias"              ? &a.Faktor
           : name == "--edge"              ? &a.Vorteil
           : name == "--throw"             ? &a.Wurf
           : name == "--plot-throw"        ? &a.WurfBild
                                           : nullptr;
}

} // namespace

Argumente LiesArgumente(const std::vector<std::string> &argumente)
{
    Argumente a;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string &argument = argumente[i];
        if (argument == "--help" || argument == "-h") {
            a.Hilfe = true;
            continue;
        }
        if (argument == "--version") {
            a.Version = true;
            continue;
        }
        if (argument == "--wheel") {
            a.Kessel = true;
            continue;
        }
        if (argument == "--spins-needed") {
            a.CoupsNoetig = true;
            continue;
        }
        std::string name = argument, wert;
        bool mitWert = false;
        // Splits at the first "=" only, so "--plot=a=b.svg" keeps "a=b.svg" as its value. mitWert
        // tells an empty value, as in "--coups=", from a missing one.
        if (const auto gleich = argument.find('='); argument.starts_with("--") && gleich != std::string::npos) {
            name = argument.substr(0, gleich);
            wert = argument.substr(gleich + 1);
            mitWert = true;
        }
        std::optional<std::string> *ziel = Ziel(a, name);
        if (!ziel)
            throw Eingabefehler(argument.starts_with("-") ? "unbekannte Option " + Zitat(argument)
                                                          : "unerwartetes Argument " + Zitat(argument));
        if (!mitWert) {
            if (i + 1 >= argumente.size())
                throw Eingabefehler("der Option " + Zitat(name) + " fehlt ihr Wert");
            // The next argument is taken as the value whatever it looks like: after "--coups", a
            // "--help" becomes the text of the counts. An option given twice keeps its last value.
            wert = argumente[++i];
        }
        *ziel = wert;
    }
    return a;
}

Optionen PruefeOptionen(const Argumente &a, std::string_view standardTrenner)
{
    Optionen o;
    o.Hilfe = a.Hilfe;
    o.Version = a.Version;
    // Help and version come before the checks, so they work beside wrong values or options that
    // exclude each other.
    if (o.Hilfe || o.Version)
        return o;

    PruefePermanenz(a, o);
    PruefeKessel(a, o);
    PruefeWurf(a, o);
    // Reads o.CoupsNoetig, which PruefeKessel sets only after its own checks, so this test must
    // follow it.
    if (!a.Coups && !a.Permanenz && !o.CoupsNoetig)
        throw Eingabefehler("die Anzahl der Coups fehlt (--coups LISTE oder --permanence DATEI)");
    if (a.Coups)
        o.Coups = LiesCoups(*a.Coups);
    o.Chancen = LiesChancen(a.Chancen.value_or("all"));
    if (a.Format)
        o.Ausgabeformat = LiesFormat(*a.Format);
    // The format must be read by now, because LiesTrenner refuses a separator that clashes with
    // that format's fields.
    o.Trenner = a.Trenner ? LiesTrenner(*a.Trenner, o.Ausgabeformat) : Dezimaltrenner(standardTrenner);
    if (a.Dezimalen)
        o.Dezimalen = LiesDezimalen(*a.Dezimalen);
    // a.Coups is set here: --observed with --permanence or --spins-needed was refused above, and
    // without either of them the missing counts were.
    if (a.Beobachtet)
        o.Beobachtet = LiesBeobachtet(*a.Beobachtet, *a.Coups, o.Coups);
    return o;
}

// The arguments are sorted to the end before a value is read, so an unknown option is reported
// ahead of a wrong value that precedes it.
Optionen LiesOptionen(const std::vector<std::string> &argumente, std::string_view standardTrenner)
{
    return PruefeOptionen(LiesArgumente(argumente), standardTrenner);
}

} // namespace kessomat::tabelle
