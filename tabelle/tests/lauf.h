// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// One run of the whole program in memory: its exit status and both streams.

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

} // namespace kessomat::tabelle
