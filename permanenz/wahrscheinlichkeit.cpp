// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wahrscheinlichkeit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "permanenz/holm.h"
#include "permanenz/prozent.h"
#include "permanenz/statistik.h"
#include "permanenz/verteilung.h"

namespace kessomat::statistik {

Ereignis Ereignis::Abdeckung(std::int64_t n, int felder, std::int64_t von, std::int64_t bis)
{
    return {Art::Bereich, n, felder, von, bis};
}

Ereignis Ereignis::KeinTreffer(std::int64_t n, int felder)
{
    return {Art::Bereich, n, felder, 0, 0};
}

Ereignis Ereignis::PWert(std::int64_t n, int felder, std::int64_t h)
{
    return {Art::PWert, n, felder, h, h};
}

namespace {

Schranken GrobeSchranken(const Ereignis &e)
{
    return e.Was == Ereignis::Art::Bereich ? AbdeckungSchranken(e.Coups, e.Felder, e.Von, e.Bis)
                                            : PWertSchranken(e.Coups, e.Felder, e.Von);
}

// The long double's bounds within the double's; the double stays the value
// to sort by, so that it does not depend on which texts were asked for.
Schranken GeschaerfteSchranken(const Ereignis &e, const Schranken &grob)
{
    const Schranken fein = e.Was == Ereignis::Art::Bereich ? AbdeckungSchrankenFein(e.Coups, e.Felder, e.Von, e.Bis)
                                                           : PWertSchrankenFein(e.Coups, e.Felder, e.Von);
    return {grob.Wert, std::max(grob.Unten, fein.Unten), std::min(grob.Oben, fein.Oben)};
}

// The rows of a permanence share their few chances, and so the distributions
// their p-values are worked out on: the last few are kept.
std::shared_ptr<const Verteilung> VerteilungFuer(std::int64_t n, int felder, int bits)
{
    constexpr std::size_t Behalten = 16;
    thread_local std::vector<std::shared_ptr<const Verteilung>> zuletzt;
    const auto gefunden = std::find_if(zuletzt.begin(), zuletzt.end(), [&](const auto &v) {
        return v->Coups() == n && v->Felder() == felder && v->Bits() == bits;
    });
    if (gefunden != zuletzt.end())
        return *gefunden;
    if (zuletzt.size() == Behalten)
        zuletzt.erase(zuletzt.begin());
    zuletzt.push_back(std::make_shared<const Verteilung>(n, felder, bits));
    return zuletzt.back();
}

Festschranken FeineSchranken(const Ereignis &e, int bits)
{
    const auto v = VerteilungFuer(e.Coups, e.Felder, bits);
    return e.Was == Ereignis::Art::Bereich ? v->Bereich(e.Von, e.Bis) : v->PWert(e.Von);
}

// The bits to begin with for D decimals: the digits, and room for the
// rounding of a long walk and for a value close to a rounding boundary.
int Anfangsbits(int dezimalen)
{
    const int noetig = (dezimalen + 2) * 10 / 3 + 48;
    return (noetig + 63) / 64 * 64;
}

// A double in units of 2^-bits, rounded down or up.
Ganzzahl Festpunkt(double wert, int bits, bool aufrunden)
{
    if (wert == 0)
        return 0;
    int exponent = 0;
    const double mantisse = std::frexp(wert, &exponent);
    const Ganzzahl ganz = static_cast<std::uint64_t>(std::ldexp(mantisse, 53));
    const int schieben = exponent - 53 + bits;
    if (schieben >= 0)
        return ganz << schieben;
    Ganzzahl ergebnis = ganz >> -schieben;
    if (aufrunden && (ergebnis << -schieben) != ganz)
        ++ergebnis;
    return ergebnis;
}

// Holm's adjustment of bounds in doubles, each product rounded outward.
std::vector<double> HolmGerundet(const std::vector<double> &p, double richtung)
{
    return permanenz::Holm(p, 1.0, [&](std::size_t c, double x) {
        return std::max(0.0, std::nextafter(static_cast<double>(c) * x, richtung));
    });
}

std::vector<Ganzzahl> HolmFest(const std::vector<Ganzzahl> &p, int bits)
{
    return permanenz::Holm(p, Zweihoch(bits), [](std::size_t c, const Ganzzahl &x) { return Ganzzahl(x * c); });
}

} // namespace

struct Wahrscheinlichkeit::Familie {
    // A value: what it is of, the double's bounds, the finest worked out.
    struct Glied {
        Ereignis Was;
        Schranken Grob;
        std::optional<Festschranken> Fein;
        bool Geschaerft = false;  // Grob's bounds from long double
    };
    std::vector<Glied> Glieder;
    // Holm's adjustment of the doubles' bounds, and of finer ones.
    std::optional<std::vector<Schranken>> HolmGrob;
    struct HolmStufe {
        int Bits, Dezimalen;
        std::vector<Ganzzahl> Unten, Oben;
    };
    std::vector<HolmStufe> HolmFein;

    explicit Familie(std::span<const Ereignis> ereignisse)
    {
        Glieder.reserve(ereignisse.size());
        for (const Ereignis &e : ereignisse)
            Glieder.push_back({e, GrobeSchranken(e), std::nullopt});
    }

    // Above a million coups, the bounds of value i from long double, once;
    // whether they changed.
    bool Schaerfe(std::size_t i)
    {
        Glied &g = Glieder[i];
        if (g.Geschaerft || !FeinerRechnen(g.Was.Coups))
            return false;
        g.Grob = GeschaerfteSchranken(g.Was, g.Grob);
        g.Geschaerft = true;
        HolmGrob.reset();
        return true;
    }

    void Verfeinere(std::size_t i, int bits)
    {
        Glied &g = Glieder[i];
        if (!g.Fein || g.Fein->Bits < bits)
            g.Fein = FeineSchranken(g.Was, bits);
    }

    // The best bounds known of value i, in units of 2^-bits.
    Festschranken Fest(std::size_t i, int bits) const
    {
        const Glied &g = Glieder[i];
        if (!g.Fein)
            return {Festpunkt(g.Grob.Unten, bits, false), Festpunkt(g.Grob.Oben, bits, true), bits};
        const Festschranken &f = *g.Fein;
        if (f.Bits <= bits)
            return {f.Unten << (bits - f.Bits), f.Oben << (bits - f.Bits), bits};
        const int weg = f.Bits - bits;
        return {f.Unten >> weg, (f.Oben + Zweihoch(weg) - 1) >> weg, bits};
    }

    std::string Text(std::size_t i, int dezimalen, std::string_view trenner)
    {
        if (auto text = ProzentText(Glieder[i].Grob, dezimalen, trenner))
            return *text;
        if (Schaerfe(i)) {
            if (auto text = ProzentText(Glieder[i].Grob, dezimalen, trenner))
                return *text;
        }
        for (int bits = Anfangsbits(dezimalen);; bits *= 2) {
            Verfeinere(i, bits);
            if (auto text = ProzentText(*Glieder[i].Fein, dezimalen, trenner))
                return *text;
        }
    }

    const std::vector<Schranken> &HolmGrenzen()
    {
        if (!HolmGrob) {
            std::vector<double> wert, unten, oben;
            for (const Glied &g : Glieder) {
                wert.push_back(g.Grob.Wert);
                unten.push_back(g.Grob.Unten);
                oben.push_back(g.Grob.Oben);
            }
            constexpr double Unendlich = std::numeric_limits<double>::infinity();
            const auto w = permanenz::Holm(wert), u = HolmGerundet(unten, -Unendlich), o = HolmGerundet(oben, Unendlich);
            HolmGrob.emplace();
            for (std::size_t i = 0; i < Glieder.size(); ++i)
                HolmGrob->push_back({w[i], u[i], o[i]});
        }
        return *HolmGrob;
    }

    // Holm's adjustment of value i in units of 2^-bits, for texts with that
    // many decimals. The values that may lie at or below one whose text the
    // doubles leave open are worked out to those bits first (the others
    // enter the adjustment only by their number); then both bounds of every
    // adjustment follow at once, kept for the other values.
    Festschranken HolmBei(std::size_t i, int bits, int dezimalen)
    {
        auto stufe = std::find_if(HolmFein.begin(), HolmFein.end(), [&](const HolmStufe &s) {
            return s.Bits == bits && s.Dezimalen == dezimalen;
        });
        if (stufe == HolmFein.end()) {
            double offenBis = -1;
            for (std::size_t j = 0; j < Glieder.size(); ++j) {
                if (!ProzentText(HolmGrenzen()[j], dezimalen, "."))
                    offenBis = std::max(offenBis, Glieder[j].Grob.Oben);
            }
            std::vector<Ganzzahl> unten, oben;
            for (std::size_t l = 0; l < Glieder.size(); ++l) {
                if (Glieder[l].Grob.Unten <= offenBis)
                    Verfeinere(l, bits);
                Festschranken f = Fest(l, bits);
                unten.push_back(std::move(f.Unten));
                oben.push_back(std::move(f.Oben));
            }
            HolmFein.push_back({bits, dezimalen, HolmFest(unten, bits), HolmFest(oben, bits)});
            stufe = HolmFein.end() - 1;
        }
        return {stufe->Unten[i], stufe->Oben[i], bits};
    }

    std::string HolmText(std::size_t i, int dezimalen, std::string_view trenner)
    {
        if (auto text = ProzentText(HolmGrenzen()[i], dezimalen, trenner))
            return *text;
        // The values that may lie at or below this one decide its
        // adjustment: their bounds from long double, and again.
        bool geschaerft = false;
        const double bis = Glieder[i].Grob.Oben;
        for (std::size_t j = 0; j < Glieder.size(); ++j) {
            if (Glieder[j].Grob.Unten <= bis)
                geschaerft = Schaerfe(j) || geschaerft;
        }
        if (geschaerft) {
            if (auto text = ProzentText(HolmGrenzen()[i], dezimalen, trenner))
                return *text;
        }
        for (int bits = Anfangsbits(dezimalen);; bits *= 2) {
            if (auto text = ProzentText(HolmBei(i, bits, dezimalen), dezimalen, trenner))
                return *text;
        }
    }
};

Wahrscheinlichkeit::Wahrscheinlichkeit(const Ereignis &ereignis)
    : familie_(std::make_shared<Familie>(std::span(&ereignis, 1)))
{
}

// 0 and 1 are exact in the doubles already: nothing is ever worked out for
// them, so every row can share them.
Wahrscheinlichkeit::Wahrscheinlichkeit()
{
    static const Wahrscheinlichkeit Null(Ereignis::Abdeckung(0, 1, 1, 0));
    *this = Null;
}

Wahrscheinlichkeit Wahrscheinlichkeit::Sicher()
{
    static const Wahrscheinlichkeit Eins(Ereignis::Abdeckung(0, 1, 0, 0));
    return Eins;
}

Wahrscheinlichkeit::Wahrscheinlichkeit(std::shared_ptr<Familie> familie, std::size_t index, bool angepasst)
    : familie_(std::move(familie)), index_(index), angepasst_(angepasst)
{
}

Wahrscheinlichkeit::MitHolm Wahrscheinlichkeit::Holm(const std::vector<Ereignis> &pWerte)
{
    const auto familie = std::make_shared<Familie>(pWerte);
    MitHolm ergebnis;
    for (std::size_t i = 0; i < pWerte.size(); ++i) {
        ergebnis.Roh.push_back(Wahrscheinlichkeit(familie, i, false));
        ergebnis.Angepasst.push_back(Wahrscheinlichkeit(familie, i, true));
    }
    return ergebnis;
}

double Wahrscheinlichkeit::Wert() const
{
    return angepasst_ ? familie_->HolmGrenzen()[index_].Wert : familie_->Glieder[index_].Grob.Wert;
}

std::string Wahrscheinlichkeit::Prozent(int dezimalen, std::string_view trenner) const
{
    return angepasst_ ? familie_->HolmText(index_, dezimalen, trenner) : familie_->Text(index_, dezimalen, trenner);
}

} // namespace kessomat::statistik
