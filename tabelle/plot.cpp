// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/plot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/delta.h"

namespace kessomat::tabelle {
namespace {

// The drawing area inside the picture, in SVG units.
constexpr double Breite = 980, Hoehe = 535;
constexpr double Links = 78, Rechts = 690, Oben = 64, Unten = 480;
constexpr std::size_t Abschnitte = 1000;  // the x axis in this many steps, each drawn by its extremes

// Told apart also by readers with a red-green weakness (Okabe and Ito),
// yellow replaced by brown, which reads on white.
constexpr std::array<const char *, KurvenHoechstens> Farben{"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                            "#E69F00", "#56B4E9", "#000000", "#8C564B"};

// Escapes text for element content and double-quoted attributes. Characters are replaced in one
// pass, so the ampersand of an entity just written is not escaped again; an apostrophe stays as it
// is.
std::string Xml(std::string_view text)
{
    std::string ergebnis;
    for (const char c : text) {
        switch (c) {
        case '&': ergebnis += "&amp;"; break;
        case '<': ergebnis += "&lt;"; break;
        case '>': ergebnis += "&gt;"; break;
        case '"': ergebnis += "&quot;"; break;
        default: ergebnis += c;
        }
    }
    return ergebnis;
}

// Whole numbers with a narrow space between groups of three digits.
std::string Gruppiert(std::uint64_t zahl)
{
    std::string ziffern = std::to_string(zahl), text;
    // A gap goes before a digit when the count of digits left, itself included, is a multiple of
    // three: 1234567 has 7 digits, so gaps fall before i = 1 and i = 4, giving 1 234 567.
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0)
            text += "\u202f";
        text += ziffern[i];
    }
    return text;
}

// A step of 1, 2 or 5 times a power of ten that cuts the range into about
// `teile` parts.
double Schritt(double spanne, int teile)
{
    const double roh = spanne / teile;
    // The power of ten at or below the raw step. For 1000 coups in 6 parts roh is 166.7 and zehner
    // 100; 1 * 100 is too small, so the step is 200.
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (const double f : {1.0, 2.0, 5.0}) {
        if (f * zehner >= roh)
            return f * zehner;
    }
    // Reached when roh lies between 5 and 10 times zehner, for example 700, which gives 1000.
    return 10 * zehner;
}

std::string Zahl(double x)
{
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << x;
    return text.str();
}

struct Punkt {
    std::uint64_t Coup;
    double Ecart;
};

// The running Ecart of one bet, drawn by the lowest and highest value of each
// section of the x axis, in the order they occurred, so that no excursion
// is lost however long the permanence is.
struct Kurve {
    // Bit z is set when the bet wins on number z; the 37 pockets fit in 64 bits.
    std::uint64_t Zahlen = 0;
    double P = 0;         // chance of a hit per coup
    double Streuung = 1;  // sqrt(p (1 - p))
    std::uint64_t Treffer = 0;
    std::vector<Punkt> Punkte;
    // The extremes of the current section. While Leer is true they hold leftovers and must not be
    // compared with.
    Punkt Tief{}, Hoch{};
    bool Leer = true;
};

// Goes through the spins once and advances the curves together, so memory is bounded by 2000
// points a curve whatever the length. Needs at least one spin, since abschnitte is a divisor. The
// curves keep the order of zeilen, on which colours and legend rely.
std::vector<Kurve> Verlaeufe(const std::vector<const Permanenzzeile *> &zeilen, const Verlauf &verlauf)
{
    std::vector<Kurve> kurven;
    for (const Permanenzzeile *zeile : zeilen) {
        const double p = static_cast<double>(ChanceFelder[static_cast<std::size_t>(zeile->Was->Chance)]) / Taschen;
        Kurve k;
        k.Zahlen = zeile->Was->Zahlen;
        k.P = p;
        k.Streuung = std::sqrt(p * (1 - p));
        kurven.push_back(std::move(k));
    }
    const std::uint64_t n = verlauf.Groesse();
    const std::uint64_t abschnitte = std::min<std::uint64_t>(n, Abschnitte);
    // Section borders by whole-number division: 2500 coups in 1000 sections end at 2, 5, 7, 10 and
    // so on, and the last border is exactly n, so the final coup closes a section. Below 1000
    // coups each coup is its own section.
    std::uint64_t abschnitt = 0, grenze = n / abschnitte;
    for (std::uint64_t coup = 1; coup <= n; ++coup) {
        const int zahl = verlauf[coup - 1];
        const double kehrwert = 1 / std::sqrt(static_cast<double>(coup));
        for (Kurve &k : kurven) {
            k.Treffer += (k.Zahlen >> zahl) & 1u;
            // This is (hits - coup * p) / sqrt(coup * p * (1 - p)). A single number hit on the
            // first coup gives (36/37) / (6/37) = 6, which shows how wild the start can be.
            const double ecart =
                (static_cast<double>(k.Treffer) - static_cast<double>(coup) * k.P) * kehrwert / k.Streuung;
            if (k.Leer || ecart < k.Tief.Ecart)
                k.Tief = {coup, ecart};
            if (k.Leer || ecart > k.Hoch.Ecart)
                k.Hoch = {coup, ecart};
            k.Leer = false;
        }
        if (coup == grenze) {
            for (Kurve &k : kurven) {
                // The two points go in by coup, so that the line does not run backwards; when one
                // coup holds both extremes it is added once.
                const bool tiefZuerst = k.Tief.Coup <= k.Hoch.Coup;
                k.Punkte.push_back(tiefZuerst ? k.Tief : k.Hoch);
                if (k.Tief.Coup != k.Hoch.Coup)
                    k.Punkte.push_back(tiefZuerst ? k.Hoch : k.Tief);
                k.Leer = true;
            }
            ++abschnitt;
            grenze = (abschnitt + 1) * n / abschnitte;
        }
    }
    return kurven;
}

} // namespace

// The pointers refer into zeilen, which must outlive the selection and not be resized meanwhile.
// Up to eight rows keep the table's order.
std::vector<const Permanenzzeile *> Gezeichnet(const std::vector<Permanenzzeile> &zeilen)
{
    std::vector<const Permanenzzeile *> auswahl;
    for (const auto &zeile : zeilen)
        auswahl.push_back(&zeile);
    if (auswahl.size() > KurvenHoechstens) {
        // Stable, so rows with equal absolute Ecart stay in table order and the same input picks
        // the same curves.
        std::stable_sort(auswahl.begin(), auswahl.end(), [](const Permanenzzeile *a, const Permanenzzeile *b) {
            return std::abs(a->Ecart) > std::abs(b->Ecart);
        });
        auswahl.resize(KurvenHoechstens);
    }
    return auswahl;
}

// Expects at most KurvenHoechstens rows, because Farben is indexed by row, and at least one spin.
// Gezeichnet sees to the first.
void ZeichneEcart(std::ostream &svg, const std::vector<const Permanenzzeile *> &zeilen, const Verlauf &verlauf,
                  std::string_view quelle)
{
    const std::vector<Kurve> kurven = Verlaeufe(zeilen, verlauf);
    const std::uint64_t n = verlauf.Groesse();

    // The y axis holds the three-delta band with room, and every value after
    // the first hundredth of the coups; the wild first coups may leave it.
    double groesste = 3;
    bool abgeschnitten = false;
    for (const Kurve &k : kurven) {
        for (const Punkt &p : k.Punkte) {
            // With 1000 coups the points from coup 10 on count towards the scale; with 100 or
            // fewer, all of them do.
            if (p.Coup * 100 >= n)
                groesste = std::max(groesste, std::abs(p.Ecart));
        }
    }
    // At least half a delta of room above the largest value: 3 gives ceil(3.5) = 4, 3.6 gives 5.
    // The axis is symmetric about zero.
    const double ymax = std::ceil(groesste + 0.5);
    for (const Kurve &k : kurven) {
        for (const Punkt &p : k.Punkte)
            abgeschnitten = abgeschnitten || std::abs(p.Ecart) > ymax;
    }
    const auto x = [&](double coup) { return Links + (Rechts - Links) * coup / static_cast<double>(n); };
    // SVG's y grows downwards, hence the minus: Ecart 0 lands at 272, ymax at 64 and -ymax at 480.
    const auto y = [&](double ecart) { return (Oben + Unten) / 2 - (Unten - Oben) / 2 * ecart / ymax; };

    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Breite << "\" height=\"" << Hoehe
        << "\" viewBox=\"0 0 " << Breite << ' ' << Hoehe << "\" font-family=\"DejaVu Sans, Liberation Sans, "
        << "Arial, sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << Links << "\" y=\"28\" font-size=\"17\" font-weight=\"bold\">Ecart im Verlauf der "
        << "Permanenz</text>\n"
        << "<text x=\"" << Links << "\" y=\"48\" fill=\"#444\">" << Xml(quelle) << ", " << Gruppiert(n)
        << " Coups; Ecart = (Treffer \u2212 Erwartungswert) / Delta nach jedem Coup</text>\n"
        << "<defs><clipPath id=\"flaeche\"><rect x=\"" << Links << "\" y=\"" << Oben << "\" width=\""
        << Rechts - Links << "\" height=\"" << Unten - Oben << "\"/></clipPath></defs>\n";

    // Grid and axes.
    const double xSchritt = std::max(1.0, Schritt(static_cast<double>(n), 6));
    for (double c = 0; c <= static_cast<double>(n) + 0.5; c += xSchritt) {
        svg << "<line x1=\"" << Zahl(x(c)) << "\" y1=\"" << Oben << "\" x2=\"" << Zahl(x(c)) << "\" y2=\"" << Unten
            << "\" stroke=\"#eee\"/>\n"
            << "<text x=\"" << Zahl(x(c)) << "\" y=\"" << Unten + 18 << "\" text-anchor=\"middle\">"
            << Gruppiert(static_cast<std::uint64_t>(c)) << "</text>\n";
    }
    const double ySchritt = Schritt(2 * ymax, 8) < 1 ? 1 : Schritt(2 * ymax, 8);
    // Starts at the lowest multiple of the step inside the axis, so that a line falls on zero:
    // ymax 5 with step 2 gives -4, -2, 0, 2, 4.
    for (double e = -std::floor(ymax / ySchritt) * ySchritt; e <= ymax + 1e-9; e += ySchritt) {
        svg << "<line x1=\"" << Links << "\" y1=\"" << Zahl(y(e)) << "\" x2=\"" << Rechts << "\" y2=\""
            << Zahl(y(e)) << "\" stroke=\"" << (e == 0 ? "#999" : "#eee") << "\"/>\n"
            << "<text x=\"" << Links - 8 << "\" y=\"" << Zahl(y(e) + 4) << "\" text-anchor=\"end\">"
            << (e > 0 ? "+" : e < 0 ? "\u2212" : "") << Gruppiert(static_cast<std::uint64_t>(std::abs(e)))
            << "</text>\n";
    }
    svg << "<rect x=\"" << Links << "\" y=\"" << Oben << "\" width=\"" << Rechts - Links << "\" height=\""
        << Unten - Oben << "\" fill=\"none\" stroke=\"#444\"/>\n"
        << "<text x=\"" << (Links + Rechts) / 2 << "\" y=\"" << Unten + 42 << "\" text-anchor=\"middle\">Coups"
        << "</text>\n"
        << "<text transform=\"translate(24 " << (Oben + Unten) / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
        << "Ecart in Deltas</text>\n";

    // The bands of one and three deltas, under the curves; their names above
    // them, on a white halo.
    const auto baender = [&](bool namen) {
        for (const int f : {1, 3}) {
            const char *farbe = f == 1 ? "#777" : "#C00000";
            for (const int seite : {1, -1}) {
                if (!namen) {
                    svg << "<line x1=\"" << Links << "\" y1=\"" << Zahl(y(seite * f)) << "\" x2=\"" << Rechts
                        << "\" y2=\"" << Zahl(y(seite * f)) << "\" stroke=\"" << farbe << "\" stroke-width=\"1.5\" "
                        << "stroke-dasharray=\"7 4\"/>\n";
                    continue;
                }
                // Outside the band, where the curves seldom are.
                svg << "<text x=\"" << Rechts - 6 << "\" y=\"" << Zahl(y(seite * f) + (seite > 0 ? -5 : 15))
                    << "\" text-anchor=\"end\" "
                    << "fill=\"" << farbe << "\" stroke=\"white\" stroke-width=\"4\" paint-order=\"stroke\">"
                    << (seite > 0 ? "+" : "\u2212") << f << " Delta</text>\n";
            }
        }
    };
    baender(false);

    // The curves, the first on top.
    svg << "<g clip-path=\"url(#flaeche)\" fill=\"none\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
    // Later SVG elements cover earlier ones, so the last curve is drawn first. The test before the
    // decrement lets the unsigned index stop at 0.
    for (std::size_t i = kurven.size(); i-- > 0;) {
        // The line starts at the origin, before the first coup, where hits and expectation are
        // both 0.
        svg << "<polyline stroke=\"" << Farben[i] << "\" points=\"" << Zahl(x(0)) << ',' << Zahl(y(0));
        for (const Punkt &p : kurven[i].Punkte)
            svg << ' ' << Zahl(x(static_cast<double>(p.Coup))) << ',' << Zahl(y(p.Ecart));
        svg << "\"/>\n";
    }
    svg << "</g>\n";
    baender(true);

    // The legend: the bet and where it ends.
    const double lx = Rechts + 22;
    svg << "<text x=\"" << lx << "\" y=\"" << Oben + 4 << "\" font-weight=\"bold\">Satz (Ecart am Ende)</text>\n";
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const double ly = Oben + 28 + 24 * static_cast<double>(i);
        // Felder[12] is the Ecart column of PermanenzKopf, already formatted with the chosen
        // separator. That separator may be a character such as & or <, so it is escaped too.
        svg << "<line x1=\"" << lx << "\" y1=\"" << ly - 4 << "\" x2=\"" << lx + 24 << "\" y2=\"" << ly - 4
            << "\" stroke=\"" << Farben[i] << "\" stroke-width=\"3\"/>\n"
            << "<text x=\"" << lx + 32 << "\" y=\"" << ly << "\">" << Xml(zeilen[i]->Was->Name) << " ("
            << Xml(zeilen[i]->Felder[12]) << ")</text>\n";
    }
    if (abgeschnitten) {
        svg << "<text x=\"" << Links << "\" y=\"" << Unten + 42 << "\" font-size=\"12\" fill=\"#444\">"
            << "Werte jenseits \u00b1" << static_cast<int>(ymax) << " abgeschnitten</text>\n";
    }
    svg << "</svg>\n";
}

void ZeichneDatei(const std::string &datei, const std::vector<Permanenzzeile> &zeilen, const Verlauf &verlauf,
                  std::string_view quelle)
{
    std::ofstream svg(datei, std::ios::binary | std::ios::trunc);
    if (!svg)
        throw Eingabefehler(Quellname(datei) + ": kann nicht geschrieben werden: " + std::strerror(errno));
    ZeichneEcart(svg, Gezeichnet(zeilen), verlauf, quelle);
    // Written data may still sit in the buffer; flushing before the check brings a full disk to
    // light, which the destructor would not report.
    svg.flush();
    if (!svg)
        throw Eingabefehler(Quellname(datei) + ": kann nicht geschrieben werden: " + std::strerror(errno));
}

} // namespace kessomat::tabelle
