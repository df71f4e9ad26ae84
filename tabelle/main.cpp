// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// kessomat-table: tables of the calculator's bands with their exact meaning.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "tabelle/programm.h"

int main(int argc, char *argv[])
{
    // The user's decimal separator, as the window takes it; the numbers
    // themselves are then written in the C locale and given that separator.
    std::setlocale(LC_ALL, "");
    const std::string trenner = std::localeconv()->decimal_point;
    std::setlocale(LC_NUMERIC, "C");

    std::ios::sync_with_stdio(false);
    const std::vector<std::string> argumente(argv + 1, argv + argc);
    return kessomat::tabelle::Programm(argumente, trenner, std::cin, std::cout, std::cerr);
}
