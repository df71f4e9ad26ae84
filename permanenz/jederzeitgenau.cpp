// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/jederzeitgenau.h"

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/log1p.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "permanenz/kessel.h"
#include "permanenz/prozent.h"
#include "permanenz/verteilung.h"

namespace kessomat::permanenz {
namespace {

using Genau = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<60>, boost::multiprecision::et_off>;

// The relative error of a p-value worked out in 60 digits: each of the few
// operations on a term rounds by 1e-59 of it, and the terms (up to 4.5e10
// for the pockets' log-gammas at 2^31 spins) cancel to log E.
const Genau FeinFehler("1e-45");

// Per test size and direction the logs of what a hit and a miss multiply
// each factor's E by, in 60 digits, from the grid's excesses as defined,
// 0.025 * 1.5^j (the doubles of Ueberschuesse are their roundings, within
// LogFehler).
struct Gitter {
    std::vector<std::pair<Genau, Genau>> Auf, Ab;
};

const Gitter &GitterFuer(int felder)
{
    // All sizes at once, on first use (a static's start is thread-safe);
    // each whose largest factor still leaves a miss some chance (up to 25
    // pockets; the tests have at most 18).
    static const std::vector<Gitter> gitter = [] {
        std::vector<Gitter> alle(Taschen);
        for (int k = 1; k < Taschen; ++k) {
            Gitter &g = alle[static_cast<std::size_t>(k)];
            const Genau q = Genau(k) / Genau(Taschen - k);
            if (Ueberschuesse.back() * q >= 1)
                break;
            Genau d = Genau(1) / 40;
            for (int j = 0; j < Faktoren; ++j, d = d * 3 / 2) {
                g.Auf.emplace_back(boost::math::log1p(d), boost::math::log1p(-d * q));
                g.Ab.emplace_back(boost::math::log1p(-d), boost::math::log1p(d * q));
            }
        }
        return alle;
    }();
    return gitter[static_cast<std::size_t>(felder)];
}

Genau LogMittel(const std::vector<std::pair<Genau, Genau>> &faktoren, std::int64_t n, std::int64_t h)
{
    Genau summe = 0;
    for (const auto &[treffer, fehl] : faktoren)
        summe += exp(treffer * h + fehl * (n - h));
    return log(summe / static_cast<int>(faktoren.size()));
}

Genau LogMischungGenau(const Test &t, std::int64_t n, std::int64_t h)
{
    const Gitter &g = GitterFuer(t.Felder);
    const Genau auf = LogMittel(g.Auf, n, h);
    if (RichtungDes(t) == Richtung::Aufwaerts)
        return auf;
    const Genau ab = LogMittel(g.Ab, n, h);
    const Genau groesser = std::max(auf, ab);
    return groesser + log((exp(auf - groesser) + exp(ab - groesser)) / 2);
}

Genau LogDirichletGenau(const Dirichletstelle &s)
{
    const Genau a = DirichletJeZahl, A = a * Taschen;
    const std::int64_t n = s.Coups;
    Genau l = log(Genau(Taschen)) * n + boost::math::lgamma(A) - boost::math::lgamma(A + n);
    const Genau lga = boost::math::lgamma(a);
    for (const std::uint32_t c : s.Treffer)
        l += boost::math::lgamma(a + c) - lga;
    return l;
}

// A probability in [0, 1] between two 60-digit bounds, in units of 2^-Bits.
constexpr int Bits = 200;

statistik::Festschranken Fest(const Genau &unten, const Genau &oben)
{
    const Genau skala = ldexp(Genau(1), Bits);
    return {floor(unten * skala).convert_to<statistik::Ganzzahl>(), ceil(oben * skala).convert_to<statistik::Ganzzahl>(),
            Bits};
}

struct GenauSchranken {
    Genau Unten, Oben;
};

} // namespace

class Jederzeitfamilie {
public:
    static constexpr std::size_t Kleinster = std::numeric_limits<std::size_t>::max();

    Jederzeitfamilie(const Beweislage &beweis, const std::vector<std::size_t> &tests, bool gewichtet)
    {
        const double fehler = LogFehler(beweis.Coups());
        for (const std::size_t t : tests) {
            Glied g;
            g.Test = t;
            g.Gewicht = gewichtet ? KesselTests()[t].Gewicht : 1.0;
            const double l = beweis.LogHoechstwert(t);
            const Test &test = KesselTests()[t];
            if (test.Art == Testart::AlleZahlen || test.Art == Testart::Wurfweiten)
                g.Dirichlet = beweis.DirichletStellen(test.Strom);
            else
                g.Stellen = beweis.Hoechststellen(t);
            // Only E_0 = 1: p is 1 exactly.
            const bool eins = l == 0 && (g.Stellen.size() + g.Dirichlet.size()) == 1;
            const double wert = std::min(1.0, std::exp(-l));
            g.Grob = eins ? statistik::Schranken{1, 1, 1}
                          : statistik::Schranken{wert, std::exp(-l - fehler) * (1 - 0x1p-50),
                                                 std::min(1.0, std::exp(-l + fehler) * (1 + 0x1p-50))};
            glieder_.push_back(std::move(g));
        }
    }

    std::string Text(std::size_t i, bool angepasst, int dezimalen, std::string_view trenner)
    {
        if (!angepasst) {
            if (auto text = statistik::ProzentText(glieder_[i].Grob, dezimalen, trenner))
                return *text;
            const GenauSchranken &f = Fein(i);
            return Entschieden(f, dezimalen, trenner);
        }
        const statistik::Schranken grob = HolmGrob(i);
        if (auto text = statistik::ProzentText(grob, dezimalen, trenner))
            return *text;
        return Entschieden(HolmFein(i, dezimalen), dezimalen, trenner);
    }

private:
    struct Glied {
        std::size_t Test = 0;
        double Gewicht = 1;
        statistik::Schranken Grob;
        std::vector<Hoechststelle> Stellen;
        std::vector<Dirichletstelle> Dirichlet;
        std::optional<GenauSchranken> Fein;
    };
    std::vector<Glied> glieder_;
    std::optional<std::vector<statistik::Schranken>> holmGrob_;
    struct HolmStufe {
        int Dezimalen;
        std::vector<GenauSchranken> Werte;
    };
    std::vector<HolmStufe> holmFein_;

    static std::string Entschieden(const GenauSchranken &f, int dezimalen, std::string_view trenner)
    {
        if (auto text = statistik::ProzentText(Fest(f.Unten, f.Oben), dezimalen, trenner))
            return *text;
        const Genau mitte = (f.Unten + f.Oben) / 2;
        return *statistik::ProzentText(Fest(mitte, mitte), dezimalen, trenner);
    }

    const GenauSchranken &Fein(std::size_t i)
    {
        Glied &g = glieder_[i];
        if (!g.Fein) {
            if (g.Grob.Unten == g.Grob.Oben) {
                g.Fein = GenauSchranken{g.Grob.Unten, g.Grob.Oben};
            } else if (g.Grob.Oben < 1e-300) {
                // Evaluated no more (its value passed e^700): its spins
                // stopped being kept, so only the double's bound holds.
                g.Fein = GenauSchranken{0, g.Grob.Oben};
            } else {
                Genau groesster = -std::numeric_limits<double>::infinity();
                const Test &t = KesselTests()[g.Test];
                for (const Hoechststelle &s : g.Stellen)
                    groesster = std::max(groesster, LogMischungGenau(t, s.Coups, s.Treffer));
                for (const Dirichletstelle &s : g.Dirichlet)
                    groesster = std::max(groesster, LogDirichletGenau(s));
                if (groesster <= 0) {
                    g.Fein = GenauSchranken{1, 1};  // max E is E_0 = 1 (or below: p = 1)
                } else {
                    const Genau p = exp(-groesster);
                    g.Fein = GenauSchranken{p * (1 - FeinFehler), std::min(Genau(1), p * (1 + FeinFehler))};
                }
            }
        }
        return *g.Fein;
    }

    // The order of Holm's adjustment: by p / w.
    std::vector<std::size_t> Rang(const std::vector<Genau> &p) const
    {
        std::vector<std::size_t> rang(p.size());
        std::iota(rang.begin(), rang.end(), std::size_t{0});
        std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) {
            return p[a] / glieder_[a].Gewicht < p[b] / glieder_[b].Gewicht;
        });
        return rang;
    }

    // Holm's adjustment of bounds in 60 digits: in the order of p / w, each
    // p times the weight not yet passed over w, at most 1, never below the
    // one before; the weights, doubles of 1e-4 to 1, add up exactly in 60
    // digits, and the two roundings of a product are allowed for by 1e-55.
    std::vector<Genau> HolmGenau(const std::vector<Genau> &p, int richtung) const
    {
        Genau uebrig = 0;
        for (const Glied &g : glieder_)
            uebrig += g.Gewicht;
        const Genau rundung = Genau(1) + Genau(richtung) * Genau("1e-55");
        std::vector<Genau> angepasst(p.size());
        Genau bisher = 0;
        for (const std::size_t i : Rang(p)) {
            bisher = std::max(bisher, std::min(Genau(1), p[i] * uebrig / glieder_[i].Gewicht * rundung));
            angepasst[i] = bisher;
            uebrig -= glieder_[i].Gewicht;
        }
        return angepasst;
    }

    // In doubles, every step rounded outward; the order by the rounded
    // p / w may differ from the exact one where two are within a rounding,
    // which moves an adjustment by no more than that: 2^-48 allows for it.
    std::vector<double> HolmDouble(const std::vector<double> &p, double richtung) const
    {
        std::vector<std::size_t> rang(p.size());
        std::iota(rang.begin(), rang.end(), std::size_t{0});
        std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) {
            return p[a] / glieder_[a].Gewicht < p[b] / glieder_[b].Gewicht;
        });
        const auto aussen = [&](double x) { return std::nextafter(x, richtung); };
        double uebrig = 0;
        for (const Glied &g : glieder_)
            uebrig = aussen(uebrig + g.Gewicht);
        std::vector<double> angepasst(p.size());
        double bisher = 0;
        for (const std::size_t i : rang) {
            const double wert = aussen(aussen(p[i] * uebrig) / glieder_[i].Gewicht) * (1 + std::copysign(0x1p-48, richtung));
            bisher = std::max(bisher, std::clamp(wert, 0.0, 1.0));
            angepasst[i] = bisher;
            uebrig = std::max(0.0, aussen(uebrig - glieder_[i].Gewicht));
        }
        return angepasst;
    }

    statistik::Schranken HolmGrob(std::size_t i)
    {
        if (!holmGrob_) {
            std::vector<double> unten, oben;
            for (const Glied &g : glieder_) {
                unten.push_back(g.Grob.Unten);
                oben.push_back(g.Grob.Oben);
            }
            constexpr double Unendlich = std::numeric_limits<double>::infinity();
            const auto u = HolmDouble(unten, -Unendlich), o = HolmDouble(oben, Unendlich);
            holmGrob_.emplace();
            // The least adjusted value last.
            for (std::size_t j = 0; j < glieder_.size(); ++j)
                holmGrob_->push_back({u[j], u[j], o[j]});
            statistik::Schranken kleinster{1, 1, 1};
            for (const auto &s : *holmGrob_)
                kleinster = {std::min(kleinster.Wert, s.Wert), std::min(kleinster.Unten, s.Unten),
                             std::min(kleinster.Oben, s.Oben)};
            holmGrob_->push_back(kleinster);
        }
        return (*holmGrob_)[i == Kleinster ? glieder_.size() : i];
    }

    // The adjustment of value i from 60-digit bounds. The values that may
    // come before an adjustment the doubles leave open at these decimals
    // are worked out first (the others enter only by their doubles'
    // bounds); then every adjustment's bounds follow at once, kept.
    GenauSchranken HolmFein(std::size_t i, int dezimalen)
    {
        auto stufe = std::find_if(holmFein_.begin(), holmFein_.end(),
                                  [&](const HolmStufe &s) { return s.Dezimalen == dezimalen; });
        if (stufe == holmFein_.end()) {
            // The verdict's own value, the least, comes from the tests up to
            // the least upper bound of p / w.
            double offenBis = -1, kleinstesOben = std::numeric_limits<double>::infinity();
            for (const Glied &g : glieder_)
                kleinstesOben = std::min(kleinstesOben, g.Grob.Oben / g.Gewicht);
            for (std::size_t j = 0; j <= glieder_.size(); ++j) {
                const std::size_t k = j == glieder_.size() ? Kleinster : j;
                if (!statistik::ProzentText(HolmGrob(k), dezimalen, "."))
                    offenBis = std::max(offenBis, k == Kleinster ? kleinstesOben : glieder_[k].Grob.Oben / glieder_[k].Gewicht);
            }
            std::vector<Genau> unten, oben;
            for (std::size_t l = 0; l < glieder_.size(); ++l) {
                const Glied &g = glieder_[l];
                if (g.Grob.Unten / g.Gewicht <= offenBis) {
                    const GenauSchranken &f = Fein(l);
                    unten.push_back(f.Unten);
                    oben.push_back(f.Oben);
                } else {
                    unten.push_back(g.Grob.Unten);
                    oben.push_back(g.Grob.Oben);
                }
            }
            HolmStufe neu{dezimalen, {}};
            const auto u = HolmGenau(unten, -1), o = HolmGenau(oben, 1);
            GenauSchranken kleinster{1, 1};
            for (std::size_t l = 0; l < glieder_.size(); ++l) {
                neu.Werte.push_back({u[l], o[l]});
                kleinster = {std::min(kleinster.Unten, u[l]), std::min(kleinster.Oben, o[l])};
            }
            neu.Werte.push_back(kleinster);
            holmFein_.push_back(std::move(neu));
            stufe = holmFein_.end() - 1;
        }
        return stufe->Werte[i == Kleinster ? glieder_.size() : i];
    }
};

Jederzeitwert::Jederzeitwert(std::shared_ptr<Jederzeitfamilie> familie, std::size_t index, bool angepasst)
    : familie_(std::move(familie)), index_(index), angepasst_(angepasst)
{
}

std::string Jederzeitwert::Prozent(int dezimalen, std::string_view trenner) const
{
    if (!familie_)
        return *statistik::ProzentText(Fest(1, 1), dezimalen, trenner);
    return familie_->Text(index_, angepasst_, dezimalen, trenner);
}

JederzeitMitHolm Jederzeitwerte(const Beweislage &beweis, const std::vector<std::size_t> &tests, bool gewichtet)
{
    const auto familie = std::make_shared<Jederzeitfamilie>(beweis, tests, gewichtet);
    JederzeitMitHolm werte;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        werte.Roh.emplace_back(familie, i, false);
        werte.Angepasst.emplace_back(familie, i, true);
    }
    werte.Kleinster = Jederzeitwert(familie, Jederzeitfamilie::Kleinster, true);
    return werte;
}

std::string Prozent(const Jederzeitwert &wert, const Darstellung &darstellung)
{
    return wert.Prozent(darstellung.Dezimalen, darstellung.Trenner);
}

} // namespace kessomat::permanenz
