// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Evidence against a fair wheel that holds however often one looks.
//
// A p-value of the binomial test is valid for one look after a number of
// spins fixed before the first: a player who looks after every spin and
// stops when something looks odd finds a row of p-Wert (Holm) below 5 % on
// a fair wheel in 40 % of evenings of a thousand spins (bench/blick.sh). So
// each test here keeps a likelihood ratio instead,
// mixed over the biases it looks for: for a test of k pockets, fair rate
// p0 = k/37, and a bias factor r, spin by spin
//
//   E_n(r) = r^h ((1 - r p0) / (1 - p0))^(n - h)      (h hits of n spins),
//
// and E_n = sum_j w_j E_n(r_j) over a grid of factors r_j (equal weights).
// On a fair wheel each E_n(r) is a nonnegative martingale with E_0 = 1, and
// so is the mixture. Ville's inequality then bounds the chance that it ever
// reaches 1/a by a, whatever the number of spins: p = 1 / max_{t<=n} E_t is
// a p-value at any stopping time, in particular at the spin a player stops
// at. It never rises as spins are added. Holm's adjustment of such p-values
// (and a weighted Holm over the wheel's tests) keeps family-wise control at
// any stopping time, since Holm needs only valid p-values.
//
// A bet is tested both ways (half the weight on factors above 1, half
// below), a sector of the wheel upwards only: a cold sector of 19 or more
// pockets is the hot sector of the others, but a cold sector of 2 to 18
// pockets has no test of its own and is found only through its single
// numbers and all pockets together. All pockets together are tested by a
// Dirichlet mixture of the 37 rates:
// E_n = 37^n Gamma(A) / Gamma(A + n) prod_z Gamma(a + c_z) /
// Gamma(a), with a = 20 for each pocket and A = 37 a, updated spin by spin
// as E_n = E_{n-1} 37 (a + c_z) / (A + n - 1) for the pocket z that fell,
// counted c_z times before.
//
// The croupier's throw (permanenz/wurf.h) gives two more streams of values
// 0 to 36, each as likely as the pockets on a fair wheel: the throw
// lengths one way round and alternating. Their tests are kept exactly as
// the pockets' are, each stream with its own tally and its own count of
// values (a spin without a throw length, the first after a change of
// croupier, counts in no throw stream).
//
// The work is spent only where a running maximum can change. After an
// evaluation with E <= M (the maximum so far), E stays <= M as long as no
// factor's log E has grown by more than g = log M - log E since; for an
// upward factor that growth is dh (a_j - b_j) + dn b_j after dh hits in dn
// spins (a_j = log r_j > 0 > b_j = log s_j), so E cannot pass M before
// dh > g / max(a_j - b_j) + dn min(-b_j / (a_j - b_j)): a line in the
// spins that the hits must cross. Downwards the same holds for the misses,
// and the hits only delay it, so a calendar says when to look.
//
// Upwards, a test close to its line (wach, awake) has its hits counted
// against it one by one: an add and a comparison at each. The others sleep,
// watched through the values' counts alone. How far a test of k values is
// from its line, in hits, is shared out evenly, G / k to each of its
// values; each value of a stream keeps the least share of the sleeping
// tests it belongs to. A test's hits since then are the sum of its values'
// excesses c_z - sigma n (sigma no more than the test's slope per value),
// so while no value's excess has grown by more than its share, no sleeping
// test has crossed its line. A spin then costs a comparison per stream;
// when a value passes its share, the stream's tests are looked at afresh
// (a round: the one due evaluated, each test's shares and whether it wakes
// or sleeps worked out anew from the counts), and so every so many spins.
// The spins evaluated are those at which the hits one by one would have
// crossed the line.
//
// Precision: the values are computed in double from the counts, the
// mixture by log-sum-exp, the pockets' mixture by products, the throw
// streams' as the pockets'. A computed log E after n values of its stream
// is within LogFehler(n) = 2^-49 (n + 8) of its defined value: tested
// against MPFR for every test's size, both ways, at 1 000, a million and
// 2^31 - 1 spins (the largest error seen is 2^-54 (n + 8), 1.2e-7 at
// 2^31 - 1). The printed digits are tested at 15 decimals against 40-digit
// mpmath for every value of a permanence of 600 spins with a change of
// croupier (running maxima of the pockets' and the throws' tests, Holm,
// weighted Holm), and against MPFR for 93 tests (bets, sectors and throw
// arcs) after 200 000 spins; not on longer permanences, where only the
// error bound of the doubles is tested. So a p-value in double is within
// that relative error, 2e-12 at a thousand spins, 4e-6 at 2^31 - 1. To
// print every digit right, each test keeps the spins at which its true
// maximum may lie (Hoechststellen; for all values of a stream together
// DirichletStellen, each stream its own), and the digits that the double's
// bounds leave open are worked out from them in 60 decimal digits
// (permanenz/jederzeitgenau.h). A test whose value has passed e^700 is
// evaluated no more: its p-value (below 1e-304) prints as zero at every
// precision whatever follows.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/chancen.h"
#include "permanenz/kessel.h"

namespace kessomat::permanenz {

// The grid of bias factors a test mixes over: relative excesses from 2.5 %
// to 43 %, each 1.5 times the one before. A factor
// r = 1 + d looks for more hits, r = 1 - d for fewer.
inline constexpr int Faktoren = 8;
inline constexpr std::array<double, Faktoren> Ueberschuesse{0.025,     0.0375,     0.05625,     0.084375,
                                                            0.1265625, 0.18984375, 0.284765625, 0.4271484375};
// The pockets' mixture: a for each pocket.
inline constexpr double DirichletJeZahl = 20;

// The mixture of a test of k pockets, which way it looks.
enum class Richtung { Aufwaerts, Beide };

// A sector of the wheel and a throw are tested upwards only, a bet both
// ways.
inline Richtung RichtungDes(const Test &test)
{
    return test.Art == Testart::Sektor || test.Art == Testart::Wurf ? Richtung::Aufwaerts : Richtung::Beide;
}

// log E_n of a test of `felder` pockets after n spins with h hits.
double LogMischung(int felder, Richtung richtung, std::int64_t n, std::int64_t h);

// The same in its two halves: the log of what the upward factors add to
// E_n and of what the downward ones add (minus infinity for a test that
// looks upwards only). The first only grows with h and falls with n, the
// second the other way round; bounds over many (n, h) are built from them.
struct Mischungsteile {
    double Auf, Ab;
};
Mischungsteile LogMischungsteile(int felder, Richtung richtung, std::int64_t n, std::int64_t h);

// A bound on the error of a computed log E after n spins, for the
// mixtures (terms h a_j + m b_j of at most n times 0.56, each with a few
// roundings, then a log-sum-exp) and for the pockets' running products (two
// roundings a spin, and a few for their quotient): 2^-49 (n + 8). Measured against MPFR: at most 2^-54
// (n + 8) for the mixtures.
inline double LogFehler(std::int64_t n)
{
    return 0x1p-49 * (static_cast<double>(n) + 8);
}

// A spin at which a test's running maximum may have been reached: the
// count of its stream's values then (the spins, or a throw stream's
// throws), the test's hits then (for all values of a stream together each
// value's, in Beweislage::DirichletStellen) and log E as computed.
struct Hoechststelle {
    std::uint32_t Coups = 0;
    std::uint32_t Treffer = 0;
    double Log = 0;
};

struct Dirichletstelle {
    std::uint32_t Coups = 0;
    std::array<std::uint32_t, Taschen> Treffer{};
    double Log = 0;
};

struct Testkenndaten;

// The evidence of every test of KesselTests(), spin by spin.
class Beweislage {
public:
    Beweislage();
    // Every test awake for good, its hits counted one by one, and every
    // bet's misses looked at after every spin, without the calendar: the
    // plain schedule, which the sleeping one must follow spin for spin.
    struct ImmerWach {};
    explicit Beweislage(ImmerWach);
    // Only the bets, all that the rows of a permanence need: no sectors,
    // no throw, no mixture of all pockets. The other tests' values stay
    // those of no spin.
    struct NurSaetze {};
    explicit Beweislage(NurSaetze);

    void Coup(int zahl);
    // A change of croupier: the next spin has no throw length.
    void Wechsel();
    std::uint32_t Coups() const { return n_; }
    // The values a stream has counted: the spins, or the throws.
    std::uint32_t Werte(Strom strom) const { return strom == Strom::Zahlen ? n_ : wuerfe_; }
    // How often the stream gave the value.
    std::uint32_t Anzahl(Strom strom, int wert) const
    {
        return treffer_[static_cast<std::size_t>(strom)][static_cast<std::size_t>(wert)];
    }
    // A test's hits: the values of its stream that it counts.
    std::int64_t Treffer(std::size_t test) const;
    // The pocket the next throw length starts from; -1 at the start of a
    // chain.
    int Vorige() const { return vorige_; }

    // The largest log E_t any spin t so far has given the test (0: E_0 = 1).
    double LogHoechstwert(std::size_t test) const { return logMax_[test]; }
    // min(1, 1 / max E_t).
    double PWert(std::size_t test) const;

    // The wheel's verdict (permanenz/urteil.h), min(1, min_i p_i / w_i):
    // the first step of the weighted Holm, kept as the maxima change.
    double KesselPWert() const { return std::min(1.0, std::exp(-logKessel_)); }

    // The least p-value of the 159 bets times 159: the least of the bets'
    // values adjusted by Holm over all of them.
    double SatzPWertHolm() const { return std::min(1.0, std::exp(-logSatz_) * Saetze); }

    // How many tests were evaluated, over all spins so far; for the
    // benchmark.
    std::uint64_t Auswertungen() const { return auswertungen_; }
    // How many rounds of a stream's tests were held; for the benchmark.
    std::uint64_t Runden() const { return runden_; }

    // The spins at which the test's true running maximum may lie: every
    // evaluated spin whose computed log E is within both errors of the
    // largest (spin 0 with E_0 = 1 among them while it may be the largest).
    // A spin not evaluated lies below the true maximum, since the slack that
    // lets spins go unevaluated is narrowed by both errors. The exact
    // p-value is 1 / max E over these (permanenz/jederzeitgenau.h).
    const std::vector<Hoechststelle> &Hoechststellen(std::size_t test) const { return stellen_[test]; }
    // For all values of a stream together: each stream's own.
    const std::vector<Dirichletstelle> &DirichletStellen(Strom strom) const
    {
        return dirichletStellen_[static_cast<std::size_t>(strom)];
    }

private:
    void MerkeStelle(std::size_t test, std::uint32_t n, double wert, std::int64_t treffer);

    void Pruefe(std::size_t test);
    void PruefeAbwaerts(std::size_t test);
    void Einschlafen(std::size_t test);
    void Plane(std::size_t test, std::uint32_t wann);
    void Eintragen(std::uint32_t test, std::uint32_t liste);
    void Austragen(std::size_t test);
    void Naeher();
    void AlleAbwaerts();
    [[gnu::always_inline]] inline void Zaehle(Strom strom, int wert);
    [[gnu::noinline]] void Schwellen(Strom strom, int wert, std::uint32_t anzahl);
    [[gnu::noinline]] void Runde(Strom strom, int wert);
    [[gnu::always_inline]] inline void DirichletCoup(Strom strom, int wert);
    [[gnu::noinline]] void DirichletNahe(Strom strom, double fehler);
    [[gnu::noinline]] void DirichletFern(Strom strom);

    const Testkenndaten *kenn_;  // per test, in the order of KesselTests()
    std::uint32_t n_ = 0;
    std::uint32_t wuerfe_ = 0;
    int vorige_ = -1;        // the pocket before, in this croupier's chain
    bool gespiegelt_ = false; // the alternating stream counts this throw mirrored
    std::array<std::array<std::uint32_t, Taschen>, Stroeme> treffer_{};
    std::vector<double> logMax_;
    double logKessel_;     // max_i log(w_i M_i)
    double logSatz_ = 0;   // max over the bets of log M_i
    static constexpr double Saetze = 159;
    // Where each test stood at its last evaluation, and the slack it left.
    struct Stand {
        std::uint32_t Coups = 0;
        std::int64_t Treffer = 0;
        double Spielraum = 0;  // log M - log E then
    };
    std::vector<Stand> stand_;
    // Upwards a test can only pass its maximum at a hit, and only once its
    // hits since the last evaluation exceed a line in the spins since:
    // frueh_ is the spin count below which a hit must be looked at, moved
    // on by schritt_ at every hit while the test is awake; basis_ is where
    // it stood at the evaluation.
    std::vector<double> frueh_, basis_, schritt_;
    // Per stream: the awake tests of each value, each value's threshold of
    // its count c_z - Steigung n (past it, a round), the next round's
    // count of values at the latest.
    struct Wache {
        std::array<std::vector<std::uint32_t>, Taschen> Wach;
        std::array<double, Taschen> Schwelle{};
        // The same as a count: a value counted no more often than this
        // lies below its threshold (permanenz/jederzeit.cpp, Ganzzahlig).
        std::array<std::uint32_t, Taschen> Ganz{};
        double Steigung = 0;
        std::uint32_t Naechste = 0;
    };
    std::array<Wache, Stroeme> wachen_;
    std::vector<std::uint8_t> wach_;  // per test: awake
    double wachgrenze_;
    bool nurSaetze_ = false;
    bool immerWach_ = false;
    std::uint64_t runden_ = 0;
    // Downwards only at a miss, not before a spin that the hits can only
    // delay: a calendar. Each of the next Faecher spins has a list of the
    // tests planned for it, and the plans further ahead one more, looked
    // through when a turn of Faecher spins begins. The lists are linked
    // through vor_ and nach_ (per test, then per list its head; a test
    // planned nowhere is its own neighbour), so that a plan moves without
    // a search.
    static constexpr std::uint32_t Faecher = 1024;
    std::vector<std::uint32_t> geplant_;  // per test the spin of its plan
    std::vector<std::uint32_t> vor_, nach_;
    // The heads of the lists, after the tests: that of the plans for spin
    // wann (one of the next Faecher), and that of the plans further ahead.
    std::uint32_t Fach(std::uint32_t wann) const
    {
        return static_cast<std::uint32_t>(geplant_.size()) + wann % Faecher;
    }
    std::uint32_t Fernliste() const { return static_cast<std::uint32_t>(geplant_.size()) + Faecher; }
    // No plan further ahead comes before this spin (it may have moved on).
    std::uint32_t fernste_ = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t auswertungen_ = 0;
    // Each stream's all-values mixture as two running products, of the
    // numerators 37 (a + c_z) and of the denominators A + n - 1, so that a
    // spin costs no division: E = Zaehler / Nenner 2^Skala, its test's
    // index in KesselTests().
    struct Dirichlet {
        double Zaehler = 1, Nenner = 1;
        int Skala = 0;
        double Schwelle = 1;  // max E in the same scale
        std::size_t Test = 0;
        // Below this count of values E cannot come near the largest: it
        // lay far below it, and cannot grow that much so soon.
        std::uint32_t Fern = 0;
    };
    std::array<Dirichlet, Stroeme> dirichlet_{};
    std::vector<std::vector<Hoechststelle>> stellen_;
    std::array<std::vector<Dirichletstelle>, Stroeme> dirichletStellen_;
};

} // namespace kessomat::permanenz
