// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// What the evidence that holds at any look promises, by simulation with
// fixed seeds: on a fair wheel looked at after every spin, how often the
// bets' family value (p-Wert (jederzeit, Holm)) or the wheel's verdict (with
// the croupier's throw) is ever below 5 %; on two croupiers with a
// signature and two biased wheels, after how many spins 80 % of
// sessions are found, beside one look at a fixed number of spins with
// today's exact p-value and Holm, and beside the computed bound. Writes a
// JSON object of counts and raw detection spins; bench/jederzeit_pruefung.py
// computes the intervals and checks the figures against scipy and mpmath.
//
//   kessomat_bench_jederzeit [sessions-scale [validity|power]] > jederzeit.json

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "permanenz/holm.h"
#include "permanenz/kessel.h"
#include "permanenz/saetze.h"
#include "permanenz/statistik.h"
#include "permanenz/strichliste.h"
#include "permanenz/trennschaerfe.h"
#include "permanenz/urteil.h"

using namespace kessomat;
using namespace kessomat::permanenz;

namespace {

// A wheel: the cumulative probabilities of its pockets.
struct Rad {
    std::array<double, Taschen> Kumuliert{};
    explicit Rad(const std::array<double, Taschen> &gewichte)
    {
        double summe = 0;
        for (const double g : gewichte)
            summe += g;
        double k = 0;
        for (int z = 0; z < Taschen; ++z) {
            k += gewichte[static_cast<std::size_t>(z)] / summe;
            Kumuliert[static_cast<std::size_t>(z)] = k;
        }
        Kumuliert.back() = 1;
    }
    int Dreh(std::mt19937_64 &zufall) const
    {
        const double u = std::uniform_real_distribution<double>(0, 1)(zufall);
        return static_cast<int>(std::upper_bound(Kumuliert.begin(), Kumuliert.end() - 1, u) - Kumuliert.begin());
    }
};

std::array<double, Taschen> Fair()
{
    std::array<double, Taschen> g;
    g.fill(1);
    return g;
}

// One pocket at `faktor` times 1/37, the others sharing the rest equally.
std::array<double, Taschen> EineZahl(int zahl, double faktor)
{
    std::array<double, Taschen> g;
    g.fill((1 - faktor / Taschen) / (Taschen - 1));
    g[static_cast<std::size_t>(zahl)] = faktor / Taschen;
    return g;
}

std::array<double, Taschen> Bogen(const std::vector<int> &zahlen, double faktor)
{
    const double k = static_cast<double>(zahlen.size());
    std::array<double, Taschen> g;
    g.fill((1 - faktor * k / Taschen) / (Taschen - k));
    for (const int z : zahlen)
        g[static_cast<std::size_t>(z)] = faktor / Taschen;
    return g;
}

// Runs sessions on both cores, each from its own seed, so that the result
// does not depend on which core ran which.
template <class Sitzung>
auto Parallel(int sitzungen, Sitzung sitzung)
{
    std::vector<decltype(sitzung(0))> ergebnis(static_cast<std::size_t>(sitzungen));
    auto arbeite = [&](int rest) {
        for (int s = rest; s < sitzungen; s += 2)
            ergebnis[static_cast<std::size_t>(s)] = sitzung(s);
    };
    std::thread zweiter(arbeite, 1);
    arbeite(0);
    zweiter.join();
    return ergebnis;
}

// A croupier: the ball lands `weite` pockets on from the last number, in
// the ball's direction, with the lengths from `von` to `bis` at `faktor`
// times 1/37 and the others sharing the rest equally. The direction
// alternates from spin to spin (with a phase drawn per session) or stays
// one way (drawn per session); the first number of a session is fair.
struct Croupier {
    int Von = 12, Bis = 18;
    double Faktor = 1.3;
    bool ImWechsel = true;
};

class Wurfrad {
public:
    Wurfrad(const Croupier &c, std::mt19937_64 &zufall) : weiten_(Gewichte(c))
    {
        richtung_ = std::uniform_int_distribution<int>(0, 1)(zufall) ? 1 : -1;
        wechsel_ = c.ImWechsel;
        platz_ = std::uniform_int_distribution<int>(0, Taschen - 1)(zufall);
        erster_ = true;
    }
    int Dreh(std::mt19937_64 &zufall)
    {
        if (!erster_) {
            platz_ = ((platz_ + richtung_ * weiten_.Dreh(zufall)) % Taschen + Taschen) % Taschen;
            if (wechsel_)
                richtung_ = -richtung_;
        }
        erster_ = false;
        return Kesselfolge[static_cast<std::size_t>(platz_)];
    }

private:
    static std::array<double, Taschen> Gewichte(const Croupier &c)
    {
        const int k = c.Bis - c.Von + 1;
        std::array<double, Taschen> g;
        g.fill((1 - c.Faktor * k / Taschen) / (Taschen - k));
        for (int w = c.Von; w <= c.Bis; ++w)
            g[static_cast<std::size_t>(w)] = c.Faktor / Taschen;
        return g;
    }
    Rad weiten_;  // the throw lengths, drawn as a wheel's pockets
    int richtung_ = 1, platz_ = 0;
    bool wechsel_ = true, erster_ = true;
};

// Validity: a fair wheel, looked at after each spin up to the largest of
// `blicke`; since both values never rise, one look at each count tells
// whether any look before saw them below 5 %.
void Gueltigkeit(int sitzungen, const std::vector<int> &blicke, unsigned saat)
{
    const Rad rad(Fair());
    const auto ergebnis = Parallel(sitzungen, [&](int s) {
        std::mt19937_64 zufall(saat * 1000003ULL + static_cast<unsigned>(s));
        Beweislage b;
        std::vector<std::array<int, 2>> e;
        for (int i = 1; i <= blicke.back(); ++i) {
            b.Coup(rad.Dreh(zufall));
            if (std::find(blicke.begin(), blicke.end(), i) != blicke.end())
                e.push_back({b.SatzPWertHolm() < Niveau, b.KesselPWert() < Niveau});
        }
        return e;
    });
    for (std::size_t k = 0; k < blicke.size(); ++k) {
        int familie = 0, kessel = 0, beide = 0;
        for (const auto &e : ergebnis) {
            familie += e[k][0];
            kessel += e[k][1];
            beide += e[k][0] || e[k][1];
        }
        std::printf("%s  {\"spins\": %d, \"sessions\": %d, \"family\": %d, \"wheel\": %d, \"either\": %d}",
                    k ? ",\n" : "", blicke[k], sitzungen, familie, kessel, beide);
    }
}

// Today's single look at n spins: Holm over the 159 bets' exact p-values.
bool HeuteGefunden(const Strichliste &liste)
{
    std::vector<double> p;
    for (const Satz &satz : Saetze()) {
        std::int64_t h = 0;
        for (int z = 0; z < Taschen; ++z)
            h += satz.Trifft(z) ? static_cast<std::int64_t>(liste.Treffer[static_cast<std::size_t>(z)]) : 0;
        p.push_back(statistik::PWert(static_cast<std::int64_t>(liste.Coups),
                                     Chancen[static_cast<std::size_t>(satz.Chance)].Felder, h));
    }
    const auto holm = Holm(p);
    return *std::min_element(holm.begin(), holm.end()) < Niveau;
}

// Power: per session the first spin at which the verdict or the family
// value is below 5 % (0: not within `hoechstens`), and whether one look
// with today's Holm finds the wheel at each of the fixed counts.
template <class Drehen>
void Trennschaerfe(const char *name, Drehen dreher, int sitzungen, int hoechstens, const std::vector<int> &blicke,
                   unsigned saat, std::int64_t berechnet)
{
    struct Sitzung {
        int Gefunden = 0;
        std::vector<int> Heute;
    };
    const auto ergebnis = Parallel(sitzungen, [&](int s) {
        std::mt19937_64 zufall(saat * 1000003ULL + static_cast<unsigned>(s));
        auto dreh = dreher(zufall);
        Strichliste liste;
        Sitzung e;
        std::size_t blick = 0;
        // Until found and past the last look.
        for (int i = 1; i <= hoechstens && (!e.Gefunden || blick < blicke.size()); ++i) {
            liste.Coup(dreh());
            if (!e.Gefunden && (liste.Beweis.KesselPWert() < Niveau || liste.Beweis.SatzPWertHolm() < Niveau))
                e.Gefunden = i;
            if (blick < blicke.size() && i == blicke[blick]) {
                e.Heute.push_back(HeuteGefunden(liste));
                ++blick;
            }
        }
        return e;
    });
    std::printf("  {\"wheel\": \"%s\", \"sessions\": %d, \"max_spins\": %d, \"computed_bound\": %lld,\n   \"found_at\": [",
                name, sitzungen, hoechstens, static_cast<long long>(berechnet));
    for (std::size_t i = 0; i < ergebnis.size(); ++i)
        std::printf("%s%d", i ? "," : "", ergebnis[i].Gefunden);
    std::printf("],\n   \"one_look\": [");
    for (std::size_t b = 0; b < blicke.size(); ++b) {
        int gefunden = 0;
        for (const auto &e : ergebnis)
            gefunden += e.Heute[b];
        std::printf("%s{\"spins\": %d, \"found\": %d}", b ? ", " : "", blicke[b], gefunden);
    }
    std::printf("]}");
}

} // namespace

int main(int argc, char **argv)
{
    // 1 gives the figures of the notes; smaller scales a quicker look.
    const double mass = argc > 1 ? std::atof(argv[1]) : 1.0;
    const auto anzahl = [&](int n) { return std::max(50, static_cast<int>(n * mass)); };
    const std::string teil = argc > 2 ? argv[2] : "";

    std::printf("{\"validity\": [\n");
    if (teil != "power")
        Gueltigkeit(anzahl(20000), {1000, 10000, 20000}, 1);
    std::printf("\n],\n\"power\": [\n");
    if (teil == "validity") {
        std::printf("]}\n");
        return 0;
    }
    const std::vector<int> blicke{4000, 6000, 8000, 9000, 10000, 12000, 14000, 16000, 18000, 20000};
    // A wheel whose pockets are drawn independently.
    const auto rad = [](const Rad &r) {
        return [r](std::mt19937_64 &zufall) { return [&r, &zufall] { return r.Dreh(zufall); }; };
    };
    const auto croupier = [](Croupier c) {
        return [c](std::mt19937_64 &zufall) {
            return [w = Wurfrad(c, zufall), &zufall]() mutable { return w.Dreh(zufall); };
        };
    };
    const std::vector<int> frueh{1000, 1500, 2000, 2500, 3000, 4000};
    Trennschaerfe("croupier 12-18 x1.3 alternating", croupier({12, 18, 1.3, true}), anzahl(2000), 30000, frueh, 6,
                  CoupsNoetigWurf(7, 1.3).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("croupier 12-18 x1.3 one way", croupier({12, 18, 1.3, false}), anzahl(2000), 30000, frueh, 7,
                  CoupsNoetigWurf(7, 1.3).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("pocket 17 x1.3", rad(Rad(EineZahl(17, 1.3))), anzahl(2000), 30000, blicke, 3,
                  CoupsNoetig(6, 1.3).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("sector 5-9 x1.15", rad(Rad(Bogen({5, 24, 16, 33, 1, 20, 14, 31, 9}, 1.15))), anzahl(2000), 30000,
                  blicke, 4, CoupsNoetigSektor(9, 1.15).value_or(-1));
    std::printf(",\n");
    Trennschaerfe("fair", rad(Rad(Fair())), anzahl(2000), blicke.back(), blicke, 5, -1);
    std::printf("\n]}\n");
}
