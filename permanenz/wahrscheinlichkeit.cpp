// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wahrscheinlichkeit.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>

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

// Holm's step-down adjustment: the i-th smallest of m values times m - i + 1,
// at most 1, and none below the adjustment of a smaller one. mal(c, p) forms
// c p, rounded the same way for every value.
template <class T, class Mal>
std::vector<T> Holm(const std::vector<T> &p, const T &eins, Mal mal)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> rang(m);
    std::iota(rang.begin(), rang.end(), std::size_t{0});
    std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<T> angepasst(m);
    T bisher = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const T wert = std::min<T>(eins, mal(m - i, p[rang[i]]));
        bisher = std::max(bisher, wert);
        angepasst[rang[i]] = bisher;
    }
    return angepasst;
}

std::vector<double> HolmDouble(const std::vector<double> &p, double richtung)
{
    return Holm(p, 1.0, [&](std::size_t c, double x) {
        const double produkt = static_cast<double>(c) * x;
        return richtung == 0 ? produkt : std::max(0.0, std::nextafter(produkt, richtung));
    });
}

std::vector<Ganzzahl> HolmFest(const std::vector<Ganzzahl> &p, int bits)
{
    return Holm(p, Zweihoch(bits), [](std::size_t c, const Ganzzahl &x) { return Ganzzahl(x * c); });
}

} // namespace

struct Wahrscheinlichkeit::Familie {
    std::vector<Ereignis> Ereignisse;
    std::vector<Schranken> Grob;
    std::vector<std::optional<Festschranken>> Fein;
    std::optional<std::vector<Schranken>> HolmGrob;
    struct HolmStufe {
        int Bits, Dezimalen;
        std::vector<Ganzzahl> Unten, Oben;
    };
    std::deque<HolmStufe> HolmFein;  // their places stay put as it grows

    explicit Familie(std::vector<Ereignis> ereignisse) : Ereignisse(std::move(ereignisse))
    {
        for (const Ereignis &e : Ereignisse)
            Grob.push_back(GrobeSchranken(e));
        Fein.resize(Ereignisse.size());
    }

    void Verfeinere(std::size_t i, int bits)
    {
        if (!Fein[i] || Fein[i]->Bits < bits)
            Fein[i] = FeineSchranken(Ereignisse[i], bits);
    }

    // The best bounds known of value i, in units of 2^-bits.
    Festschranken Fest(std::size_t i, int bits) const
    {
        if (!Fein[i])
            return {Festpunkt(Grob[i].Unten, bits, false), Festpunkt(Grob[i].Oben, bits, true), bits};
        const Festschranken &f = *Fein[i];
        if (f.Bits <= bits)
            return {f.Unten << (bits - f.Bits), f.Oben << (bits - f.Bits), bits};
        const int weg = f.Bits - bits;
        return {f.Unten >> weg, (f.Oben + Zweihoch(weg) - 1) >> weg, bits};
    }

    std::string Text(std::size_t i, int dezimalen, std::string_view trenner)
    {
        if (auto text = ProzentText(Grob[i], dezimalen, trenner))
            return *text;
        for (int bits = Anfangsbits(dezimalen);; bits *= 2) {
            Verfeinere(i, bits);
            if (auto text = ProzentText(*Fein[i], dezimalen, trenner))
                return *text;
        }
    }

    const std::vector<Schranken> &HolmGrenzen()
    {
        if (!HolmGrob) {
            std::vector<double> wert, unten, oben;
            for (const Schranken &s : Grob) {
                wert.push_back(s.Wert);
                unten.push_back(s.Unten);
                oben.push_back(s.Oben);
            }
            constexpr double Unendlich = std::numeric_limits<double>::infinity();
            const auto w = HolmDouble(wert, 0), u = HolmDouble(unten, -Unendlich), o = HolmDouble(oben, Unendlich);
            HolmGrob.emplace();
            for (std::size_t i = 0; i < Grob.size(); ++i)
                HolmGrob->push_back({w[i], u[i], o[i]});
        }
        return *HolmGrob;
    }

    // Holm's adjustment in units of 2^-bits, for texts with that many
    // decimals: the values that may lie at or below one whose text the
    // doubles leave open are worked out to those bits first (the others
    // enter the adjustment only by their number), then both bounds of every
    // adjustment follow at once.
    const HolmStufe &HolmBei(int bits, int dezimalen, std::string_view trenner)
    {
        const auto gefunden = std::find_if(HolmFein.begin(), HolmFein.end(), [&](const HolmStufe &s) {
            return s.Bits == bits && s.Dezimalen == dezimalen;
        });
        if (gefunden != HolmFein.end())
            return *gefunden;
        double offenBis = -1;
        for (std::size_t j = 0; j < Grob.size(); ++j) {
            if (!ProzentText(HolmGrenzen()[j], dezimalen, trenner))
                offenBis = std::max(offenBis, Grob[j].Oben);
        }
        std::vector<Ganzzahl> unten, oben;
        for (std::size_t l = 0; l < Grob.size(); ++l) {
            if (Grob[l].Unten <= offenBis)
                Verfeinere(l, bits);
            Festschranken f = Fest(l, bits);
            unten.push_back(std::move(f.Unten));
            oben.push_back(std::move(f.Oben));
        }
        HolmFein.push_back({bits, dezimalen, HolmFest(unten, bits), HolmFest(oben, bits)});
        return HolmFein.back();
    }

    std::string HolmText(std::size_t i, int dezimalen, std::string_view trenner)
    {
        if (auto text = ProzentText(HolmGrenzen()[i], dezimalen, trenner))
            return *text;
        for (int bits = Anfangsbits(dezimalen);; bits *= 2) {
            const HolmStufe &stufe = HolmBei(bits, dezimalen, trenner);
            if (auto text = ProzentText(Festschranken{stufe.Unten[i], stufe.Oben[i], bits}, dezimalen, trenner))
                return *text;
        }
    }
};

Wahrscheinlichkeit::Wahrscheinlichkeit(const Ereignis &ereignis)
    : familie_(std::make_shared<Familie>(std::vector<Ereignis>{ereignis}))
{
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
    return angepasst_ ? familie_->HolmGrenzen()[index_].Wert : familie_->Grob[index_].Wert;
}

std::string Wahrscheinlichkeit::Prozent(int dezimalen, std::string_view trenner) const
{
    return angepasst_ ? familie_->HolmText(index_, dezimalen, trenner) : familie_->Text(index_, dezimalen, trenner);
}

} // namespace kessomat::statistik
