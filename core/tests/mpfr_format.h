// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The one independent reference for the display texts, shared by the tests
// and the fuzz target, right for every exponent: MPFR's own correctly
// rounded decimal output gives the 18 significant digits (ties to even);
// where those reach below the hundredths, MPFR rounds them half away from
// zero at a precision that holds every such number and its halves exactly;
// where they do not, zeros follow them.

#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>

#include <string>

#include "core/ziffern.h"

namespace kessomat::referenz {

// An MPFR number of a fixed precision that frees itself.
class Mpfr {
public:
    explicit Mpfr(mpfr_prec_t bits = 64) { mpfr_init2(wert_, bits); }
    ~Mpfr() { mpfr_clear(wert_); }
    Mpfr(const Mpfr &) = delete;
    Mpfr &operator=(const Mpfr &) = delete;
    mpfr_ptr operator*() { return wert_; }

private:
    mpfr_t wert_;
};

// The digits d (no sign) times 10^stellen, stellen < 0, to the nearest
// whole number, halves away from zero. d < 10^18, so 256 bits keep every
// value apart from its nearest half.
inline std::string GerundetHalbWeg(const std::string &d, long stellen)
{
    Mpfr y(256);
    mpfr_strtofr(*y, (d + "e" + std::to_string(stellen)).c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_round(*y, *y);
    char *ganz = nullptr;
    mpfr_asprintf(&ganz, "%.0Rf", *y);
    std::string text(ganz);
    mpfr_free_str(ganz);
    return text;
}

// MPFR's correctly rounded significant digits of |wert|, wert non-zero.
inline Dezimalwert MpfrZiffern(mpfr_srcptr wert)
{
    mpfr_exp_t dezimal = 0;  // |wert| = 0.<d> * 10^dezimal
    char *d = mpfr_get_str(nullptr, &dezimal, 10, SignifikanteStellen, wert, MPFR_RNDN);
    const std::string ziffern(d[0] == '-' ? d + 1 : d);
    mpfr_free_str(d);
    return {std::stoull(ziffern), static_cast<int>(dezimal) - SignifikanteStellen};
}

inline std::string MpfrFormat(mpfr_srcptr wert, const std::string &trenner)
{
    std::string hundertstel = "0";
    if (!mpfr_zero_p(wert)) {
        const Dezimalwert ziffern = MpfrZiffern(wert);
        const std::string d = std::to_string(ziffern.Ziffern);
        const long stellen = ziffern.Exponent + 2L;  // hundredths = <d> * 10^stellen
        hundertstel = stellen >= 0 ? d + std::string(static_cast<std::size_t>(stellen), '0')
                                   : GerundetHalbWeg(d, stellen);
    }
    if (hundertstel.size() < 3)
        hundertstel.insert(0, 3 - hundertstel.size(), '0');
    const bool nichtNull = hundertstel.find_first_not_of('0') != std::string::npos;
    return std::string(mpfr_sgn(wert) < 0 && nichtNull ? "-" : "") + hundertstel.substr(0, hundertstel.size() - 2)
        + trenner + hundertstel.substr(hundertstel.size() - 2);
}

// The same for an extended value; 64 bits hold its mantissa exactly.
inline std::string MpfrFormat(long double wert, const std::string &trenner)
{
    Mpfr x;
    mpfr_set_ld(*x, wert, MPFR_RNDN);
    return MpfrFormat(*x, trenner);
}

} // namespace kessomat::referenz
