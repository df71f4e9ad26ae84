// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/jederzeit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "permanenz/kessel.h"
#include "permanenz/wurf.h"

namespace kessomat::permanenz {
namespace {

using Logwerte = std::array<double, Faktoren>;

// What a hit and a miss do to each factor's log E, for tests of k pockets.
struct Gitter {
    Logwerte TrefferAuf{}, FehlAuf{}, TrefferAb{}, FehlAb{};
    // The lines the hits (misses) must cross: dh > Spielraum * AufJeLog +
    // dn * AufJeCoup, and the same for misses.
    double AufJeLog = 1e300, AufJeCoup = 1, AbJeLog = 1e300, AbJeCoup = 1;
};

const Gitter &GitterFuer(int felder)
{
    static const auto gitter = [] {
        std::array<Gitter, Taschen + 1> g{};
        for (int k = 1; k < Taschen; ++k) {
            const double p0 = k / static_cast<double>(Taschen);
            Gitter &x = g[static_cast<std::size_t>(k)];
            for (int j = 0; j < Faktoren; ++j) {
                const double d = Ueberschuesse[static_cast<std::size_t>(j)];
                x.TrefferAuf[static_cast<std::size_t>(j)] = std::log1p(d);
                x.FehlAuf[static_cast<std::size_t>(j)] = std::log1p(-d * p0 / (1 - p0));
                x.TrefferAb[static_cast<std::size_t>(j)] = std::log1p(-d);
                x.FehlAb[static_cast<std::size_t>(j)] = std::log1p(d * p0 / (1 - p0));
            }
            for (std::size_t j = 0; j < Faktoren; ++j) {
                const double auf = x.TrefferAuf[j] - x.FehlAuf[j];
                const double ab = x.FehlAb[j] - x.TrefferAb[j];
                x.AufJeLog = std::min(x.AufJeLog, 1 / auf);
                x.AufJeCoup = std::min(x.AufJeCoup, -x.FehlAuf[j] / auf);
                x.AbJeLog = std::min(x.AbJeLog, 1 / ab);
                x.AbJeCoup = std::min(x.AbJeCoup, -x.TrefferAb[j] / ab);
            }
        }
        return g;
    }();
    return gitter[static_cast<std::size_t>(felder)];
}

// Each factor's log E: h a_j + m b_j.
Logwerte Einzeln(const Logwerte &a, const Logwerte &b, double h, double m)
{
    Logwerte x{};
    for (std::size_t j = 0; j < Faktoren; ++j)
        x[j] = h * a[j] + m * b[j];
    return x;
}

// Below this, exp gives +0 in double (anything under half its least value
// 2^-1074 = e^-744.4 rounds to zero), which adds nothing to a sum; and the
// largest term is exp(0) = 1. So both are had without calling exp: the same
// sums, bit for bit.
constexpr double Unterlauf = -750;

// Below this, exp is under 2^-54, a quarter of the last place of any sum of
// at least 1: added to a sum that holds the largest term (1), it leaves the
// sum as it was. Such terms after the largest are left out, bit for bit
// the same; after some thousands of spins most factors lie that far below
// the best.
constexpr double Unmerklich = -38;

double Exp(double x)
{
    if (x == 0)
        return 1;
    return x < Unterlauf ? 0 : std::exp(x);
}

// log of their mean, summed in their order.
double LogMittel(const Logwerte &x)
{
    const auto groesster = std::max_element(x.begin(), x.end());
    const double g = *groesster;
    double summe = 0;
    auto j = x.begin();
    for (; j != groesster; ++j)
        summe += Exp(*j - g);
    summe += 1;
    for (++j; j != x.end(); ++j) {
        if (*j - g >= Unmerklich)
            summe += std::exp(*j - g);
    }
    return g + std::log(summe / Faktoren);
}

double LogSumme(double a, double b)
{
    const double g = std::max(a, b);
    // log(1 + t) with 1 + t == 1 is 0.
    if (std::min(a, b) - g < Unmerklich)
        return g;
    return g + std::log(Exp(a - g) + Exp(b - g));
}

// The mean of the upward factors and that of the downward ones (minus
// infinity for a test that looks upwards only), each as log.
Mischungsteile Haelften(int felder, Richtung richtung, std::int64_t n, std::int64_t h)
{
    const Gitter &g = GitterFuer(felder);
    const auto treffer = static_cast<double>(h);
    const auto fehl = static_cast<double>(n - h);
    const double auf = LogMittel(Einzeln(g.TrefferAuf, g.FehlAuf, treffer, fehl));
    if (richtung == Richtung::Aufwaerts)
        return {auf, -std::numeric_limits<double>::infinity()};
    return {auf, LogMittel(Einzeln(g.TrefferAb, g.FehlAb, treffer, fehl))};
}

bool AlleWerte(const Test &t)
{
    return t.Art == Testart::AlleZahlen || t.Art == Testart::Wurfweiten;
}

// Per stream, its tests other than all values together.
using TestsJeStrom = std::array<std::vector<std::uint32_t>, Stroeme>;

const TestsJeStrom &WachbareTests()
{
    static const TestsJeStrom t = [] {
        TestsJeStrom t;
        const auto &tests = KesselTests();
        for (std::uint32_t i = 0; i < tests.size(); ++i) {
            if (!AlleWerte(tests[i]))
                t[static_cast<std::size_t>(tests[i].Strom)].push_back(i);
        }
        return t;
    }();
    return t;
}

// A test whose value has passed e^700 is decided: its p-value, below
// 1e-304, prints as zero at every precision, and so does any adjustment of
// it, whatever further spins bring. It is evaluated no more, which keeps a
// permanence of one number over and over (every test of that number at a
// new maximum with every spin) as cheap as any other.
constexpr double Entschieden = 700;

// The running products of the mixture of all values are scaled by
// 2^-DirichletStufe once past 2^DirichletStufe.
constexpr int DirichletStufe = 900;
constexpr double DirichletGrenze = 0x1p900;
constexpr double DirichletKlein = 0x1p-900;
// How far below the largest E must lie for the mixture of all values to be
// looked at only every so many values.
constexpr double DirichletWeit = 0x1p20;

// A hair of slack for the roundings of the lines: they may only bring an
// evaluation earlier.
constexpr double Vorsicht = 1e-9;

// A test whose share is below so many hits a value stays awake: its hits
// are counted one by one. Above, it sleeps; the smaller the bound, the
// more often a value passes its share and the stream's tests are looked
// at again.
constexpr double Wachgrenze = 8;

// The least number of values between two rounds, and the part of the count
// so far: a round every so often lets awake tests that have fallen behind
// their line fall asleep.
constexpr std::uint32_t Rundenabstand = 64;
constexpr std::uint32_t Rundenteil = 16;

// A value's threshold of c - sigma n at the count of values n, as a
// count: the largest whole count c that stays below it at n and at every
// count after (sigma > 0), a whole count lower for the roundings of both
// sides. So a count up to it needs no comparison in double.
std::uint32_t Ganzzahlig(double schwelle, double steigung, double n)
{
    const double c = std::floor(schwelle + steigung * n) - 1;
    if (!(c > 0))
        return 0;
    return c >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(c);
}

// The first whole spin past `seit` + `abstand` (a distance in spins, not
// rounded), a hair early, and never before the spin after `seit`.
std::uint32_t Spaeter(std::uint32_t seit, double abstand)
{
    const double wann = seit + std::max(1.0, std::floor(abstand * (1 - Vorsicht) - Vorsicht) + 1);
    return wann >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(wann);
}

} // namespace

// What an evaluation and the calendar need of each test, worked out once:
// its pockets, its stream, how it mixes, the lines of its grid and the log
// of its share of the verdict.
struct Testkenndaten {
    std::uint64_t Zahlen = 0;
    std::size_t Strom = 0;
    int Felder = 0;
    bool Satz = false;
    Richtung Seiten = Richtung::Aufwaerts;
    double LogGewicht = 0;
    double AufJeLog = 0, AbJeLog = 0;
    double AbNenner = 1;  // 1 - AbJeCoup
    // Spins ahead of the line upwards in hits shared out to each value:
    // AufJeCoup / Felder, so that a round multiplies where it divided.
    double JeWert = 0;
};

namespace {

const std::vector<Testkenndaten> &Kenn()
{
    static const std::vector<Testkenndaten> kenn = [] {
        std::vector<Testkenndaten> k;
        for (const Test &t : KesselTests()) {
            const Gitter &g = GitterFuer(t.Felder);
            k.push_back({t.Zahlen, static_cast<std::size_t>(t.Strom), t.Felder, t.Art == Testart::Satz, RichtungDes(t),
                         std::log(t.Gewicht), g.AufJeLog, g.AbJeLog, 1 - g.AbJeCoup, g.AufJeCoup / t.Felder});
        }
        return k;
    }();
    return kenn;
}

} // namespace

double LogMischung(int felder, Richtung richtung, std::int64_t n, std::int64_t h)
{
    const Mischungsteile x = Haelften(felder, richtung, n, h);
    if (richtung == Richtung::Aufwaerts)
        return x.Auf;
    return LogSumme(x.Auf, x.Ab) - std::log(2.0);
}

Mischungsteile LogMischungsteile(int felder, Richtung richtung, std::int64_t n, std::int64_t h)
{
    const Mischungsteile x = Haelften(felder, richtung, n, h);
    if (richtung == Richtung::Aufwaerts)
        return x;
    const double halb = std::log(2.0);
    return {x.Auf - halb, x.Ab - halb};
}

Beweislage::Beweislage(ImmerWach) : Beweislage()
{
    wachgrenze_ = std::numeric_limits<double>::infinity();
    immerWach_ = true;
    for (std::size_t i = 0; i < geplant_.size(); ++i)
        Austragen(i);
}

Beweislage::Beweislage(NurSaetze) : Beweislage()
{
    nurSaetze_ = true;
    for (Wache &w : wachen_) {
        for (auto &wach : w.Wach)
            std::erase_if(wach, [](std::uint32_t i) { return KesselTests()[i].Art != Testart::Satz; });
    }
}

Beweislage::Beweislage() : kenn_(Kenn().data()), wachgrenze_(Wachgrenze)
{
    const std::size_t m = KesselTests().size();
    logMax_.assign(m, 0);
    logKessel_ = -std::numeric_limits<double>::infinity();
    for (const Testkenndaten &k : Kenn())
        logKessel_ = std::max(logKessel_, k.LogGewicht);
    stand_.assign(m, Stand{});
    stellen_.assign(m, {Hoechststelle{}});
    dirichletStellen_.fill({Dirichletstelle{}});
    frueh_.assign(m, Vorsicht);
    basis_.assign(m, Vorsicht);
    schritt_.assign(m, 0);
    geplant_.assign(m, 0);
    // Every test and every list's head its own neighbour: nothing planned.
    vor_.resize(Fernliste() + 1);
    for (std::uint32_t i = 0; i < vor_.size(); ++i)
        vor_[i] = i;
    nach_ = vor_;
    wach_.assign(m, 1);
    for (Wache &w : wachen_) {
        w.Schwelle.fill(std::numeric_limits<double>::infinity());
        w.Ganz.fill(std::numeric_limits<std::uint32_t>::max());
        w.Steigung = std::numeric_limits<double>::infinity();
        w.Naechste = Rundenabstand;
    }
    // As after an evaluation at spin 0 with E_0 = 1 = M: every test awake.
    for (std::size_t i = 0; i < m; ++i) {
        const Test &t = KesselTests()[i];
        if (AlleWerte(t)) {
            dirichlet_[static_cast<std::size_t>(t.Strom)].Test = i;
            continue;
        }
        const Gitter &g = GitterFuer(t.Felder);
        schritt_[i] = 1 / g.AufJeCoup;
        Wache &w = wachen_[static_cast<std::size_t>(t.Strom)];
        // Below every test's slope per value, by a hair for the roundings.
        w.Steigung = std::min(w.Steigung, g.AufJeCoup / t.Felder * (1 - 1e-12));
        for (std::uint64_t zahlen = t.Zahlen; zahlen; zahlen &= zahlen - 1)
            w.Wach[static_cast<std::size_t>(std::countr_zero(zahlen))].push_back(static_cast<std::uint32_t>(i));
        if (t.Art == Testart::Satz)
            Plane(i, 1);
    }
}

void Beweislage::Coup(int zahl)
{
    ++n_;
    Zaehle(Strom::Zahlen, zahl);
    if (vorige_ >= 0 && !nurSaetze_) {
        const int weite = Wurfweite(vorige_, zahl);
        ++wuerfe_;
        Zaehle(Strom::Einweg, weite);
        Zaehle(Strom::Wechsel, gespiegelt_ ? Gespiegelt(weite) : weite);
        gespiegelt_ = !gespiegelt_;
    }
    vorige_ = zahl;
    if (n_ % Faecher == 0)
        Naeher();
    const std::uint32_t fach = Fach(n_);
    while (nach_[fach] != fach) {
        const std::uint32_t i = nach_[fach];
        Austragen(i);
        PruefeAbwaerts(i);
    }
    if (immerWach_)
        AlleAbwaerts();
}

// The plain schedule: every bet's misses looked at after every spin.
void Beweislage::AlleAbwaerts()
{
    for (std::size_t i = 0; i < stand_.size(); ++i) {
        if (kenn_[i].Satz && logMax_[i] < Entschieden && stand_[i].Coups < n_)
            PruefeAbwaerts(i);
    }
}

void Beweislage::Wechsel()
{
    vorige_ = -1;
    gespiegelt_ = false;
}

// A value of a stream: its tally, its mixture, the awake tests it is a
// hit of, whose lines are moved on and looked at, and the sleeping ones'
// threshold.
void Beweislage::Zaehle(Strom strom, int wert)
{
    const auto s = static_cast<std::size_t>(strom);
    const auto z = static_cast<std::size_t>(wert);
    const std::uint32_t anzahl = ++treffer_[s][z];
    if (!nurSaetze_)
        DirichletCoup(strom, wert);
    const std::uint32_t werte = Werte(strom);
    Wache &w = wachen_[s];
    // Most values have no awake test: the count of values in double only
    // for those that have.
    if (!w.Wach[z].empty()) {
        const auto n = static_cast<double>(werte);
        for (const std::uint32_t i : w.Wach[z]) {
            frueh_[i] += schritt_[i];
            if (n < frueh_[i])
                Pruefe(i);
        }
    }
    if (anzahl > w.Ganz[z] || werte >= w.Naechste)
        Schwellen(strom, wert, anzahl);
}

// A value past its threshold as a count, or the count of values at the
// next round: past its threshold in double too, a round; else the
// threshold as a count anew.
void Beweislage::Schwellen(Strom strom, int wert, std::uint32_t anzahl)
{
    Wache &w = wachen_[static_cast<std::size_t>(strom)];
    const auto z = static_cast<std::size_t>(wert);
    const std::uint32_t werte = Werte(strom);
    const auto n = static_cast<double>(werte);
    if (anzahl - w.Steigung * n > w.Schwelle[z] || werte >= w.Naechste)
        Runde(strom, wert);
    else
        w.Ganz[z] = Ganzzahlig(w.Schwelle[z], w.Steigung, n);
}

// Every test of the stream looked at afresh from the counts, right after
// the value `wert` was counted: a sleeping test that it brings over its
// line evaluated (as its hits one by one would have), and each test's
// distance from its line shared out to its values, woken or put to sleep.
void Beweislage::Runde(Strom strom, int wert)
{
    ++runden_;
    const auto s = static_cast<std::size_t>(strom);
    Wache &w = wachen_[s];
    const std::uint32_t werte = Werte(strom);
    const auto n = static_cast<double>(werte);
    std::array<double, Taschen> anteil;
    anteil.fill(std::numeric_limits<double>::infinity());
    for (auto &wach : w.Wach)
        wach.clear();
    for (const std::uint32_t i : WachbareTests()[s]) {
        const Testkenndaten &k = kenn_[i];
        if (logMax_[i] >= Entschieden || (nurSaetze_ && !k.Satz))
            continue;
        if (!wach_[i]) {
            frueh_[i] = basis_[i] + static_cast<double>(Treffer(i) - stand_[i].Treffer) * schritt_[i];
            if (((k.Zahlen >> wert) & 1u) && n < frueh_[i])
                Pruefe(i);
        }
        // The hits that would bring it over its line at the next hit's
        // spin, shared out to its values.
        const double teil = (n - frueh_[i]) * k.JeWert;
        wach_[i] = teil < wachgrenze_;
        if (wach_[i]) {
            for (std::uint64_t zahlen = k.Zahlen; zahlen; zahlen &= zahlen - 1)
                w.Wach[static_cast<std::size_t>(std::countr_zero(zahlen))].push_back(i);
        } else {
            for (std::uint64_t zahlen = k.Zahlen; zahlen; zahlen &= zahlen - 1) {
                const auto z = static_cast<std::size_t>(std::countr_zero(zahlen));
                anteil[z] = std::min(anteil[z], teil);
            }
        }
    }
    // A hair lower for the roundings: a round too early only costs time.
    const double vorsicht = 1e-6 + 1e-12 * n;
    for (std::size_t z = 0; z < Taschen; ++z) {
        w.Schwelle[z] = treffer_[s][z] - w.Steigung * n + anteil[z] - vorsicht;
        w.Ganz[z] = Ganzzahlig(w.Schwelle[z], w.Steigung, n);
    }
    w.Naechste = werte + std::max(Rundenabstand, werte / Rundenteil);
}

std::int64_t Beweislage::Treffer(std::size_t test) const
{
    const Testkenndaten &k = kenn_[test];
    const auto &anzahl = treffer_[k.Strom];
    std::int64_t h = 0;
    for (std::uint64_t zahlen = k.Zahlen; zahlen; zahlen &= zahlen - 1)
        h += anzahl[static_cast<std::size_t>(std::countr_zero(zahlen))];
    return h;
}

void Beweislage::Plane(std::size_t test, std::uint32_t wann)
{
    // A plan still ahead that comes no later will do: looking early only
    // plans again. A later one is taken out of the calendar.
    if (immerWach_ || (geplant_[test] > n_ && geplant_[test] <= wann))
        return;
    Austragen(test);
    geplant_[test] = wann;
    if (wann - n_ < Faecher) {
        Eintragen(static_cast<std::uint32_t>(test), Fach(wann));
    } else {
        Eintragen(static_cast<std::uint32_t>(test), Fernliste());
        fernste_ = std::min(fernste_, wann);
    }
}

void Beweislage::Eintragen(std::uint32_t test, std::uint32_t liste)
{
    vor_[test] = liste;
    nach_[test] = nach_[liste];
    vor_[nach_[liste]] = test;
    nach_[liste] = test;
}

void Beweislage::Austragen(std::size_t test)
{
    nach_[vor_[test]] = nach_[test];
    vor_[nach_[test]] = vor_[test];
    vor_[test] = nach_[test] = static_cast<std::uint32_t>(test);
}

// At a spin that starts a turn of the calendar's spins: the plans further
// ahead that fall within the turn are put on their spins.
void Beweislage::Naeher()
{
    if (fernste_ - n_ >= Faecher)
        return;
    const std::uint32_t fern = Fernliste();
    fernste_ = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t i = nach_[fern]; i != fern;) {
        const std::uint32_t weiter = nach_[i];
        if (geplant_[i] - n_ < Faecher) {
            Austragen(i);
            Eintragen(i, Fach(geplant_[i]));
        } else {
            fernste_ = std::min(fernste_, geplant_[i]);
        }
        i = weiter;
    }
}

// A sleeping test evaluated out of a round (downwards): its line upwards
// starts afresh, maybe close, and the share worked out from the line
// before no longer holds. It wakes, or its values' thresholds come down to
// its new share.
void Beweislage::Einschlafen(std::size_t test)
{
    const Testkenndaten &k = kenn_[test];
    const std::size_t s = k.Strom;
    Wache &w = wachen_[s];
    const auto n = static_cast<double>(Werte(static_cast<Strom>(s)));
    const double teil = (n - frueh_[test]) * k.JeWert;
    wach_[test] = teil < wachgrenze_;
    const double vorsicht = 1e-6 + 1e-12 * n;
    for (std::uint64_t zahlen = k.Zahlen; zahlen; zahlen &= zahlen - 1) {
        const auto z = static_cast<std::size_t>(std::countr_zero(zahlen));
        if (wach_[test])
            w.Wach[z].push_back(static_cast<std::uint32_t>(test));
        else {
            w.Schwelle[z] = std::min(w.Schwelle[z], treffer_[s][z] - w.Steigung * n + teil - vorsicht);
            w.Ganz[z] = Ganzzahlig(w.Schwelle[z], w.Steigung, n);
        }
    }
}

void Beweislage::PruefeAbwaerts(std::size_t test)
{
    // The spin the misses could cross their line at, had there been no hit
    // since the last evaluation; every hit puts it one spin / (1 - slope)
    // later.
    const Stand &s = stand_[test];
    const Testkenndaten &k = kenn_[test];
    const double dh = static_cast<double>(Treffer(test) - s.Treffer);
    const double dn = n_ - static_cast<double>(s.Coups);
    const double grenze = (s.Spielraum * k.AbJeLog + dh) / k.AbNenner;
    if (dn > grenze * (1 - Vorsicht) - Vorsicht) {
        Pruefe(test);
        if (!wach_[test] && logMax_[test] < Entschieden)
            Einschlafen(test);
        return;
    }
    Plane(test, std::max(n_ + 1, Spaeter(s.Coups, grenze)));
}

void Beweislage::Pruefe(std::size_t test)
{
    ++auswertungen_;
    const Testkenndaten &k = kenn_[test];
    const std::int64_t h = Treffer(test);
    const std::uint32_t n = Werte(static_cast<Strom>(k.Strom));
    const double wert = LogMischung(k.Felder, k.Seiten, n, h);
    MerkeStelle(test, n, wert, h);
    logMax_[test] = std::max(logMax_[test], wert);
    logKessel_ = std::max(logKessel_, logMax_[test] + k.LogGewicht);
    if (k.Satz)
        logSatz_ = std::max(logSatz_, logMax_[test]);
    // Narrowed by the errors of both values, so that a spin left
    // unevaluated lies below the true maximum (Hoechststellen).
    const double spielraum = std::max(0.0, logMax_[test] - wert - 2 * LogFehler(n));
    stand_[test] = {n, h, spielraum};
    // The next hit is looked at when dh > spielraum * AufJeLog + dn *
    // AufJeCoup, i.e. when n < n_ + (dh - spielraum * AufJeLog) / AufJeCoup.
    if (logMax_[test] >= Entschieden) {
        frueh_[test] = -std::numeric_limits<double>::infinity();
        Austragen(test);
        geplant_[test] = 0;
        return;
    }
    basis_[test] = n - spielraum * k.AufJeLog * schritt_[test] + Vorsicht * (1 + n);
    frueh_[test] = basis_[test];
    if (k.Satz)
        Plane(test, Spaeter(n_, spielraum * k.AbJeLog / k.AbNenner));
}

void Beweislage::MerkeStelle(std::size_t test, std::uint32_t n, double wert, std::int64_t treffer)
{
    // Within both errors of the largest (each at most LogFehler(n)); a
    // spin passed over here stays below the true maximum for good.
    const double fehler = 2 * LogFehler(n);
    std::vector<Hoechststelle> &stellen = stellen_[test];
    if (wert < logMax_[test] - fehler || (!stellen.empty() && stellen.back().Coups == n))
        return;
    stellen.push_back({n, static_cast<std::uint32_t>(treffer), wert});
    const double hoechster = std::max(logMax_[test], wert);
    std::erase_if(stellen, [&](const Hoechststelle &s) { return s.Log < hoechster - fehler; });
}

void Beweislage::DirichletCoup(Strom strom, int wert)
{
    constexpr double A = DirichletJeZahl * Taschen;
    Dirichlet &d = dirichlet_[static_cast<std::size_t>(strom)];
    const double vorher = Anzahl(strom, wert) - 1.0;
    // Both factors are whole numbers, exact in double: one rounding each.
    double zaehler = d.Zaehler * (Taschen * (DirichletJeZahl + vorher));
    double nenner = d.Nenner * (A + (Werte(strom) - 1.0));
    // Each factor is at least A and below 2^33, so both only grow: kept
    // below 2^Stufe (and above 1), so that neither end of double's range
    // is reached however long the permanence; the maximum in the same
    // scale, so that a spin costs a comparison and no logarithm. Scaled
    // exactly (a product with a power of two is exact, as ldexp is), unless
    // it had grown past double's range. Once every few dozen spins at ten
    // million, so here and not in a call. Both products are stored
    // together after it, as they are loaded together at the next value.
    const bool skaliert = std::max(zaehler, nenner) > DirichletGrenze;
    if (skaliert) [[unlikely]] {
        int stufe = 0;
        if (zaehler > DirichletGrenze) {
            zaehler *= DirichletKlein;
            stufe += DirichletStufe;
        }
        if (nenner > DirichletGrenze) {
            nenner *= DirichletKlein;
            stufe -= DirichletStufe;
        }
        d.Skala += stufe;
        d.Schwelle = std::isinf(d.Schwelle) ? std::exp(logMax_[d.Test] - d.Skala * std::log(2.0))
                     : stufe > 0            ? d.Schwelle * DirichletKlein
                     : stufe < 0            ? d.Schwelle * DirichletGrenze
                                            : d.Schwelle;
    }
    d.Zaehler = zaehler;
    d.Nenner = nenner;
    if (Werte(strom) < d.Fern)
        return;
    // A value within both errors of the largest is kept as a spin where
    // the true maximum may lie (a factor 1 - 2 LogFehler below, on the safe
    // side of exp(-2 LogFehler)). A value just scaled is looked at as the
    // rare part looks at it.
    const double fehler = 2 * LogFehler(Werte(strom));
    if (skaliert ? d.Zaehler / d.Nenner > d.Schwelle * (1 - fehler)
                 : d.Zaehler > d.Schwelle * (1 - fehler) * d.Nenner)
        DirichletNahe(strom, fehler);
    else if (d.Zaehler * DirichletWeit < d.Schwelle * d.Nenner)
        DirichletFern(strom);
}

// E lies more than a factor DirichletWeit below the largest, G times
// below it: for how many values it cannot come within half of it. Each
// value multiplies E by 37 (a + c_z) / (A + n - 1), at most f = 37 (a + c
// + k) / (A + n) over the next k values, c the largest count now; k such
// factors stay below G / 2 while k (f - 1) <= log(G / 2), since log f <= f
// - 1, which leaves room for the roundings of k products and for 1 - 2
// LogFehler. Past that count E is looked at again.
void Beweislage::DirichletFern(Strom strom)
{
    Dirichlet &d = dirichlet_[static_cast<std::size_t>(strom)];
    if (std::isinf(d.Schwelle))
        return;
    const auto &anzahl = treffer_[static_cast<std::size_t>(strom)];
    const double groesste = *std::max_element(anzahl.begin(), anzahl.end());
    const double n = Werte(strom);
    const double raum = std::log(d.Schwelle) + std::log(d.Nenner) - std::log(d.Zaehler) - std::log(2.0);
    std::uint32_t k = 0;
    for (std::uint32_t weiter = 1; weiter <= (1u << 20); weiter *= 2) {
        const double faktor = Taschen * (DirichletJeZahl + groesste + weiter) / (DirichletJeZahl * Taschen + n);
        if (weiter * (faktor - 1) > raum)
            break;
        k = weiter;
    }
    d.Fern = Werte(strom) + k;
}

// The rare part of a value of the stream's mixture: a value near the
// largest.
void Beweislage::DirichletNahe(Strom strom, double fehler)
{
    Dirichlet &d = dirichlet_[static_cast<std::size_t>(strom)];
    const double wert = d.Zaehler / d.Nenner;
    if (wert <= d.Schwelle * (1 - fehler))
        return;
    const double log = std::log(wert) + d.Skala * std::log(2.0);
    if (wert > d.Schwelle) {
        d.Schwelle = wert;
        logMax_[d.Test] = log;
        logKessel_ = std::max(logKessel_, logMax_[d.Test] + kenn_[d.Test].LogGewicht);
    }
    auto &stellen = dirichletStellen_[static_cast<std::size_t>(strom)];
    stellen.push_back({Werte(strom), treffer_[static_cast<std::size_t>(strom)], log});
    std::erase_if(stellen, [&](const Dirichletstelle &s) { return s.Log < logMax_[d.Test] - fehler; });
}

double Beweislage::PWert(std::size_t test) const
{
    return std::min(1.0, std::exp(-logMax_[test]));
}

} // namespace kessomat::permanenz
