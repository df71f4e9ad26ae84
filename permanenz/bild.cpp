// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/bild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "permanenz/darstellung.h"
#include "permanenz/svg.h"

namespace kessomat::permanenz {
namespace {

// The drawing area inside the picture, in SVG units.
constexpr double Breite = 980, Hoehe = 535;
constexpr double Links = 78, Rechts = 690, Oben = 64, Unten = 480;
constexpr std::size_t Abschnitte = 1000;  // the x axis in this many steps, each drawn by its extremes

// Told apart also by readers with a red-green weakness (Okabe and Ito),
// yellow replaced by brown, which reads on white.
constexpr std::array<const char *, KurvenHoechstens> Farben{"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                            "#E69F00", "#56B4E9", "#000000", "#8C564B"};

// Whole numbers with a narrow space between groups of three digits.
constexpr std::string_view Tausender = "\u202f";

// A step of 1, 2 or 5 times a power of ten that cuts the range into about
// `teile` parts.
double Schritt(double spanne, int teile)
{
    const double roh = spanne / teile;
    const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
    for (const double f : {1.0, 2.0, 5.0}) {
        if (f * zehner >= roh)
            return f * zehner;
    }
    return 10 * zehner;
}

struct Kurvenpunkt {
    std::uint64_t Coup;
    double Ecart;
};

// The running Ecart of one bet, drawn by the lowest and highest value of each
// section of the x axis, in the order they occurred, so that no excursion
// is lost however long the permanence is.
struct Kurve {
    std::uint64_t Zahlen = 0;
    double P = 0;         // chance of a hit per coup
    double Streuung = 1;  // sqrt(p (1 - p))
    std::uint64_t Treffer = 0;
    std::vector<Kurvenpunkt> Punkte;
    Kurvenpunkt Tief{}, Hoch{};
    bool Leer = true;

    void Coup(std::uint64_t coup, int zahl, double kehrwert)
    {
        Treffer += (Zahlen >> zahl) & 1u;
        const double ecart = (static_cast<double>(Treffer) - static_cast<double>(coup) * P) * kehrwert / Streuung;
        if (Leer || ecart < Tief.Ecart)
            Tief = {coup, ecart};
        if (Leer || ecart > Hoch.Ecart)
            Hoch = {coup, ecart};
        Leer = false;
    }

    // The end of a section: its extremes become points.
    void Abschnittsende()
    {
        const bool tiefZuerst = Tief.Coup <= Hoch.Coup;
        Punkte.push_back(tiefZuerst ? Tief : Hoch);
        if (Tief.Coup != Hoch.Coup)
            Punkte.push_back(tiefZuerst ? Hoch : Tief);
        Leer = true;
    }
};

std::vector<Kurve> Verlaeufe(const std::vector<const Zeile *> &zeilen, const Verlauf &verlauf)
{
    std::vector<Kurve> kurven;
    for (const Zeile *zeile : zeilen) {
        const double p = static_cast<double>(ChanceFelder[static_cast<std::size_t>(zeile->Satz->Chance)]) / Taschen;
        Kurve k;
        k.Zahlen = zeile->Satz->Zahlen;
        k.P = p;
        k.Streuung = std::sqrt(p * (1 - p));
        kurven.push_back(std::move(k));
    }
    const std::uint64_t n = verlauf.Groesse();
    const std::uint64_t abschnitte = std::min<std::uint64_t>(n, Abschnitte);
    std::uint64_t abschnitt = 0, grenze = n / abschnitte;
    for (std::uint64_t coup = 1; coup <= n; ++coup) {
        const int zahl = verlauf[coup - 1];
        const double kehrwert = 1 / std::sqrt(static_cast<double>(coup));
        for (Kurve &k : kurven)
            k.Coup(coup, zahl, kehrwert);
        if (coup == grenze) {
            for (Kurve &k : kurven)
                k.Abschnittsende();
            ++abschnitt;
            grenze = (abschnitt + 1) * n / abschnitte;
        }
    }
    return kurven;
}

// The plotting area's scale: coups along x, Ecart in deltas along y, from
// -YMax to YMax.
struct Flaeche {
    std::uint64_t N;
    double YMax;

    double X(double coup) const { return Links + (Rechts - Links) * coup / static_cast<double>(N); }
    double Y(double ecart) const { return (Oben + Unten) / 2 - (Unten - Oben) / 2 * ecart / YMax; }
};

// The y axis holds the three-delta band with room, and every value after
// the first hundredth of the coups; the wild first coups may leave it.
Flaeche Skala(const std::vector<Kurve> &kurven, std::uint64_t n)
{
    double groesste = 3;
    for (const Kurve &k : kurven) {
        for (const Kurvenpunkt &p : k.Punkte) {
            if (p.Coup * 100 >= n)
                groesste = std::max(groesste, std::abs(p.Ecart));
        }
    }
    return {n, std::ceil(groesste + 0.5)};
}

bool Abgeschnitten(const std::vector<Kurve> &kurven, const Flaeche &f)
{
    for (const Kurve &k : kurven) {
        for (const Kurvenpunkt &p : k.Punkte) {
            if (std::abs(p.Ecart) > f.YMax)
                return true;
        }
    }
    return false;
}

void SchreibeKopf(Svgtext &svg, std::string_view quelle, std::uint64_t n)
{
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Breite << "\" height=\"" << Hoehe
        << "\" viewBox=\"0 0 " << Breite << ' ' << Hoehe << "\" font-family=\"DejaVu Sans, Liberation Sans, "
        << "Arial, sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << Links << "\" y=\"28\" font-size=\"17\" font-weight=\"bold\">Ecart im Verlauf der "
        << "Permanenz</text>\n"
        << "<text x=\"" << Links << "\" y=\"48\" fill=\"#444\">" << Xml(quelle) << ", " << Gruppiert(n, Tausender)
        << " Coups; Ecart = (Treffer \u2212 Erwartungswert) / Delta nach jedem Coup</text>\n"
        << "<defs><clipPath id=\"flaeche\"><rect x=\"" << Links << "\" y=\"" << Oben << "\" width=\""
        << Rechts - Links << "\" height=\"" << Unten - Oben << "\"/></clipPath></defs>\n";
}

void SchreibeAchsen(Svgtext &svg, const Flaeche &f)
{
    const double n = static_cast<double>(f.N);
    const double xSchritt = std::max(1.0, Schritt(n, 6));
    for (double c = 0; c <= n + 0.5; c += xSchritt) {
        svg << "<line x1=\"" << Koordinate(f.X(c)) << "\" y1=\"" << Oben << "\" x2=\"" << Koordinate(f.X(c))
            << "\" y2=\"" << Unten << "\" stroke=\"#eee\"/>\n"
            << "<text x=\"" << Koordinate(f.X(c)) << "\" y=\"" << Unten + 18 << "\" text-anchor=\"middle\">"
            << Gruppiert(static_cast<std::uint64_t>(c), Tausender) << "</text>\n";
    }
    const double ySchritt = Schritt(2 * f.YMax, 8) < 1 ? 1 : Schritt(2 * f.YMax, 8);
    for (double e = -std::floor(f.YMax / ySchritt) * ySchritt; e <= f.YMax + 1e-9; e += ySchritt) {
        svg << "<line x1=\"" << Links << "\" y1=\"" << Koordinate(f.Y(e)) << "\" x2=\"" << Rechts << "\" y2=\""
            << Koordinate(f.Y(e)) << "\" stroke=\"" << (e == 0 ? "#999" : "#eee") << "\"/>\n"
            << "<text x=\"" << Links - 8 << "\" y=\"" << Koordinate(f.Y(e) + 4) << "\" text-anchor=\"end\">"
            << (e > 0 ? "+" : e < 0 ? "\u2212" : "") << Gruppiert(static_cast<std::uint64_t>(std::abs(e)), Tausender)
            << "</text>\n";
    }
    svg << "<rect x=\"" << Links << "\" y=\"" << Oben << "\" width=\"" << Rechts - Links << "\" height=\""
        << Unten - Oben << "\" fill=\"none\" stroke=\"#444\"/>\n"
        << "<text x=\"" << (Links + Rechts) / 2 << "\" y=\"" << Unten + 42 << "\" text-anchor=\"middle\">Coups"
        << "</text>\n"
        << "<text transform=\"translate(24 " << (Oben + Unten) / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
        << "Ecart in Deltas</text>\n";
}

// The lines of one and three deltas, drawn under the curves; or their names,
// drawn above them on a white halo.
void SchreibeBaender(Svgtext &svg, const Flaeche &f, bool namen)
{
    for (const int faktor : {1, 3}) {
        const char *farbe = faktor == 1 ? "#777" : "#C00000";
        for (const int seite : {1, -1}) {
            if (!namen) {
                svg << "<line x1=\"" << Links << "\" y1=\"" << Koordinate(f.Y(seite * faktor)) << "\" x2=\""
                    << Rechts << "\" y2=\"" << Koordinate(f.Y(seite * faktor)) << "\" stroke=\"" << farbe
                    << "\" stroke-width=\"1.5\" stroke-dasharray=\"7 4\"/>\n";
                continue;
            }
            // Outside the band, where the curves seldom are.
            svg << "<text x=\"" << Rechts - 6 << "\" y=\"" << Koordinate(f.Y(seite * faktor) + (seite > 0 ? -5 : 15))
                << "\" text-anchor=\"end\" "
                << "fill=\"" << farbe << "\" stroke=\"white\" stroke-width=\"4\" paint-order=\"stroke\">"
                << (seite > 0 ? "+" : "\u2212") << faktor << " Delta</text>\n";
        }
    }
}

// The curves, the first on top.
void SchreibeKurven(Svgtext &svg, const Flaeche &f, const std::vector<Kurve> &kurven)
{
    svg << "<g clip-path=\"url(#flaeche)\" fill=\"none\" stroke-width=\"1.6\" stroke-linejoin=\"round\">\n";
    for (std::size_t i = kurven.size(); i-- > 0;) {
        svg << "<polyline stroke=\"" << Farben[i] << "\" points=\"" << Koordinate(f.X(0)) << ','
            << Koordinate(f.Y(0));
        for (const Kurvenpunkt &p : kurven[i].Punkte)
            svg << ' ' << Koordinate(f.X(static_cast<double>(p.Coup))) << ',' << Koordinate(f.Y(p.Ecart));
        svg << "\"/>\n";
    }
    svg << "</g>\n";
}

// The legend: the bet and the Ecart it ends at.
void SchreibeLegende(Svgtext &svg, const std::vector<const Zeile *> &zeilen, std::string_view trenner)
{
    const double lx = Rechts + 22;
    svg << "<text x=\"" << lx << "\" y=\"" << Oben + 4 << "\" font-weight=\"bold\">Satz (Ecart am Ende)</text>\n";
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const Zeile &zeile = *zeilen[i];
        const double ly = Oben + 28 + 24 * static_cast<double>(i);
        svg << "<line x1=\"" << lx << "\" y1=\"" << ly - 4 << "\" x2=\"" << lx + 24 << "\" y2=\"" << ly - 4
            << "\" stroke=\"" << Farben[i] << "\" stroke-width=\"3\"/>\n"
            << "<text x=\"" << lx + 32 << "\" y=\"" << ly << "\">" << Xml(zeile.Satz->Name) << " ("
            << Xml(zeile.Rechnung.EcartText(static_cast<std::int64_t>(zeile.Treffer), trenner)) << ")</text>\n";
    }
}

} // namespace

std::vector<const Zeile *> Gezeichnet(const std::vector<Zeile> &zeilen)
{
    std::vector<const Zeile *> auswahl;
    for (const auto &zeile : zeilen)
        auswahl.push_back(&zeile);
    if (auswahl.size() > KurvenHoechstens) {
        std::stable_sort(auswahl.begin(), auswahl.end(),
                         [](const Zeile *a, const Zeile *b) { return GroessererEcart(*a, *b); });
        auswahl.resize(KurvenHoechstens);
    }
    return auswahl;
}

std::string ZeichneEcart(const std::vector<const Zeile *> &zeilen, const Verlauf &verlauf, std::string_view quelle,
                         std::string_view trenner)
{
    Svgtext svg;
    const std::vector<Kurve> kurven = Verlaeufe(zeilen, verlauf);
    const Flaeche flaeche = Skala(kurven, verlauf.Groesse());

    SchreibeKopf(svg, quelle, flaeche.N);
    SchreibeAchsen(svg, flaeche);
    SchreibeBaender(svg, flaeche, false);
    SchreibeKurven(svg, flaeche, kurven);
    SchreibeBaender(svg, flaeche, true);
    SchreibeLegende(svg, zeilen, trenner);
    if (Abgeschnitten(kurven, flaeche)) {
        svg << "<text x=\"" << Links << "\" y=\"" << Unten + 42 << "\" font-size=\"12\" fill=\"#444\">"
            << "Werte jenseits \u00b1" << static_cast<int>(flaeche.YMax) << " abgeschnitten</text>\n";
    }
    svg << "</svg>\n";
    return std::move(svg).Text();
}

} // namespace kessomat::permanenz
