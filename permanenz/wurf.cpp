// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wurf.h"

#include <array>

namespace kessomat::permanenz {
namespace {

// "12-18", or "12" for one length.
std::string Bogentext(int anfang, int laenge, std::string_view strich)
{
    const std::string erste = std::to_string(anfang);
    return laenge == 1 ? erste : erste + std::string(strich) + std::to_string((anfang + laenge - 1) % Taschen);
}

Weitenbogen Spiegel(int anfang, int laenge)
{
    return {((Taschen + 1 - anfang - laenge) % Taschen + Taschen) % Taschen, laenge, true};
}

std::string Strommarke(Strom strom)
{
    return strom == Strom::Wechsel ? "im Wechsel" : "eine Richtung";
}

} // namespace

void WurftestsAnhaengen(std::vector<Test> &tests)
{
    constexpr int laengen = LaengsterSektor - KuerzesterSektor + 1;
    for (const Strom strom : {Strom::Einweg, Strom::Wechsel}) {
        Test alle{Testart::Wurfweiten, "", (std::uint64_t{1} << Taschen) - 1, Taschen, 0, nullptr,
                  WurfAnteilAlleWeiten, strom};
        alle.Name = "Wurf alle Weiten, " + Strommarke(strom);
        tests.push_back(alle);
        // The single lengths (laenge 1), then the arcs.
        for (int laenge = 1; laenge <= LaengsterSektor; ++laenge) {
            for (int anfang = 0; anfang < Taschen; ++anfang) {
                std::uint64_t weiten = 0;
                for (int i = 0; i < laenge; ++i)
                    weiten |= std::uint64_t{1} << ((anfang + i) % Taschen);
                Test t{Testart::Wurf, "", weiten, laenge, anfang, nullptr,
                       laenge == 1 ? WurfAnteilWeiten / Taschen : WurfAnteilBoegen / (laengen * Taschen), strom};
                // One way round an arc and its mirror are one croupier (12-18
                // clockwise is 19-25 the other way), named by the shorter;
                // alternating they are two, told apart by the direction of
                // the chain's first throw, and named by the arc counted.
                const Weitenbogen b = strom == Strom::Wechsel ? Weitenbogen{anfang, laenge, false} : GenannterBogen(t);
                t.Name = "Wurf " + Bogentext(b.Anfang, b.Laenge, "-") + " "
                         + (strom == Strom::Wechsel ? "im Wechsel"
                            : b.Gespiegelt          ? "gegen den Uhrzeigersinn"
                                                    : "im Uhrzeigersinn");
                tests.push_back(std::move(t));
            }
        }
    }
}

Weitenbogen GenannterBogen(const Test &test)
{
    // Twice the middle, 0 to 73: the arc is named as it is when its middle
    // is at most 18.5, else by its mirror.
    const int mitte2 = (2 * test.Anfang + test.Felder - 1) % (2 * Taschen);
    if (mitte2 <= Taschen)
        return {test.Anfang, test.Felder, false};
    return Spiegel(test.Anfang, test.Felder);
}

std::string WeitenText(const Test &test)
{
    if (test.Art == Testart::Wurfweiten)
        return "0-36 " + Strommarke(test.Strom);
    const std::string bogen = Bogentext(test.Anfang, test.Felder, "-");
    const Weitenbogen s = Spiegel(test.Anfang, test.Felder);
    const std::string spiegel = Bogentext(s.Anfang, s.Laenge, "-");
    if (test.Strom == Strom::Wechsel)
        return bogen == spiegel ? bogen + " im Wechsel"
                                : bogen + " im Wechsel ab einem Wurf im Uhrzeigersinn, " + spiegel + " ab einem gegen ihn";
    return bogen + " im Uhrzeigersinn oder " + spiegel + " gegen ihn";
}

std::string Wurfname(const Test &test)
{
    const std::string wie = test.Strom == Strom::Wechsel ? ", im Wechsel" : "";
    if (test.Art == Testart::Wurfweiten)
        return "Wurfweiten" + (wie.empty() ? std::string(", eine Richtung") : wie);
    const Weitenbogen b = GenannterBogen(test);
    const std::string fach = b.Laenge == 1 && b.Anfang == 1 ? " Fach" : " F\u00e4cher";
    if (test.Strom == Strom::Wechsel) {
        // Which of the two a croupier throws depends on the direction of
        // the chain's first throw, which the spins do not tell.
        const Weitenbogen s = Spiegel(b.Anfang, b.Laenge);
        const std::string bogen = Bogentext(b.Anfang, b.Laenge, "\u2013");
        const std::string spiegel = Bogentext(s.Anfang, s.Laenge, "\u2013");
        return "Wurfweite " + bogen + (spiegel == bogen ? "" : " oder " + spiegel) + fach + wie;
    }
    const std::string richtung = b.Gespiegelt ? " gegen den Uhrzeigersinn" : " im Uhrzeigersinn";
    return "Wurfweite " + Bogentext(b.Anfang, b.Laenge, "\u2013") + fach + richtung;
}

} // namespace kessomat::permanenz
