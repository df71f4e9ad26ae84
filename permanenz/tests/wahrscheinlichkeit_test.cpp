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
                      Permanenzfall{"eine_Million", 1'000'000, 6, {}}),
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
