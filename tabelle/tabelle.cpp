// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/tabelle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/delta.h"
#include "kessomat/version.h"
#include "tabelle/permanenz.h"
#include "tabelle/plot.h"
#include "permanenz/saetze.h"
#include "permanenz/statistik.h"

namespace kessomat::tabelle {

// Makes foreign text fit for a one-line message: a line break in an argument shows as \x0A. Bytes
// from 0x80 up pass unchanged, so UTF-8 letters survive.
std::string Lesbar(std::string_view text)
{
    std::string ergebnis;
    for (const char zeichen : text) {
        const auto c = static_cast<unsigned char>(zeichen);
        if (c < 0x20 || c == 0x7F) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            ergebnis += {'\\', 'x', Hex[c >> 4], Hex[c & 15]};
        } else {
            ergebnis += zeichen;
        }
    }
    return ergebnis;
}

std::string Zitat(std::string_view text)
{
    return "\u201e" + Lesbar(text) + "\u201c";
}

namespace {

// The largest std::int32_t. Ganzzahl enforces it, and the later casts of coup counts to 32 bits
// rely on it.
constexpr std::int64_t GroessteZahl = 2147483647;

// Case-folded for comparing chance names: ASCII letters in lower case, and
// the two letters of the list that have a plain spelling.
std::string Gefaltet(std::string_view text)
{
    std::string ergebnis;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // These letters take two bytes in UTF-8; the extra ++i with the loop's own step skips
        // both. Thus Carré and Carre both fold to carre.
        if (rest.starts_with("\u00e9") || rest.starts_with("\u00c9")) {
            ergebnis += 'e';
            ++i;
        } else if (rest.starts_with("\u00df") || rest.starts_with("\u1e9e")) {
            ergebnis += "ss";
            // ß has two bytes and its capital three, so one or two more are skipped.
            i += rest.starts_with("\u00df") ? 1 : 2;
        } else {
            const char c = text[i];
            ergebnis += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return ergebnis;
}

// Removes blanks at both ends, but not tabs. The result is a view into text and is empty when
// there is nothing but blanks.
std::string_view Beschnitten(std::string_view text)
{
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos)
        return {};
    const auto ende = text.find_last_not_of(' ');
    return text.substr(anfang, ende - anfang + 1);
}

// Keeps empty parts, so that callers can refuse them: "1,,2" gives three parts, and an empty list
// gives one empty part. The result therefore has at least one element, and the views are valid as
// long as the text behind liste.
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

// A whole number from 0 to 2147483647, digits only.
std::optional<std::int64_t> Ganzzahl(std::string_view text)
{
    // At most ten digits keep the value far below the limit of 64 bits, so from_chars cannot
    // overflow and its result needs no check. Leading zeros count as digits too.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t wert = 0;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    if (wert > GroessteZahl)
        return std::nullopt;
    return wert;
}

// Turns the list into indices of Chancen in the order given, repetitions included. In the coups
// table a chance named twice is written twice; PermanenzZeilen turns the list into flags, so there
// it counts once.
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
        // Both sides are folded, so case and the accent of é do not matter. The distance from the
        // beginning is the chance's index.
        const auto treffer = std::find_if(Chancen.begin(), Chancen.end(),
                                          [&](const Chance &c) { return Gefaltet(c.Name) == Gefaltet(teil); });
        if (treffer == Chancen.end())
            throw Eingabefehler("unbekannte Chance " + Zitat(teil)
                                + " (erlaubt: 0 bis 9, der Name aus der Chancenliste oder all)");
        chancen.push_back(static_cast<int>(treffer - Chancen.begin()));
    }
    return chancen;
}

std::vector<Zaehlung> LiesCoups(std::string_view liste)
{
    std::vector<Zaehlung> coups;
    for (std::string_view teil : Teile(liste, ',')) {
        teil = Beschnitten(teil);
        const auto stuecke = Teile(teil, ':');
        if (stuecke.size() > 3)
            throw Eingabefehler("ung\u00fcltige Anzahl der Coups " + Zitat(teil));
        // Defaults for parts not given: the step is 1. "37:370:37" fills the three values, "5:8"
        // leaves the step alone.
        std::int64_t werte[3] = {0, 0, 1};
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            // The pieces are not trimmed, so blanks around the colon, as in "1 : 5", are refused.
            const auto wert = Ganzzahl(stuecke[i]);
            if (!wert)
                throw Eingabefehler("ung\u00fcltige Anzahl der Coups " + Zitat(stuecke[i])
                                    + " in " + Zitat(teil) + " (erlaubt: ganze Zahlen von 0 bis 2147483647)");
            werte[i] = *wert;
        }
        // A single number is a range from itself to itself and yields one row.
        Zaehlung z{werte[0], stuecke.size() == 1 ? werte[0] : werte[1], werte[2]};
        // SchreibeTabelle adds the step until the end is passed, and AnzahlZeilen divides by it; a
        // step of 0 would break both.
        if (z.Schritt == 0)
            throw Eingabefehler("Schrittweite 0 im Bereich " + Zitat(teil));
        if (z.Bis < z.Von)
            throw Eingabefehler("das Ende liegt vor dem Anfang im Bereich " + Zitat(teil));
        coups.push_back(z);
    }
    return coups;
}

// The rows of one chance. Whole-number division drops an incomplete last step: 37:370:37 gives 333
// / 37 + 1 = 10, and 1:10:4 gives 9 / 4 + 1 = 3, for 1, 5 and 9. Needs steps above 0 and ends not
// before their starts, as LiesCoups ensures.
std::int64_t AnzahlZeilen(const std::vector<Zaehlung> &coups)
{
    std::int64_t anzahl = 0;
    for (const auto &z : coups)
        anzahl += (z.Bis - z.Von) / z.Schritt + 1;
    return anzahl;
}

// A probability in percent, with the given decimals and separator.
std::string Prozent(double wahrscheinlichkeit, int dezimalen, std::string_view trenner)
{
    // Room enough: a probability of 1 with the 15 decimals LiesDezimalen allows takes 19
    // characters, 100, the point and 15 zeros.
    char puffer[64];
    // to_chars ignores the locale and writes a point, which is then replaced by the separator,
    // possibly of several bytes. 0.6826 with 2 decimals and a comma becomes 68,26. With 0 decimals
    // there is no point to replace.
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wahrscheinlichkeit * 100.0,
                                    std::chars_format::fixed, dezimalen).ptr;
    std::string text(puffer, ende);
    if (const auto punkt = text.find('.'); punkt != std::string::npos)
        text.replace(punkt, 1, trenner);
    return text;
}

std::string Csv(std::string_view feld, char trenner)
{
    if (feld.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(feld);
    std::string zitiert = "\"";
    for (const char c : feld) {
        if (c == '"')
            zitiert += '"';
        zitiert += c;
    }
    return zitiert + '"';
}

// The calculator's seven texts. In CSV and TSV every number must read as a
// number in a spreadsheet, so there a band cut below zero starts at the
// formatted zero; the text format keeps the window's fixed text.
std::vector<std::string> SiebenFelder(const Rechnung &r, const Optionen &o)
{
    const auto unten = [&](const std::string &text) {
        return o.Ausgabeformat != Format::Text && text == UntenAbgeschnitten ? FormatWert(0, o.Trenner) : text;
    };
    const Ergebnis &t = r.Texte;
    // The order is that of columns 2 to 8 in Kopfzeile and 5 to 11 in PermanenzKopf, counted from
    // 0; a change here must be made there too.
    return {t.Erwartung,
            unten(t.Bereich1.Unten), t.Bereich1.Oben, t.Bereich1.Abweichung,
            unten(t.Bereich3.Unten), t.Bereich3.Oben, t.Bereich3.Abweichung};
}

} // namespace

// Collects the raw texts without judging their values; that is left to PruefeOptionen. An option
// given twice keeps its last value. --help does not stop the loop, so an unknown option after it
// is still an error.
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
        std::string name = argument, wert;
        bool mitWert = false;
        // Splits at the first equals sign, so the value may contain more of them:
        // --decimal-separator== asks for "=". With nothing after the sign the value is empty,
        // which is not the same as missing.
        if (const auto gleich = argument.find('='); argument.starts_with("--") && gleich != std::string::npos) {
            name = argument.substr(0, gleich);
            wert = argument.substr(gleich + 1);
            mitWert = true;
        }
        // Points to the member that receives the value, so one path below serves the whole list of
        // options; a name not listed gives null.
        std::optional<std::string> *ziel = name == "--chance"              ? &a.Chancen
                                           : name == "--coups"             ? &a.Coups
                                           : name == "--format"            ? &a.Format
                                           : name == "--decimal-separator" ? &a.Trenner
                                           : name == "--decimals"          ? &a.Dezimalen
                                           : name == "--observed"          ? &a.Beobachtet
                                           : name == "--permanence"        ? &a.Permanenz
                                           : name == "--sort"              ? &a.Sortierung
                                           : name == "--plot"              ? &a.Plot
                                                                           : nullptr;
        if (!ziel)
            throw Eingabefehler(argument.starts_with("-") ? "unbekannte Option " + Zitat(argument)
                                                          : "unerwartetes Argument " + Zitat(argument));
        if (!mitWert) {
            if (i + 1 >= argumente.size())
                throw Eingabefehler("der Option " + Zitat(name) + " fehlt ihr Wert");
            // The next argument is the value whatever it looks like, so that "--permanence -"
            // works; it is skipped by the loop.
            wert = argumente[++i];
        }
        *ziel = wert;
    }
    return a;
}

namespace {

Format LiesFormat(const std::string &format)
{
    if (format == "text")
        return Format::Text;
    if (format == "csv")
        return Format::Csv;
    if (format == "tsv")
        return Format::Tsv;
    throw Eingabefehler("unbekanntes Format " + Zitat(format) + " (erlaubt: text, csv, tsv)");
}

// A decimal separator that would make the numbers unreadable: the reason,
// or nothing when it is fine.
std::optional<std::string> Unlesbar(std::string_view z, Format format)
{
    // In CSV the field separator gives way: a decimal comma changes it to a semicolon, and 3,14
    // stays one field. In text format columns stand two blanks apart, so a blank counts as the
    // separator there.
    const std::string_view feldtrenner = format == Format::Csv   ? (CsvTrenner(z) == ';' ? ";" : ",")
                                         : format == Format::Tsv ? "\t"
                                                                 : " ";
    // Tested first, so that a tab in TSV or a blank in text is refused as the field separator
    // rather than as white space.
    if (z == feldtrenner)
        return "das Feldtrennzeichen des Formats " + std::string(format == Format::Csv   ? "csv"
                                                                 : format == Format::Tsv ? "tsv"
                                                                                         : "text");
    // With 5 as the separator, 3.14 would read 3514.
    if (z.size() == 1 && z[0] >= '0' && z[0] <= '9')
        return "eine Ziffer";
    for (const std::string_view zeichen : {"+", "-", "\u2212"}) {
        if (z == zeichen)
            return "ein Vorzeichen";
    }
    for (const std::string_view zeichen : {"\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        if (z == zeichen)
            return "ein Zeilenumbruch";
    }
    for (const std::string_view zeichen : {" ", "\t", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                           "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
                                           "\u202f", "\u205f", "\u3000"}) {
        if (z == zeichen)
            return "ein Leerraum";
    }
    if (z == "\"")
        return "das Anf\u00fchrungszeichen von CSV";
    return std::nullopt;
}

// How a separator is named in a message: visible characters in quotes,
// white space and line breaks by their code point.
std::string Benannt(std::string_view z)
{
    // Decodes the one character to its code point; z must not be empty. LiesTrenner calls this
    // after EinZeichen has accepted the text.
    std::uint32_t code = static_cast<unsigned char>(z[0]);
    if (code >= 0x80) {
        const int folge = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 following
        // bytes. U+00A0 is C2 A0: C2 leaves 2, and 2 * 64 + 32 is 0xA0.
        code &= 0x3Fu >> folge;
        for (int i = 1; i <= folge && static_cast<std::size_t>(i) < z.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(z[static_cast<std::size_t>(i)]) & 0x3Fu);
    }
    // Must cover the invisible characters that Unlesbar refuses, or the message would quote
    // something that cannot be seen.
    const bool sichtbar = code > 0x20 && code != 0x7F && code != 0x85 && code != 0xA0 && code != 0x1680
                          && !(code >= 0x2000 && code <= 0x200A) && code != 0x2028 && code != 0x2029
                          && code != 0x202F && code != 0x205F && code != 0x3000;
    if (sichtbar)
        return Zitat(z);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

// Exactly one well-formed UTF-8 character: its lead byte announces as many
// continuation bytes as follow.
bool EinZeichen(std::string_view z)
{
    if (z.empty())
        return false;
    const auto lead = static_cast<unsigned char>(z[0]);
    // Continuation bytes (80 to BF), C0 and C1 (overlong forms) and leads from F5 up (beyond
    // U+10FFFF) get length 0, which no text here has, since empty ones are already refused.
    const std::size_t laenge = lead < 0x80                 ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    return laenge == z.size() && Dezimaltrenner(z) == z;
}

std::string LiesTrenner(const std::string &trenner, Format format)
{
    // The form comes first, because Unlesbar compares whole characters and Benannt decodes one.
    if (!EinZeichen(trenner))
        throw Eingabefehler("ung\u00fcltiges Dezimaltrennzeichen " + Zitat(trenner)
                            + " (erlaubt: ein einzelnes Zeichen)");
    if (const auto grund = Unlesbar(trenner, format))
        throw Eingabefehler("ung\u00fcltiges Dezimaltrennzeichen " + Benannt(trenner) + ": " + *grund
                            + " macht die Zahlen unlesbar");
    return trenner;
}

int LiesDezimalen(const std::string &dezimalen)
{
    const auto wert = Ganzzahl(dezimalen);
    // The limit of 15 also bounds what Prozent writes into its fixed buffer.
    if (!wert || *wert > 15)
        throw Eingabefehler("ung\u00fcltige Zahl der Dezimalen " + Zitat(dezimalen) + " (erlaubt: 0 bis 15)");
    return static_cast<int>(*wert);
}

std::int64_t LiesBeobachtet(const std::string &beobachtet, const std::string &coupsText,
                            const std::vector<Zaehlung> &coups)
{
    const auto wert = Ganzzahl(beobachtet);
    if (!wert)
        throw Eingabefehler("ung\u00fcltige Zahl der Treffer " + Zitat(beobachtet));
    // One row per chance is meant, so "10:10" passes as well, and several chances are allowed.
    if (AnzahlZeilen(coups) != 1)
        throw Eingabefehler("--observed verlangt genau eine Anzahl der Coups, nicht " + Zitat(coupsText));
    // The list has exactly one range of one value here, so its start is the number of coups. Hits
    // equal to coups are accepted.
    if (*wert > coups.front().Von)
        throw Eingabefehler("mehr Treffer " + Zitat(beobachtet) + " als Coups "
                            + Zitat(std::to_string(coups.front().Von)));
    return *wert;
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
    if (a.Plot) {
        if (!a.Permanenz)
            throw Eingabefehler("--plot gilt nur mit --permanence");
        if (a.Plot->empty())
            throw Eingabefehler("leerer Dateiname " + Zitat(*a.Plot) + " f\u00fcr --plot");
        o.Plot = *a.Plot;
    }
}

} // namespace

Optionen PruefeOptionen(const Argumente &a, std::string_view standardTrenner)
{
    Optionen o;
    o.Hilfe = a.Hilfe;
    o.Version = a.Version;
    // Help and version need no table, so nothing further is required or checked: --help works
    // without --coups.
    if (o.Hilfe || o.Version)
        return o;

    PruefePermanenz(a, o);
    if (!a.Coups && !a.Permanenz)
        throw Eingabefehler("die Anzahl der Coups fehlt (--coups LISTE oder --permanence DATEI)");
    if (a.Coups)
        o.Coups = LiesCoups(*a.Coups);
    o.Chancen = LiesChancen(a.Chancen.value_or("all"));
    // The format is read before the separator, because LiesTrenner judges the separator against
    // it.
    if (a.Format)
        o.Ausgabeformat = LiesFormat(*a.Format);
    o.Trenner = a.Trenner ? LiesTrenner(*a.Trenner, o.Ausgabeformat) : Dezimaltrenner(standardTrenner);
    if (a.Dezimalen)
        o.Dezimalen = LiesDezimalen(*a.Dezimalen);
    // Dereferencing a.Coups is allowed here: PruefePermanenz refuses --observed beside
    // --permanence, and with neither --coups nor --permanence the function has already thrown.
    // o.Coups must be filled by then.
    if (a.Beobachtet)
        o.Beobachtet = LiesBeobachtet(*a.Beobachtet, *a.Coups, o.Coups);
    return o;
}

Optionen LiesOptionen(const std::vector<std::string> &argumente, std::string_view standardTrenner)
{
    return PruefeOptionen(LiesArgumente(argumente), standardTrenner);
}

std::vector<std::string> Kopfzeile(const Optionen &optionen)
{
    // Zeile builds its fields in this same order, thirteen of them, plus three when Beobachtet is
    // set; both functions must be changed together.
    std::vector<std::string> kopf{"Chance",           "Coups",          "Erwartungswert",  "1-Delta unten",
                                  "1-Delta oben",     "1-Delta Abweichung", "3-Delta unten", "3-Delta oben",
                                  "3-Delta Abweichung", "Abdeckung 1-Delta", "Abdeckung 3-Delta",
                                  "P(0 Treffer)",     "Normaln\u00e4herung"};
    if (optionen.Beobachtet) {
        kopf.push_back("Beobachtet");
        kopf.push_back("Ecart");
        kopf.push_back("p-Wert");
    }
    return kopf;
}

std::vector<std::string> Zeile(const Optionen &o, int chance, std::int32_t coups)
{
    const int felder = ChanceFelder[static_cast<std::size_t>(chance)];
    const Rechnung r = Berechne(chance, coups, o.Trenner);

    const auto abdeckung = [&](const Trefferspanne &s) {
        return Prozent(statistik::Abdeckung(coups, felder, s.Von, s.Bis), o.Dezimalen, o.Trenner);
    };

    std::vector<std::string> zeile{std::string(Chancen[static_cast<std::size_t>(chance)].Name), std::to_string(coups)};
    const auto sieben = SiebenFelder(r, o);
    zeile.insert(zeile.end(), sieben.begin(), sieben.end());
    zeile.insert(zeile.end(), {
        abdeckung(r.Spanne1()),
        abdeckung(r.Spanne3()),
        Prozent(statistik::KeinTreffer(coups, felder), o.Dezimalen, o.Trenner),
        r.Delta > 3 ? "ja" : "nein",
    });
    if (o.Beobachtet) {
        const auto h = *o.Beobachtet;
        zeile.push_back(std::to_string(h));
        // Ecart divides by Delta, so with a Delta of 0 the field stays empty; it is still added,
        // to keep the p-value in its column.
        zeile.push_back(r.Delta == 0 ? std::string() : r.EcartText(h, o.Trenner));
        zeile.push_back(Prozent(statistik::PWert(coups, felder, h), o.Dezimalen, o.Trenner));
    }
    return zeile;
}

std::vector<std::size_t> Spaltenbreiten(const std::vector<std::string> &kopf)
{
    std::vector<std::size_t> breiten;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        // Room for the longest chance name, and for counts and values of ten
        // and more digits; wider values simply push the row along.
        const std::size_t mindestens = i == 0 ? 14 : 10;
        // "Coups" gets the minimum of 10, "Erwartungswert" its own 14.
        breiten.push_back(std::max(mindestens, Zeichen(kopf[i])));
    }
    return breiten;
}

std::size_t Zeichen(std::string_view utf8)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Normalnäherung" has 15
    // bytes and 14 characters; byte counts would shift the columns.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

char CsvTrenner(std::string_view dezimaltrenner)
{
    return dezimaltrenner == "," ? ';' : ',';
}

// Keeps a reference to aus, which must outlive the writer. The widths and linksBis matter in text
// format alone, feldtrenner_ in CSV alone.
Schreiber::Schreiber(std::ostream &aus, Format format, std::string_view trenner, std::vector<std::size_t> breiten,
                     std::size_t linksBis)
    : aus_(aus), format_(format), feldtrenner_(CsvTrenner(trenner)), breiten_(std::move(breiten)), linksBis_(linksBis)
{
}

void Schreiber::Schreibe(const std::vector<std::string> &felder)
{
    std::string zeile;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const std::string &feld = felder[i];
        switch (format_) {
        case Format::Text: {
            if (i > 0)
                zeile += "  ";
            const std::size_t breite = i < breiten_.size() ? breiten_[i] : 0;
            const std::string fuellung(breite > Zeichen(feld) ? breite - Zeichen(feld) : 0, ' ');
            // Names left, numbers right.
            zeile += i < linksBis_ ? feld + fuellung : fuellung + feld;
            break;
        }
        case Format::Csv:
            if (i > 0)
                zeile += feldtrenner_;
            zeile += Csv(feld, feldtrenner_);
            break;
        case Format::Tsv:
            if (i > 0)
                zeile += '\t';
            zeile += feld;
            break;
        }
    }
    // Blanks at the end come from padding a left-aligned or empty last field; npos + 1 is 0, so a
    // row of blanks becomes empty.
    if (format_ == Format::Text)
        zeile.erase(zeile.find_last_not_of(' ') + 1);
    zeile += format_ == Format::Csv ? "\r\n" : "\n";
    aus_ << zeile;
}

// Describes the options that LiesArgumente accepts, apart from the short -h; a new option needs an
// entry in both.
std::string Hilfetext()
{
    return "Aufruf: kessomat-table --coups LISTE [OPTIONEN]\n"
           "        kessomat-table --permanence DATEI [OPTIONEN]\n"
           "\n"
           "Erwartungswert und Delta-Bereiche der Roulette-Chancen als Tabelle, mit der\n"
           "exakten Wahrscheinlichkeit, dass die Zahl der Treffer in den Bereich f\u00e4llt;\n"
           "oder eine Permanenz, Satz f\u00fcr Satz an ihren Delta-Bereichen gemessen.\n"
           "\n"
           "  --chance LISTE         Chancen, durch Kommas getrennt: 0 bis 9, der Name aus\n"
           "                         der Chancenliste (z. B. Zahl, \"Kol./Dutzend\", Carre)\n"
           "                         oder all (Voreinstellung)\n"
           "  --coups LISTE          Anzahlen der Coups, durch Kommas getrennt: Zahlen und\n"
           "                         Bereiche VON:BIS oder VON:BIS:SCHRITT\n"
           "  --permanence DATEI     die gefallenen Zahlen (0 bis 36) der Reihe nach, durch\n"
           "                         Leerraum, Kommas oder Semikolons getrennt; \"#\" leitet\n"
           "                         einen Kommentar ein; - liest die Standardeingabe. Eine\n"
           "                         Zeile f\u00fcr jeden Satz der gew\u00e4hlten Chancen\n"
           "  --sort ecart           mit --permanence: nach dem Betrag des Ecarts ordnen,\n"
           "                         den gr\u00f6\u00dften zuerst\n"
           "  --plot DATEI.svg       mit --permanence: der Verlauf des Ecarts der Zeilen\n"
           "                         (h\u00f6chstens acht, die mit dem gr\u00f6\u00dften Ecart) als SVG\n"
           "  --format text|csv|tsv  Ausgabeformat (Voreinstellung: text)\n"
           "  --decimal-separator Z  Dezimaltrennzeichen (Voreinstellung: das der Sprache);\n"
           "                         keine Ziffer, kein Vorzeichen, kein Leerraum, kein\n"
           "                         Zeilenumbruch und nicht das Feldtrennzeichen\n"
           "  --decimals N           Dezimalen der Wahrscheinlichkeiten (Voreinstellung: 2)\n"
           "  --observed H           beobachtete Treffer, f\u00fcr genau eine Anzahl der Coups:\n"
           "                         Ecart in Deltas und exakter zweiseitiger p-Wert\n"
           "  --help                 diese Hilfe\n"
           "  --version              die Version\n"
           "\n"
           "Spalten mit --coups: Chance, Coups, die sieben Werte des Rechners, Abdeckung\n"
           "1-Delta und 3-Delta (Wahrscheinlichkeit in Prozent, dass die Trefferzahl im\n"
           "Bereich liegt), P(0 Treffer), Normaln\u00e4herung (ja, wenn das Delta gr\u00f6\u00dfer als 3\n"
           "ist).\n"
           "\n"
           "Spalten mit --permanence: Chance, Satz, Zahlen, Coups, Treffer, die sieben Werte\n"
           "des Rechners, Ecart ((Treffer - Erwartungswert) / Delta), p-Wert (exakt,\n"
           "zweiseitig, in Prozent), p-Wert (Holm) (\u00fcber alle Zeilen angepasst: was nach\n"
           "dem Blick auf jede Zeile noch z\u00e4hlt), Lage (1-Delta, 3-Delta oder au\u00dferhalb),\n"
           "Ausbleiben (Coups seit dem letzten Treffer).\n"
           "\n"
           "In csv und tsv steht f\u00fcr einen unter null abgeschnittenen Bereich die Zahl null\n"
           "mit dem gew\u00e4hlten Dezimaltrennzeichen, im Textformat wie im Rechner \"0.00\".\n"
           "\n"
           "Beispiele:\n"
           "  kessomat-table --chance Zahl --coups 37:370:37\n"
           "  kessomat-table --chance Zahl --coups 370 --observed 5\n"
           "  kessomat-table --permanence tisch3.txt --sort ecart --plot ecart.svg\n";
}

// Positions matter beyond this list: HolmSpalte (14) is filled in afterwards, and the picture's
// legend takes the Ecart from position 12. PermanenzZeilen must build its 17 fields in the same
// order.
std::vector<std::string> PermanenzKopf()
{
    return {"Chance",         "Satz",         "Zahlen",         "Coups",
            "Treffer",        "Erwartungswert", "1-Delta unten", "1-Delta oben",
            "1-Delta Abweichung", "3-Delta unten", "3-Delta oben",  "3-Delta Abweichung",
            "Ecart",          "p-Wert",       "p-Wert (Holm)",  "Lage",
            "Ausbleiben"};
}

std::vector<Permanenzzeile> PermanenzZeilen(const Optionen &o, const Strichliste &liste)
{
    const auto coups = static_cast<std::int32_t>(liste.Coups);
    // One flag per chance: rows follow the order of Saetze, not that of --chance.
    std::vector<bool> gewaehlt(Chancen.size());
    for (const int chance : o.Chancen)
        gewaehlt[static_cast<std::size_t>(chance)] = true;

    std::vector<Permanenzzeile> zeilen;
    std::vector<double> pWerte;
    std::optional<Rechnung> r;
    for (const Satz &satz : permanenz::Saetze()) {
        if (!gewaehlt[static_cast<std::size_t>(satz.Chance)])
            continue;
        // The calculation depends on the chance and the coups, not on the bet, so it is reused
        // while the chance stays the same. Once r is set a row exists, which makes zeilen.back()
        // valid.
        if (!r || zeilen.back().Was->Chance != satz.Chance)
            r = Berechne(satz.Chance, coups, o.Trenner);
        // Hits of a bet are the sum over its numbers, its last hit the latest of theirs. A bet on
        // 3 and 7 with 4 and 6 hits, last at coups 90 and 97, has 10 hits, last at 97.
        std::uint64_t treffer = 0, zuletzt = 0;
        for (int z = 0; z < Taschen; ++z) {
            if (satz.Trifft(z)) {
                treffer += liste.Treffer[static_cast<std::size_t>(z)];
                zuletzt = std::max(zuletzt, liste.Zuletzt[static_cast<std::size_t>(z)]);
            }
        }
        const auto h = static_cast<std::int64_t>(treffer);
        const int felder = ChanceFelder[static_cast<std::size_t>(satz.Chance)];
        // Kept unrounded and in row order, since Holm compares them with one another.
        pWerte.push_back(statistik::PWert(coups, felder, h));

        // The row keeps a pointer to the bet, so the list behind Saetze must live as long as the
        // rows.
        Permanenzzeile zeile{&satz, treffer, r->Ecart(h), {}};
        zeile.Felder = {std::string(Chancen[static_cast<std::size_t>(satz.Chance)].Name), satz.Name,
                        permanenz::ZahlenText(satz.Zahlen), std::to_string(coups), std::to_string(treffer)};
        const auto sieben = SiebenFelder(*r, o);
        zeile.Felder.insert(zeile.Felder.end(), sieben.begin(), sieben.end());
        zeile.Felder.push_back(r->EcartText(h, o.Trenner));
        zeile.Felder.push_back(Prozent(pWerte.back(), o.Dezimalen, o.Trenner));
        zeile.Felder.emplace_back();  // Holm, once every p-value is known
        // The narrower band is tested first, because a hit count inside 1-Delta lies inside
        // 3-Delta as well.
        zeile.Felder.push_back(r->Spanne1().Enthaelt(h)   ? "1-Delta"
                               : r->Spanne3().Enthaelt(h) ? "3-Delta"
                                                          : "au\u00dferhalb");
        // Bets that were never hit have zuletzt 0 and get the full number of coups; a hit on the
        // last coup gives 0, one at coup 97 of 100 gives 3.
        zeile.Felder.push_back(std::to_string(liste.Coups - zuletzt));
        zeilen.push_back(std::move(zeile));
    }

    // Needs the complete list, and must run before the sorting: holm[i] belongs to zeilen[i] by
    // position alone. The number of rows enters the adjustment, so choosing fewer chances changes
    // this column.
    const std::vector<double> holm = Holm(pWerte);
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i].Felder[HolmSpalte] = Prozent(holm[i], o.Dezimalen, o.Trenner);
    if (o.NachEcart) {
        // Absolute values put strong shortfalls beside strong excesses; ties keep the order of the
        // bet list.
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const Permanenzzeile &a, const Permanenzzeile &b) {
            return std::abs(a.Ecart) > std::abs(b.Ecart);
        });
    }
    return zeilen;
}

namespace {

// The width of each column over the header and every row.
std::vector<std::size_t> Breiten(const std::vector<std::string> &kopf, const std::vector<Permanenzzeile> &zeilen)
{
    std::vector<std::size_t> breiten;
    for (const auto &feld : kopf)
        breiten.push_back(Zeichen(feld));
    for (const auto &zeile : zeilen) {
        // Indexes breiten by field, so a row may not have more fields than the header; both have
        // 17.
        for (std::size_t i = 0; i < zeile.Felder.size(); ++i)
            breiten[i] = std::max(breiten[i], Zeichen(zeile.Felder[i]));
    }
    return breiten;
}

void SchreibeTabelle(const Optionen &o, std::ostream &aus)
{
    const std::vector<std::string> kopf = Kopfzeile(o);
    Schreiber schreiber(aus, o.Ausgabeformat, o.Trenner, Spaltenbreiten(kopf));
    schreiber.Schreibe(kopf);
    for (const int chance : o.Chancen) {
        for (const Zaehlung &z : o.Coups) {
            // The counter has 64 bits so that the last addition may pass 2147483647; inside the
            // loop n is at most z.Bis, so the cast loses nothing.
            for (std::int64_t n = z.Von; n <= z.Bis; n += z.Schritt)
                schreiber.Schreibe(Zeile(o, chance, static_cast<std::int32_t>(n)));
        }
    }
}

// Reads the whole permanence before anything is written, so that a fault in
// it leaves standard output empty; then the picture, then the rows.
void SchreibePermanenz(const Optionen &o, std::istream &eingabe, std::ostream &aus)
{
    Strichliste liste;
    Verlauf verlauf;
    LiesPermanenz(*o.Permanenz, eingabe, liste, o.Plot ? &verlauf : nullptr);
    const std::vector<Permanenzzeile> zeilen = PermanenzZeilen(o, liste);
    // Throws when the file cannot be written, before a row has gone out.
    if (o.Plot)
        ZeichneDatei(*o.Plot, zeilen, verlauf, Quellname(*o.Permanenz));

    const std::vector<std::string> kopf = PermanenzKopf();
    // Chance, Satz and Zahlen left, the rest right.
    Schreiber schreiber(aus, o.Ausgabeformat, o.Trenner, Breiten(kopf, zeilen), 3);
    schreiber.Schreibe(kopf);
    for (const auto &zeile : zeilen)
        schreiber.Schreibe(zeile.Felder);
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
    } catch (const Eingabefehler &e) {
        // Faults of input end here as one line on fehler with status 2; other exceptions pass on
        // to the caller.
        fehler << "kessomat-table: " << e.what() << "\n";
        return 2;
    }
    // Buffered rows may still fail to be written; after the flush the stream's state shows it, and
    // the status is 1.
    aus.flush();
    return aus ? 0 : 1;
}

} // namespace kessomat::tabelle
