// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wurfbild.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "permanenz/svg.h"
#include "permanenz/wurf.h"

namespace kessomat::permanenz {
namespace {

// Readable from 320 pixels wide: two panels of 37 bars one above the other.
constexpr double Breite = 400, Hoehe = 480;
// Every x in a panel derives from these two: length w starts at 24 + 10w, so length 36 starts at
// 384 and the plot ends at 394, inside the width of 400.
constexpr double Links = 24, Balkenbreite = 10;  // 37 bars of 10 over 370
// ZeichneWurf places the lower panel with this too, at 40 + 150 + 45 = 235. A marking's last text
// line lies 51 below the base line, at y = 221 in the upper panel, so the extra 45 keeps it clear
// of the next title.
constexpr double PanelHoehe = 150;

// The test of the stream that stands out most, when one does.
const Urteilszeile *Auffaellig(const Kesselurteil &urteil, Strom strom)
{
    // The first match wins, so the order of this list decides which test counts as standing out
    // most. Rows without a test are passed over before the pointer is used.
    for (const std::size_t i : urteil.Auffaellig) {
        const Urteilszeile &z = urteil.Zeilen[i];
        if (z.Test && z.Test->Strom == strom && z.Test->Art == Testart::Wurf)
            return &z;
    }
    return nullptr;
}

// Draws one stream downwards from y = `oben`. Bars, axis numbers, fair line and marking are all
// placed from the same base line `grund`, so a change to one offset must leave room for the
// others.
void ZeichnePanel(Svgtext &svg, const Strichliste &liste, const Kesselurteil &urteil, Strom strom, double oben,
                  const Darstellung &d)
{
    const Beweislage &b = liste.Beweis;
    const std::uint32_t n = b.Werte(strom);
    // Starting at 1 keeps the divisor of the scale above zero when the stream has no throws yet.
    std::uint32_t hoechste = 1;
    for (int w = 0; w < Taschen; ++w)
        hoechste = std::max(hoechste, b.Anzahl(strom, w));
    const double erwartet = n / static_cast<double>(Taschen);
    // The highest bar or 1.5 times the expectation, whichever is more, fills 110 units. With 370
    // throws and a highest count of 20 the expectation is 10, a throw is 5.5 high and the fair
    // line lies 55 above the base. The factor keeps that line below the top while the counts are
    // nearly even.
    const double skala = (PanelHoehe - 40) / std::max(static_cast<double>(hoechste), erwartet * 1.5);
    const double grund = oben + PanelHoehe - 20;
    const std::string titel = strom == Strom::Wechsel ? "Im Wechsel" : "Eine Richtung, im Uhrzeigersinn gez\u00e4hlt";
    svg << "<text x=\"" << Links << "\" y=\"" << Koordinate(oben + 14) << "\" font-size=\"13\">" << Xml(titel) << ": "
        << n << " W\u00fcrfe</text>\n";
    const Urteilszeile *markiert = Auffaellig(urteil, strom);
    for (int w = 0; w < Taschen; ++w) {
        const std::uint32_t h = b.Anzahl(strom, w);
        // Bit w of the test's set stands for throw length w, so an arc that wraps past 36 needs no
        // special case here.
        const bool imBogen = markiert && ((markiert->Test->Zahlen >> w) & 1u);
        const std::string name = "Weite " + std::to_string(w) + ": " + std::to_string(h) + " W\u00fcrfe, erwartet "
                                 + FormatWert(Extended(n) / Taschen, d.Trenner);
        const double x = Links + w * Balkenbreite, hoehe = h * skala;
        svg << "<g role=\"img\" aria-label=\"" << Xml(name) << "\"><title>" << Xml(name) << "</title><rect x=\""
            << Koordinate(x + 1) << "\" y=\"" << Koordinate(grund - hoehe) << "\" width=\"" << Balkenbreite - 2
            << "\" height=\"" << Koordinate(hoehe) << "\" fill=\"" << (imBogen ? "#D55E00" : "#0072B2")
            << "\"/></g>\n";
        if (w % 6 == 0)
            svg << "<text x=\"" << Koordinate(x + Balkenbreite / 2) << "\" y=\"" << Koordinate(grund + 14)
                << "\" font-size=\"11\" text-anchor=\"middle\" aria-hidden=\"true\">" << w << "</text>\n";
    }
    svg << "<line x1=\"" << Links << "\" x2=\"" << Links + Taschen * Balkenbreite << "\" y1=\""
        << Koordinate(grund - erwartet * skala) << "\" y2=\"" << Koordinate(grund - erwartet * skala)
        << "\" stroke=\"#000\" stroke-dasharray=\"4 3\" aria-hidden=\"true\"/>\n";
    if (markiert) {
        const std::string name = Bezeichnung(*markiert->Test) + " auff\u00e4llig, p-Wert (Kessel) "
                                 + Prozent(markiert->ZiffernKessel, d) + " %";
        svg << "<g class=\"auffaellig\" role=\"img\" aria-label=\"" << Xml(name) << "\"><title>" << Xml(name)
            << "</title>\n";
        // An arc may wrap from 36 to 0: one bar for each of its pieces.
        const int anfang = markiert->Test->Anfang, laenge = markiert->Test->Felder;
        // An arc of 7 from length 34 has 37 - 34 = 3 lengths before the wrap: one bar covers 34 to
        // 36, and the remaining 4 are drawn from 0 to 3.
        const int ersteLaenge = std::min(laenge, Taschen - anfang);
        const auto balken = [&](int von, int wie) {
            svg << "<rect x=\"" << Koordinate(Links + von * Balkenbreite) << "\" y=\"" << Koordinate(grund + 17)
                << "\" width=\"" << Koordinate(wie * Balkenbreite) << "\" height=\"5\" fill=\"#000\"/>\n";
        };
        balken(anfang, ersteLaenge);
        if (laenge > ersteLaenge)
            balken(0, laenge - ersteLaenge);
        svg << "<text x=\"" << Links << "\" y=\"" << Koordinate(grund + 36) << "\" font-size=\"12\">"
            << Xml(Bezeichnung(*markiert->Test)) << "</text>\n<text x=\"" << Links << "\" y=\""
            << Koordinate(grund + 51) << "\" font-size=\"12\">auff\u00e4llig, p-Wert (Kessel) "
            << Xml(Prozent(markiert->ZiffernKessel, d)) << " %</text></g>\n";
    }
}

} // namespace

// The separator goes into `d`, which both panels use for their numbers. The title counts spins
// while each panel counts throws: a spin without a throw length, such as the first, makes the
// panel's number smaller.
std::string ZeichneWurf(const Strichliste &liste, const Kesselurteil &urteil, std::string_view trenner)
{
    Svgtext svg;
    Darstellung d;
    d.Trenner = std::string(trenner);
    const std::string titel = "Wurfweiten nach " + std::to_string(liste.Coups) + " Coups";
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << Breite << " " << Hoehe
        << "\" role=\"group\" aria-label=\"" << Xml(titel) << "\" font-family=\"sans-serif\">\n<title>" << Xml(titel)
        << "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    svg << "<text x=\"" << Breite / 2 << "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">" << Xml(titel)
        << "</text>\n";
    ZeichnePanel(svg, liste, urteil, Strom::Einweg, 40, d);
    ZeichnePanel(svg, liste, urteil, Strom::Wechsel, 40 + PanelHoehe + 45, d);
    svg << "<text x=\"" << Breite / 2 << "\" y=\"" << Hoehe - 14
        << "\" font-size=\"12\" text-anchor=\"middle\">Wurfweite: F\u00e4cher vom letzten Coup; Linie: fair</text>\n"
           "</svg>\n";
    return std::move(svg).Text();
}

} // namespace kessomat::permanenz
