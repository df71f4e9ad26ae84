// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/ursachen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kessomat::permanenz {
namespace {

bool AlleWerte(const Test &t)
{
    return t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten;
}

// log E_n of the mixture of permanenz/jederzeit.h for a fair rate p0 (not
// only k / 37): each factor r = 1 +- d of its grid gives r^h ((1 - r p0) /
// (1 - p0))^(n - h); a factor with r p0 >= 1 (no rate above one) counts as
// zero, which only lowers the mean, and keeps E a supermartingale.
double LogMischungZurRate(double p0, Richtung richtung, double n, double h)
{
    std::vector<double> werte;
    const auto faktor = [&](double r) {
        werte.push_back(r * p0 >= 1 ? -std::numeric_limits<double>::infinity()
                                    : h * std::log(r) + (n - h) * std::log1p(-(r - 1) * p0 / (1 - p0)));
    };
    for (const double d : Ueberschuesse)
        faktor(1 + d);
    if (richtung == Richtung::Beide) {
        for (const double d : Ueberschuesse)
            faktor(1 - d);
    }
    const double groesster = *std::max_element(werte.begin(), werte.end());
    double summe = 0;
    for (const double w : werte)
        summe += std::exp(w - groesster);
    return groesster + std::log(summe / static_cast<double>(werte.size()));
}

// Whether the values of `rest` (of the test's stream) stand out on their
// own at the current spin, against the test's share of the level: among
// the values outside `gedeckt` (what the causes account for), on a fair
// wheel each falls in `rest` with |rest| / (37 - |gedeckt|), whatever came
// before; the mixture over those values is a test at any stopping time.
bool StehtAllein(const Test &test, std::uint64_t rest, std::uint64_t gedeckt, const Beweislage &beweis)
{
    const auto anzahl = [&](std::uint64_t werte) {
        std::int64_t h = 0;
        for (std::uint64_t r = werte; r; r &= r - 1)
            h += beweis.Anzahl(test.Strom, std::countr_zero(r));
        return static_cast<double>(h);
    };
    const double n = beweis.Werte(test.Strom) - anzahl(gedeckt);
    const double p0 = std::popcount(rest) / static_cast<double>(Taschen - std::popcount(gedeckt));
    const double wert = LogMischungZurRate(p0, RichtungDes(test), n, anzahl(rest));
    return wert >= -std::log(Niveau * test.Gewicht);
}

// The lengths mirrored, 37 - w: bit w to bit (37 - w) mod 37.
std::uint64_t Gespiegelt(std::uint64_t weiten)
{
    std::uint64_t s = 0;
    for (std::uint64_t r = weiten; r; r &= r - 1)
        s |= std::uint64_t{1} << ((Taschen - std::countr_zero(r)) % Taschen);
    return s;
}

// The values of the test's stream that a cause accounts for: its own in
// its stream; in the other throw stream its lengths and their mirrors (a
// croupier alternating with lengths A gives A and 37 - A one way round,
// and one way round the other way about); none across pockets and throws.
std::uint64_t Deckung(const Test &ursache, const Test &test)
{
    if (ursache.Strom == test.Strom)
        return ursache.Zahlen;
    if (ursache.Strom == Strom::Zahlen || test.Strom == Strom::Zahlen)
        return 0;
    return ursache.Zahlen | Gespiegelt(ursache.Zahlen);
}

struct Teilend {
    const Test *Ursache;
    std::uint64_t Deckt;
};

// How an explained standout relates to the causes that share its values.
std::string Bezug(const Test &test, const std::vector<Teilend> &teilen)
{
    const Teilend &erste = teilen.front();
    bool enthaeltAlle = true;
    for (const Teilend &c : teilen)
        enthaeltAlle = enthaeltAlle && (c.Deckt & ~test.Zahlen) == 0;
    if (enthaeltAlle) {
        std::string text = "enth\u00e4lt ";
        for (std::size_t i = 0; i < teilen.size(); ++i)
            text += (i ? ", " : "") + Bezeichnung(*teilen[i].Ursache);
        return text;
    }
    if ((test.Zahlen & ~erste.Deckt) == 0)
        return "liegt in " + Bezeichnung(*erste.Ursache);
    return "\u00fcberschneidet " + Bezeichnung(*erste.Ursache);
}

} // namespace

void OrdneUrsachen(Kesselurteil &urteil, const Beweislage &beweis)
{
    urteil.Ursachen.clear();
    // The tests of all values last: they are explained by any cause of
    // their stream, whichever came first.
    for (const bool alle : {false, true}) {
        for (const std::size_t i : urteil.Auffaellig) {
            Urteilszeile &zeile = urteil.Zeilen[i];
            const Test &test = *zeile.Test;
            if (AlleWerte(test) != alle)
                continue;
            // The causes above that account for values of its stream; those
            // that share its values.
            std::vector<Teilend> teilen;
            const Test *ersteUrsache = nullptr;
            std::size_t erste = 0;
            std::uint64_t gedeckt = 0;
            for (const std::size_t u : urteil.Ursachen) {
                const Test &c = *urteil.Zeilen[u].Test;
                const std::uint64_t deckt = AlleWerte(c) ? 0 : Deckung(c, test);
                if (deckt == 0)
                    continue;
                gedeckt |= deckt;
                if (!ersteUrsache) {
                    ersteUrsache = &c;
                    erste = u;
                }
                if ((deckt & test.Zahlen) != 0) {
                    if (teilen.empty())
                        erste = u;
                    teilen.push_back({&c, deckt});
                }
            }
            const std::uint64_t rest = test.Zahlen & ~gedeckt;
            if (!ersteUrsache || (!alle && rest != 0 && StehtAllein(test, rest, gedeckt, beweis))) {
                urteil.Ursachen.push_back(i);
                continue;
            }
            zeile.Ursache = erste;
            zeile.Befund = "auff\u00e4llig, "
                           + (alle             ? "enth\u00e4lt " + Bezeichnung(*ersteUrsache)
                              : teilen.empty() ? "folgt aus " + Bezeichnung(*ersteUrsache)
                                               : Bezug(test, teilen));
        }
    }
    // Back in the order of the adjusted values.
    std::vector<std::size_t> ursachen;
    for (const std::size_t i : urteil.Auffaellig) {
        if (urteil.Zeilen[i].Ursache == 0)
            ursachen.push_back(i);
    }
    urteil.Ursachen = std::move(ursachen);

    // The verdict names the five causes that stand out most, and counts
    // the rest.
    constexpr std::size_t Genannt = 5;
    std::string befund;
    for (std::size_t k = 0; k < urteil.Ursachen.size() && k < Genannt; ++k)
        befund += (befund.empty() ? "auff\u00e4llig: " : ", ") + urteil.Zeilen[urteil.Ursachen[k]].Test->Name;
    if (urteil.Ursachen.size() > Genannt)
        befund += " und " + std::to_string(urteil.Ursachen.size() - Genannt) + " weitere";
    urteil.Zeilen.front().Befund = befund.empty() ? "nichts auff\u00e4llig" : befund;
}

} // namespace kessomat::permanenz
