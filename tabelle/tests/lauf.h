// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// One run of the whole program in memory: its exit status and both streams;
// and the texts of a TSV line it wrote.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tabelle/programm.h"

namespace kessomat::tabelle {

struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

// trenner is the user's decimal separator; eingabe is standard input.
inline Lauf Starte(const std::vector<std::string> &argumente, std::string_view trenner = ",",
                   const std::string &eingabe = "")
{
    std::istringstream ein(eingabe);
    std::ostringstream aus, fehler;
    const int status = Programm(argumente, trenner, ein, aus, fehler);
    return {status, aus.str(), fehler.str()};
}

// The texts of one TSV line, column by column.
inline std::vector<std::string> Spaltentexte(const std::string &zeile)
{
    std::vector<std::string> texte;
    std::istringstream in(zeile);
    for (std::string text; std::getline(in, text, '\t');)
        texte.push_back(text);
    return texte;
}

} // namespace kessomat::tabelle
