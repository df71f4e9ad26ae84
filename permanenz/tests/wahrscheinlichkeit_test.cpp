// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/wahrscheinlichkeit.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "core/chancen.h"
#include "core/delta.h"
#include "permanenz/prozent.h"
#include "permanenz/saetze.h"
#include "permanenz/tests/mpfr_binomial.h"

namespace kessomat::statistik {
namespace {

using referenz::Binomial;
using referenz::Zahl;

constexpr int Alle = GroessteDezimalen;

// The hits of each number in a permanence of that many spins, drawn from a
// fixed generator; vorgabe sets the count of some numbers first.
std::array<std::int64_t, Taschen> Strichliste(std::int64_t coups, unsigned saat,
                                              const std::map<int, std::int64_t> &vorgabe = {})
{
    std::array<std::int64_t, Taschen> treffer{};
    std::int64_t rest = coups;
    for (const auto &[zahl, anzahl] : vorgabe) {
        treffer[static_cast<std::size_t>(zahl)] = anzahl;
        rest -= anzahl;
    }
    std::mt19937_64 zufall(saat);
    std::vector<int> frei;
    for (int z = 0; z < Taschen; ++z) {
        if (!vorgabe.contains(z))
            frei.push_back(z);
    }
    std::uniform_int_distribution<std::size_t> welche(0, frei.size() - 1);
    for (std::int64_t i = 0; i < rest; ++i)
        ++treffer[static_cast<std::size_t>(frei[welche(zufall)])];
    return treffer;
}

struct Permanenzfall {
    const char *name;
    std::int64_t coups;
    unsigned saat;
    std::map<int, std::int64_t> vorgabe;
};

void PrintTo(const Permanenzfall &f, std::ostream *os) { *os << f.name; }

class PermanenzGegenMpfr : public ::testing::TestWithParam<Permanenzfall> {};

// Every p-value of the 159 bets and its Holm adjustment, at every number of
// decimals, against MPFR.
TEST_P(PermanenzGegenMpfr, every_p_value_and_its_holm_adjustment_has_every_digit_right)
{
    const Permanenzfall &f = GetParam();
    const auto treffer = Strichliste(f.coups, f.saat, f.vorgabe);
    std::vector<Ereignis> ereignisse;
    std::vector<Zahl> erwartet;
    std::map<int, Binomial> verteilungen;
    for (const permanenz::Satz &satz : permanenz::Saetze()) {
        std::int64_t h = 0;
        for (int z = 0; z < Taschen; ++z)
            h += satz.Trifft(z) ? treffer[static_cast<std::size_t>(z)] : 0;
        const int felder = ChanceFelder[static_cast<std::size_t>(satz.Chance)];
        ereignisse.push_back(Ereignis::PWert(f.coups, felder, h));
        erwartet.push_back(verteilungen.try_emplace(felder, f.coups, felder).first->second.PWert(h));
    }
    const std::vector<Zahl> erwartetHolm = referenz::Holm(erwartet);
    const Wahrscheinlichkeit::MitHolm werte = Wahrscheinlichkeit::Holm(ereignisse);

    for (int d = Alle; d >= 0; --d) {
        for (std::size_t i = 0; i < ereignisse.size(); ++i) {
            const std::string satz = permanenz::Saetze()[i].Name;
            EXPECT_EQ(werte.Roh[i].Prozent(d, ","), referenz::Prozent(erwartet[i], d, ","))
                << satz << ", " << d << " decimals";
            EXPECT_EQ(werte.Angepasst[i].Prozent(d, "."), referenz::Prozent(erwartetHolm[i], d, "."))
                << satz << " (Holm), " << d << " decimals";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Permanenzen, PermanenzGegenMpfr,
    ::testing::Values(Permanenzfall{"tausend", 1'000, 1, {}},
                      Permanenzfall{"zehntausend", 10'000, 2, {}},
                      // A bet that never hits: its p-value is tiny, Holm's 159 times it.
                      Permanenzfall{"zehntausend_ohne_Zahl_17", 10'000, 3, {{17, 0}}},
                      Permanenzfall{"hunderttausend", 100'000, 4, {}},
                      // The cheval 29-32 of the real table in which 93.6598206 % was printed for
                      // 93.65982065016... %: 42753 hits in 791237 coups.
                      Permanenzfall{"Tisch_mit_791237_Coups", 791'237, 5, {{29, 21'350}, {32, 21'403}}},
                      Permanenzfall{"eine_Million", 1'000'000, 6, {}},
                      // Above a million, where a text the double leaves open goes to long double first.
                      Permanenzfall{"eine_Million_und_eins", 1'000'001, 7, {}},
                      Permanenzfall{"dreissig_Millionen", 30'000'000, 8, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Values so close to a rounding boundary that the double alone rounded them
// the wrong way (its text in the comment), found among the p-values of
// nearly a million coups, even at the default 2 decimals; the exact values
// from MPFR.
struct Grenzfall {
    const char *name;
    std::int64_t n;
    int felder;
    std::int64_t h;
    int dezimalen;
    const char *text;
};

void PrintTo(const Grenzfall &f, std::ostream *os) { *os << f.name; }

class NaheAnDerGrenze : public ::testing::TestWithParam<Grenzfall> {};

TEST_P(NaheAnDerGrenze, rounds_the_exact_value)
{
    const Grenzfall &f = GetParam();
    EXPECT_EQ(Wahrscheinlichkeit(Ereignis::PWert(f.n, f.felder, f.h)).Prozent(f.dezimalen, "."), f.text);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NaheAnDerGrenze,
    ::testing::Values(
        Grenzfall{"zwei_Dezimalen_Orphelins", 960'508, 8, 207'758, 2, "84.18"},    // 84.1849999995822, double 84.19
        Grenzfall{"drei_Dezimalen_darunter", 980'011, 8, 211'139, 3, "6.393"},     // 6.3934999999822, double 6.394
        Grenzfall{"drei_Dezimalen_knapp", 980'390, 8, 212'906, 3, "2.258"},        // 2.2584999999497, double 2.259
        Grenzfall{"drei_Dezimalen_darueber", 980'475, 12, 317'535, 3, "32.471"},   // 32.4705000002899, double 32.470
        Grenzfall{"drei_Dezimalen_Serie", 980'807, 17, 451'178, 3, "27.703"},      // 27.7025000008019, double 27.702
        Grenzfall{"vier_Dezimalen_darunter", 999'925, 17, 459'396, 4, "95.4393"},  // 95.43934999956, double 95.4394
        Grenzfall{"vier_Dezimalen_darueber", 999'964, 18, 486'089, 4, "44.7679"},  // 44.76785000029, double 44.7678
        Grenzfall{"fuenf_Dezimalen", 999'907, 12, 324'548, 5, "58.81280"},         // 58.8127950007, double 58.81279
        Grenzfall{"sieben_Dezimalen_Tisch", 791'237, 2, 42'753, 7, "93.6598207"}), // 93.6598206502, double 93.6598206
    [](const auto &info) { return std::string(info.param.name); });

// The table mode's columns: the chance that the hits fall within each band,
// and of no hit at all.
class TabelleGegenMpfr : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(TabelleGegenMpfr, coverage_and_no_hit_columns_have_every_digit_right)
{
    const std::int32_t n = GetParam();
    for (int chance = 0; chance < AnzahlChancen; ++chance) {
        const int felder = ChanceFelder[static_cast<std::size_t>(chance)];
        const Rechnung r = Berechne(chance, n, ".");
        const Binomial referenz(n, felder);
        const std::string name(Chancen[static_cast<std::size_t>(chance)].Name);
        for (const Trefferspanne &s : {r.Spanne1(), r.Spanne3()}) {
            const Wahrscheinlichkeit w(Ereignis::Abdeckung(n, felder, s.Von, s.Bis));
            const Zahl erwartet = referenz.Abdeckung(s.Von, s.Bis);
            for (int d = Alle; d >= 0; --d)
                EXPECT_EQ(w.Prozent(d, ","), referenz::Prozent(erwartet, d, ","))
                    << name << " " << s.Von << " to " << s.Bis << ", " << d << " decimals";
        }
        const Wahrscheinlichkeit keiner(Ereignis::KeinTreffer(n, felder));
        const Zahl erwartet = referenz.Abdeckung(0, 0);
        for (int d = Alle; d >= 0; --d)
            EXPECT_EQ(keiner.Prozent(d, ","), referenz::Prozent(erwartet, d, ",")) << name << ", " << d << " decimals";
    }
}

INSTANTIATE_TEST_SUITE_P(Coups, TabelleGegenMpfr,
                         ::testing::Values(0, 1, 36, 37, 100, 370, 1'000, 12'345, 100'000, 791'237, 1'000'000));

} // namespace
} // namespace kessomat::statistik
