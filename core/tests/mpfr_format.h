// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The one independent reference for the display texts, shared by the tests
// and the fuzz target: 18 significant digits by MPFR's own correctly rounded
// output, the decimal string shifted by two places, read back at high
// precision and rounded half away from zero. Good for magnitudes below about
// 2^300.

#include <mpfr.h>

#include <string>

namespace kessomat::referenz {

inline std::string MpfrFormat(mpfr_srcptr wert, const std::string &trenner)
{
    mpfr_t y;
    mpfr_init2(y, 1024);
    char ziffern[64];
    mpfr_snprintf(ziffern, sizeof ziffern, "%.17Re", wert);
    std::string text(ziffern);
    const auto e = text.find('e');
    text = text.substr(0, e) + "e" + std::to_string(std::stoi(text.substr(e + 1)) + 2);
    mpfr_strtofr(y, text.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_round(y, y);
    char *ganz = nullptr;
    mpfr_asprintf(&ganz, "%.0Rf", y);
    std::string hundertstel(ganz);
    mpfr_free_str(ganz);
    mpfr_clear(y);

    const bool negativ = hundertstel[0] == '-';
    if (negativ)
        hundertstel.erase(0, 1);
    if (hundertstel.size() < 3)
        hundertstel.insert(0, 3 - hundertstel.size(), '0');
    const bool nichtNull = hundertstel.find_first_not_of('0') != std::string::npos;
    return std::string(negativ && nichtNull ? "-" : "") + hundertstel.substr(0, hundertstel.size() - 2) + trenner
        + hundertstel.substr(hundertstel.size() - 2);
}

// The same for an extended value; 64 bits hold its mantissa exactly.
inline std::string MpfrFormat(long double wert, const std::string &trenner)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    mpfr_set_ld(x, wert, MPFR_RNDN);
    std::string text = MpfrFormat(x, trenner);
    mpfr_clear(x);
    return text;
}

} // namespace kessomat::referenz
