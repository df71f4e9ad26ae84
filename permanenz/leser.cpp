// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/leser.h"

#include <array>
#include <cstring>

#include "core/chancen.h"
#include "core/utf8.h"
#include "core/zitat.h"
#include "permanenz/wurf.h"

namespace kessomat::permanenz {
namespace {

constexpr std::uint64_t GroessteZahlCoups = kessomat::GroessteAnzahlCoups;
constexpr std::size_t Zitatlaenge = 40;                  // bytes of an offending text shown
constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::string_view NichtZwischen = " liegt nicht zwischen 0 und 36";

enum Klasse : std::uint8_t { Sonst, Ziffer, Trenner, Zeilenende, Kommentar, Minus };

constexpr std::array<Klasse, 256> Klassen = [] {
    std::array<Klasse, 256> k{};
    for (int c = '0'; c <= '9'; ++c)
        k[static_cast<std::size_t>(c)] = Ziffer;
    for (const char c : {' ', '\t', '\r', '\v', '\f', ',', ';'})
        k[static_cast<unsigned char>(c)] = Trenner;
    k['\n'] = Zeilenende;
    k['#'] = Kommentar;
    k['-'] = Minus;
    return k;
}();

std::string ZuVieleCoups()
{
    return "mehr als " + std::to_string(GroessteZahlCoups) + " Coups, der Rechner z\u00e4hlt nur so weit";
}

// An offending text of the permanence: at most Zitatlaenge bytes, cut at a
// character boundary.
std::string Gekuerzt(std::string_view text)
{
    if (text.size() <= Zitatlaenge)
        return Zitat(text);
    return Zitat(std::string(text.substr(0, utf8::Grenze(text, Zitatlaenge))) + "\u2026");
}

} // namespace

Permanenzleser::Permanenzleser(std::string name, Strichliste &liste, Verlauf *verlauf)
    : name_(std::move(name)), liste_(liste), verlauf_(verlauf)
{
}

void Permanenzleser::Lies(std::string_view stueck)
{
    // A byte order mark at the very start, as some editors write, may come
    // in pieces of its own; what only began like one is read as text.
    while (bomStand_ < Bom.size() && !stueck.empty()) {
        if (stueck.front() != Bom[bomStand_]) {
            const std::size_t begonnen = bomStand_;
            bomStand_ = Bom.size();
            Verarbeite(Bom.substr(0, begonnen));
            break;
        }
        ++bomStand_;
        stueck.remove_prefix(1);
    }
    if (bomStand_ == Bom.size())
        Verarbeite(stueck);
}

// Numbers of one or two digits between separators, counted straight away
// while nothing is pending; the first byte that is anything else, or a
// number too near the piece's end, is left to the byte-by-byte reading.
const char *Permanenzleser::Schnell(const char *p, const char *const ende)
{
    while (ende - p >= 3) {
        const auto erste = static_cast<unsigned>(static_cast<unsigned char>(p[0]) - '0');
        if (erste > 9) {
            const Klasse k = Klassen[static_cast<unsigned char>(p[0])];
            if (k == Trenner) {
                ++p;
                continue;
            }
            if (k != Zeilenende)
                return p;
            ++zeile_;
            ++p;
            continue;
        }
        // One digit or two, chosen without a branch: the lengths come in
        // no order a processor could guess. So through a mask (ten times
        // the first plus the second, or the first), which the compiler
        // does not turn back into a branch as it did a choice.
        const auto zweite = static_cast<unsigned>(static_cast<unsigned char>(p[1]) - '0');
        const bool zwei = zweite <= 9;
        const unsigned wert = erste + ((0u - static_cast<unsigned>(zwei)) & (erste * 9 + zweite));
        const char *const nach = p + 1 + zwei;
        const Klasse k = Klassen[static_cast<unsigned char>(*nach)];
        // "00" and the like, and what is too large; then no separator
        // after it. Each as a bit, one branch for all: a branch on the
        // first would be one on the number of digits again.
        const bool falsch = zwei & (wert - 1 >= Taschen - 1);
        const bool getrennt = (k == Trenner) | (k == Zeilenende);
        if (falsch | !getrennt | (liste_.Coups >= GroessteZahlCoups))
            return p;
        liste_.Coup(static_cast<int>(wert));
        if (verlauf_)
            verlauf_->Anhaengen(static_cast<std::uint8_t>(wert));
        // The separator after it is taken at once.
        zeile_ += k == Zeilenende;
        p = nach + 1;
    }
    return p;
}

void Permanenzleser::Verarbeite(std::string_view stueck)
{
    const char *p = stueck.data();
    const char *const ende = p + stueck.size();
    while (p < ende) {
        if (!offen_ && !kommentar_ && vorbehalt_.empty()) {
            p = Schnell(p, ende);
            if (p == ende)
                return;
        }
        if (kommentar_) {
            p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(ende - p)));
            if (!p)
                return;
            kommentar_ = false;
        }
        const auto c = static_cast<unsigned char>(*p++);
        switch (Klassen[c]) {
        case Ziffer:
            offen_ = true;
            ++ziffern_;
            if (wert_ <= Taschen)  // larger values are wrong anyway; no overflow
                wert_ = wert_ * 10 + (c - '0');
            break;
        case Trenner:
            if (offen_)
                Schliesse();
            continue;
        case Zeilenende:
            if (offen_)
                Schliesse();
            if (!vorbehalt_.empty())
                Ueberschrift();
            ++zeile_;
            continue;
        case Kommentar:
            if (offen_)
                Schliesse();
            kommentar_ = true;
            continue;
        case Minus:
            if (!offen_)
                vorzeichen_ = true;
            else
                nurZiffern_ = false;
            offen_ = true;
            break;
        case Sonst:
            offen_ = true;
            nurZiffern_ = false;
            break;
        }
        if (text_.size() <= Zitatlaenge)
            text_ += static_cast<char>(c);
    }
}

void Permanenzleser::Schliesse()
{
    const bool ziffern = nurZiffern_ && ziffern_ > 0;  // a whole number, written in digits
    // wert_ stops growing above 37, so 0 means that every digit was a zero.
    const bool zahl = ziffern && !vorzeichen_ && wert_ < Taschen && (wert_ > 0 || ziffern_ == 1);
    if (text_ == Croupierwechsel) {
        WechselEintragen(liste_, verlauf_);
    } else if (zahl && vorbehalt_.empty() && liste_.Coups < GroessteZahlCoups) {
        liste_.Coup(wert_);
        if (verlauf_)
            verlauf_->Anhaengen(static_cast<std::uint8_t>(wert_));
    } else {
        Sonderfall(zahl, ziffern);
    }
    offen_ = false;
    nurZiffern_ = true;
    vorzeichen_ = false;
    ziffern_ = 0;
    wert_ = 0;
    text_.clear();
}

// A word that is not simply counted: a fault, thrown at once, or held while
// a first line may still turn out to be a heading (a fault there waits for
// the line's end to say so, unless the line holds a number).
void Permanenzleser::Sonderfall(bool zahl, bool ziffern)
{
    if (!vorbehalt_.empty() && ziffern)
        Falsch(vorbehalt_);  // the first line holds a number after all
    if (zahl)
        Falsch(ZuVieleCoups());
    if (!vorbehalt_.empty())
        return;  // the line's first fault stands
    const bool doppelnull = ziffern && !vorzeichen_ && wert_ == 0;
    std::string was = Gekuerzt(text_);
    was += doppelnull ? " ist eine Doppelnull; der Rechner gilt nur f\u00fcr das Rad mit einer Null (0 bis 36)"
           : ziffern && (!vorzeichen_ || wert_ > 0) ? NichtZwischen
                                                    : " ist keine ganze Zahl von 0 bis 36";
    if (zeile_ == 1 && liste_.Coups == 0 && !ziffern)
        vorbehalt_ = std::move(was);
    else
        Falsch(was);
}

// The end of the first line with a fault held: the line held no number.
void Permanenzleser::Ueberschrift() const
{
    Falsch(vorbehalt_ + "; eine \u00dcberschrift wird mit \u201e#\u201c am Zeilenanfang \u00fcbersprungen");
}

void Permanenzleser::Falsch(const std::string &was) const
{
    throw Permanenzfehler(name_ + ", Zeile " + std::to_string(zeile_) + ": " + was);
}

void Permanenzleser::Ende()
{
    if (bomStand_ < Bom.size()) {  // the input was only the start of a byte order mark
        const std::size_t begonnen = bomStand_;
        bomStand_ = Bom.size();
        Verarbeite(Bom.substr(0, begonnen));
    }
    if (offen_)
        Schliesse();
    if (!vorbehalt_.empty())
        Ueberschrift();
    if (liste_.Coups == 0)
        throw Permanenzfehler(name_ + ": die Permanenz enth\u00e4lt keinen Coup");
}

void Eintragen(int zahl, Strichliste &liste, Verlauf *verlauf)
{
    if (zahl < 0 || zahl >= Taschen)
        throw Permanenzfehler(Zitat(std::to_string(zahl)) + std::string(NichtZwischen));
    if (liste.Coups >= GroessteZahlCoups)
        throw Permanenzfehler(ZuVieleCoups());
    liste.Coup(zahl);
    if (verlauf)
        verlauf->Anhaengen(static_cast<std::uint8_t>(zahl));
}

} // namespace kessomat::permanenz
