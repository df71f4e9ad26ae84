// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "lauf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <unistd.h>

namespace kessomat::tabelle {
namespace {

std::string Datei(const std::string &name)
{
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".svg")).string();
}

std::string Inhalt(const std::string &datei)
{
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// A croupier alternating, who lands the ball 12 to 18 pockets on three
// times in five, anywhere otherwise (a fixed seed); with a change of
// croupier after the first 200 spins.
std::string Croupier(bool wechsel)
{
    static constexpr int Folge[] = {0,  32, 15, 19, 4,  21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8,  23, 10,
                                    5,  24, 16, 33, 1,  20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3,  26};
    std::mt19937 zufall(30);
    std::string text;
    int platz = 0;
    for (int i = 0; i < 400; ++i) {
        if (wechsel && i == 200)
            text += "W\n";
        text += std::to_string(Folge[platz]) + "\n";
        const int weite = zufall() % 5 < 3 ? 12 + static_cast<int>(zufall() % 7) : static_cast<int>(zufall() % 37);
        platz = ((platz + (i % 2 == 0 ? weite : -weite)) % 37 + 37) % 37;
    }
    return text;
}

// The pockets' table, their picture and the order of the rows: unchanged
// by a change of croupier.
TEST(Croupierwechsel, leaves_the_table_and_its_picture_as_they_are)
{
    for (const auto &argumente : std::vector<std::vector<std::string>>{{"--format", "tsv"}, {"--sort", "ecart"}}) {
        std::vector<std::string> mit{"--permanence", "-"}, ohne{"--permanence", "-"};
        mit.insert(mit.end(), argumente.begin(), argumente.end());
        ohne.insert(ohne.end(), argumente.begin(), argumente.end());
        const std::string bildMit = Datei("mit"), bildOhne = Datei("ohne");
        mit.insert(mit.end(), {"--plot", bildMit});
        ohne.insert(ohne.end(), {"--plot", bildOhne});
        const Lauf a = Starte(mit, ".", Croupier(true));
        const Lauf b = Starte(ohne, ".", Croupier(false));
        ASSERT_EQ(a.status, 0) << a.fehler;
        EXPECT_EQ(a.aus, b.aus);
        EXPECT_EQ(Inhalt(bildMit), Inhalt(bildOhne));
        std::filesystem::remove(bildMit);
        std::filesystem::remove(bildOhne);
    }
}

// The throw's rows in --wheel: each Test begins with "Wurf", counts the
// throws (one fewer per chain than its spins), and the croupier's arc
// stands out as one cause.
TEST(Wurf, rows_of_the_wheel_count_throws_and_find_the_croupier)
{
    for (const bool wechsel : {false, true}) {
        const Lauf lauf = Starte({"--permanence", "-", "--wheel", "--format", "tsv"}, ".", Croupier(wechsel));
        ASSERT_EQ(lauf.status, 0) << lauf.fehler;
        std::istringstream in(lauf.aus);
        std::string zeile;
        std::getline(in, zeile);
        std::getline(in, zeile);
        const auto kessel = Spaltentexte(zeile);
        // One cause: the croupier, in either stream (every throw lies in
        // both arcs, which tie).
        EXPECT_TRUE(kessel.back().starts_with("auff\u00e4llig: Wurf ")) << zeile;
        EXPECT_EQ(kessel.back().find(", "), std::string::npos) << zeile;
        int wurfzeilen = 0;
        while (std::getline(in, zeile)) {
            const auto z = Spaltentexte(zeile);
            if (!z[0].starts_with("Wurf"))
                continue;
            ++wurfzeilen;
            EXPECT_EQ(z[2], wechsel ? "398" : "399") << zeile;
            if (z[0] == "Wurf 12-18 im Wechsel")
                EXPECT_EQ(z[1], "12-18 im Wechsel ab einem Wurf im Uhrzeigersinn, 19-25 ab einem gegen ihn");
        }
        EXPECT_EQ(wurfzeilen, 2 * 667);
    }
}

// The picture of the throw lengths: 37 bars for each stream, named for
// screen readers, the croupier's arc marked.
TEST(Wurf, plot_throw_names_every_length_and_marks_the_arc)
{
    const std::string datei = Datei("wurf");
    const Lauf lauf = Starte({"--permanence", "-", "--plot-throw", datei}, ".", Croupier(true));
    ASSERT_EQ(lauf.status, 0) << lauf.fehler;
    const std::string svg = Inhalt(datei);
    std::filesystem::remove(datei);
    EXPECT_TRUE(svg.starts_with("<svg ")) << svg.substr(0, 200);
    for (int w = 0; w < 37; ++w) {
        const std::string bar = "aria-label=\"Weite " + std::to_string(w) + ": ";
        const auto erste = svg.find(bar);
        ASSERT_NE(erste, std::string::npos) << w;
        EXPECT_NE(svg.find(bar, erste + 1), std::string::npos) << w << " in both streams";
    }
    // 398 throws: 10.76 expected of each length, in each stream.
    std::size_t erwartet = 0;
    for (auto i = svg.find(" W\u00fcrfe, erwartet 10.76\""); i != std::string::npos;
         i = svg.find(" W\u00fcrfe, erwartet 10.76\"", i + 1))
        ++erwartet;
    EXPECT_EQ(erwartet, 74u);
    // The alternating panel, the second, marks the croupier's arc.
    const std::string marke = "class=\"auffaellig\" role=\"img\" aria-label=\"Wurfweite ";
    const auto markiert = svg.find(marke, svg.find(marke) + 1);
    ASSERT_NE(markiert, std::string::npos) << svg;
    const std::string name = svg.substr(markiert, svg.find('>', markiert) - markiert);
    EXPECT_NE(name.find(" F\u00e4cher, im Wechsel auff\u00e4llig, p-Wert (Kessel) "), std::string::npos) << name;
}

} // namespace
} // namespace kessomat::tabelle
