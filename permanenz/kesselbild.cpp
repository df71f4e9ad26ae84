// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/kesselbild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "core/delta.h"
#include "core/format.h"
#include "permanenz/svg.h"

namespace kessomat::permanenz {
namespace {

// A square picture, readable from 320 pixels wide: the ring of pockets
// around the centre, the legend below.
constexpr double Breite = 400, Hoehe = 470;
constexpr double Mx = 200, My = 215;
// Marke leaves room for the sector arc outside the ring: with its stroke of 7 the arc reaches from
// 178.5 to 185.5, clear of the pockets' edge at 170, of the title above and of the legend, which
// starts at y = 412.
constexpr double Aussen = 170, Innen = 118, Marke = 182;
constexpr double Ecartgrenze = 3;  // the colour scale ends at 3 deltas either way

// Blue for cold, orange for hot (told apart with a red-green weakness),
// white for as expected.
std::string Farbe(double ecart)
{
    // An Ecart beyond the scale takes the full colour, and this bound also keeps the channels
    // below within 0 to 255.
    const double t = std::clamp(ecart / Ecartgrenze, -1.0, 1.0);
    const int kalt[3] = {0x00, 0x72, 0xB2}, heiss[3] = {0xD5, 0x5E, 0x00};
    const int *ziel = t < 0 ? kalt : heiss;
    const double a = std::abs(t);
    // Exactly "#", six hex digits and the closing null. An Ecart of 1.5 gives t = 0.5, halfway
    // from white to orange: the channels 234, 174.5 and 127.5 round to 234, 175 and 128, so
    // "#EAAF80".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(255 + (ziel[0] - 255) * a)),
                  static_cast<int>(std::lround(255 + (ziel[1] - 255) * a)),
                  static_cast<int>(std::lround(255 + (ziel[2] - 255) * a)));
    return text;
}

// The point at angle `winkel` (0 at the top, clockwise) and radius r.
std::string Punkt(double winkel, double r)
{
    return Koordinate(Mx + r * std::sin(winkel)) + "," + Koordinate(My - r * std::cos(winkel));
}

// The angle one pocket takes up, about 9.73 degrees. Place p is centred on p * Fach, so the zero
// stands at the top and its wedge reaches half a Fach to either side.
constexpr double Fach = 2 * std::numbers::pi / Taschen;

// The outline runs out along one edge, clockwise on the outer arc (sweep flag 1), in along the
// other edge and back on the inner arc, which therefore needs sweep flag 0.
std::string Keil(int platz)
{
    const double a = (platz - 0.5) * Fach, b = (platz + 0.5) * Fach;
    return "M" + Punkt(a, Innen) + " L" + Punkt(a, Aussen) + " A" + Koordinate(Aussen) + "," + Koordinate(Aussen)
           + " 0 0 1 " + Punkt(b, Aussen) + " L" + Punkt(b, Innen) + " A" + Koordinate(Innen) + ","
           + Koordinate(Innen) + " 0 0 0 " + Punkt(a, Innen) + " Z";
}

// The verdict's row of a test; the tests follow the verdict in Zeilen.
const Urteilszeile &ZeileVon(const Kesselurteil &urteil, std::size_t test)
{
    // Row 0 is the verdict itself, so test 0 has row 1. This holds only while the rows keep the
    // order of KesselTests().
    return urteil.Zeilen[test + 1];
}

// rechnung: the calculator's values for a number after the spins, as the
// table's rows "Zahl z" have them.
void ZeichneTasche(Svgtext &svg, const Strichliste &liste, const Kesselurteil &urteil, const Rechnung &rechnung,
                   int platz, std::string_view trenner)
{
    const int zahl = Kesselfolge[static_cast<std::size_t>(platz)];
    const std::uint64_t n = liste.Coups;
    const std::uint64_t h = liste.Treffer[static_cast<std::size_t>(zahl)];
    const auto treffer = static_cast<std::int64_t>(h);
    // Before the first spin the Ecart is set to 0 without asking the calculator, which makes the
    // pocket white; the label below does the same with its text.
    const double ecart = n == 0 ? 0.0 : rechnung.Ecart(treffer);
    // The pocket's own test is its bet "Zahl z".
    const auto &tests = KesselTests();
    // The kind has to be compared too, because a test of a single throw length can carry the same
    // one-bit mask. The position found is used as an index straight away, so Saetze() must hold a
    // one-pocket bet for every number.
    const auto eigener = std::find_if(tests.begin(), tests.end(), [&](const Test &t) {
        return t.Art == Testart::Satz && t.Zahlen == std::uint64_t{1} << zahl;
    });
    const Urteilszeile &eigene = ZeileVon(urteil, static_cast<std::size_t>(eigener - tests.begin()));
    // Judged by the value adjusted over the whole wheel, not by the pocket's own Ecart: a strongly
    // coloured pocket can stay unmarked.
    const bool auffaellig = eigene.PWertKessel < Niveau;
    const std::string name = "Zahl " + std::to_string(zahl) + ": " + std::to_string(h) + " Treffer, erwartet "
                             + FormatWert(rechnung.Erwartung, trenner) + ", Ecart "
                             + (n == 0 ? std::string("0") : rechnung.EcartText(treffer, trenner))
                             + (auffaellig ? ", auff\u00e4llig" : "");
    svg << "<g role=\"img\" aria-label=\"" << Xml(name) << "\"" << (auffaellig ? " class=\"auffaellig\"" : "")
        << "><title>" << Xml(name) << "</title>\n";
    svg << "<path d=\"" << Keil(platz) << "\" fill=\"" << Farbe(ecart) << "\" stroke=\""
        << (auffaellig ? "#000" : "#777") << "\" stroke-width=\"" << (auffaellig ? 3 : 1) << "\"/>\n";
    const double mitte = platz * Fach, r = (Aussen + Innen) / 2;
    // SVG sets text on its baseline, so the 5 units down bring the digits to the middle of the
    // ring.
    svg << "<text x=\"" << Koordinate(Mx + r * std::sin(mitte)) << "\" y=\"" << Koordinate(My - r * std::cos(mitte) + 5)
        << "\" text-anchor=\"middle\" font-size=\"14\" font-weight=\"bold\">" << zahl << "</text></g>\n";
}

// The sector with the least adjusted value, when it stands out.
const Test *AuffaelligerSektor(const Kesselurteil &urteil)
{
    // These entries are row numbers in Zeilen, used without the offset of ZeileVon. The first
    // sector met is returned, so it is the least one only if the list is sorted by adjusted value.
    for (const std::size_t i : urteil.Auffaellig) {
        const Test *t = urteil.Zeilen[i].Test;
        if (t && t->Art == Testart::Sektor)
            return t;
    }
    return nullptr;
}

void ZeichneSektor(Svgtext &svg, const Test &sektor, const Kesselurteil &urteil, const Darstellung &d)
{
    // Half a pocket before the first centre to half a pocket after the last: 7 pockets from place
    // 0 run from -0.5 to 6.5 Fach. Past the zero the angle exceeds a full turn, which sine and
    // cosine take as it is.
    const double a = (sektor.Anfang - 0.5) * Fach, b = (sektor.Anfang + sektor.Felder - 0.5) * Fach;
    // The index comes from the distance between addresses, so sektor must be the element of
    // KesselTests() itself; a copy would not do.
    const std::string name = Bezeichnung(sektor) + " auff\u00e4llig, p-Wert (Kessel) "
                             + Prozent(ZeileVon(urteil, static_cast<std::size_t>(&sektor - KesselTests().data())).ZiffernKessel, d)
                             + " %";
    // The large-arc flag is needed once an arc passes half the circle. The longest sector, 18 of
    // 37 pockets, stays just below that.
    svg << "<g class=\"auffaellig\" role=\"img\" aria-label=\"" << Xml(name) << "\"><title>" << Xml(name)
        << "</title>\n<path d=\"M" << Punkt(a, Marke) << " A" << Koordinate(Marke) << "," << Koordinate(Marke) << " 0 "
        << (b - a > std::numbers::pi ? 1 : 0) << " 1 " << Punkt(b, Marke)
        << "\" fill=\"none\" stroke=\"#000\" stroke-width=\"7\" stroke-linecap=\"round\"/></g>\n";
}

void ZeichneLegende(Svgtext &svg)
{
    const double y = 412, x0 = 50, breite = 300;
    svg << "<g aria-hidden=\"true\">\n";
    // Each of the 24 steps shows the colour at its middle, from -2.875 to 2.875 deltas. The
    // rectangles are 0.5 wider than their spacing of 12.5, so that no gaps show between them.
    for (int i = 0; i < 24; ++i) {
        const double ecart = -Ecartgrenze + (i + 0.5) * 2 * Ecartgrenze / 24;
        svg << "<rect x=\"" << Koordinate(x0 + i * breite / 24) << "\" y=\"" << y << "\" width=\""
            << Koordinate(breite / 24 + 0.5) << "\" height=\"14\" fill=\"" << Farbe(ecart) << "\"/>\n";
    }
    // Drawn after the steps, so the frame's line covers the half unit by which the last one sticks
    // out.
    svg << "<rect x=\"" << x0 << "\" y=\"" << y << "\" width=\"" << breite
        << "\" height=\"14\" fill=\"none\" stroke=\"#777\"/>\n"
        << "<text x=\"" << x0 << "\" y=\"" << y + 31 << "\" font-size=\"13\">seltener</text>\n"
        << "<text x=\"" << x0 + breite / 2 << "\" y=\"" << y + 31
        << "\" font-size=\"13\" text-anchor=\"middle\">wie erwartet</text>\n"
        << "<text x=\"" << x0 + breite << "\" y=\"" << y + 31
        << "\" font-size=\"13\" text-anchor=\"end\">h\u00e4ufiger</text>\n"
        << "<text x=\"" << x0 + breite / 2 << "\" y=\"" << y + 50
        << "\" font-size=\"12\" text-anchor=\"middle\">Farbe: Ecart der Zahl, voll ab 3 Delta</text>\n</g>\n";
}

} // namespace

std::string ZeichneKessel(const Strichliste &liste, const Kesselurteil &urteil, std::string_view trenner)
{
    Svgtext svg;
    Darstellung d;
    d.Trenner = std::string(trenner);
    const std::string titel = "Kessel nach " + std::to_string(liste.Coups) + " Coups: "
                              + urteil.Zeilen.front().Befund + ", p-Wert (Kessel) " + Prozent(urteil.Ziffern, d) + " %";
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << Breite << " " << Hoehe
        << "\" role=\"group\" aria-label=\"" << Xml(titel) << "\" font-family=\"sans-serif\">\n<title>" << Xml(titel)
        << "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    // The visible heading is the title up to its first colon, such as "Kessel nach 500 Coups"; a
    // change to the title's wording has to keep that colon.
    svg << "<text x=\"" << Mx << "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">" << Xml(titel.substr(0, titel.find(':')))
        << "</text>\n";
    constexpr int Zahlchance = 6;
    // Worked out once for all 37 pockets, since a single number has the same chance wherever it
    // stands. The number of spins has to fit into 32 bits.
    const Rechnung zahl = BerechneWerte(Zahlchance, static_cast<std::int32_t>(liste.Coups));
    for (int platz = 0; platz < Taschen; ++platz)
        ZeichneTasche(svg, liste, urteil, zahl, platz, trenner);
    if (const Test *sektor = AuffaelligerSektor(urteil))
        ZeichneSektor(svg, *sektor, urteil, d);
    svg << "<text x=\"" << Mx << "\" y=\"" << My - 6 << "\" text-anchor=\"middle\" font-size=\"14\">"
        << Xml(urteil.Auffaellig.empty() ? "nichts auff\u00e4llig" : "auff\u00e4llig") << "</text>\n"
        << "<text x=\"" << Mx << "\" y=\"" << My + 14 << "\" text-anchor=\"middle\" font-size=\"13\">p-Wert (Kessel) "
        << Xml(Prozent(urteil.Ziffern, d)) << " %</text>\n";
    ZeichneLegende(svg);
    svg << "</svg>\n";
    // Text() is called on the moved svg, so this has to stay its last use.
    return std::move(svg).Text();
}

} // namespace kessomat::permanenz
