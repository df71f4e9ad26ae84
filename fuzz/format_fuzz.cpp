// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
//
// FormatWert over arbitrary 80-bit values. A finite value always gives one
// optional "-", digits, the separator and exactly two digits, with no
// leading zero and no minus on a zero; the text does not depend on the
// separator beyond it, and -x reads as x with a minus. Every value is
// checked digit for digit against MPFR: its text, and its 18 significant
// digits, which the text of a tiny value does not show.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/format.h"
#include "core/tests/mpfr_format.h"
#include "core/ziffern.h"

namespace {

void Pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

bool Gestalt(const std::string &text, const std::string &trenner)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t ziffern = text.find(trenner, i);
    if (ziffern == std::string::npos || ziffern == i)
        return false;
    if (text.find_first_not_of("0123456789", i) != ziffern)
        return false;
    if (ziffern - i > 1 && text[i] == '0')
        return false;
    const std::string rest = text.substr(ziffern + trenner.size());
    if (rest.size() != 2 || rest.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const bool null = text.find_first_not_of("0", i) == ziffern && rest == "00";
    return !(null && i == 1);
}

// The 18 significant digits of a non-zero value against MPFR's.
bool ZiffernWieMpfr(long double wert)
{
    const kessomat::BinaerWert w = kessomat::Zerlege(wert);
    kessomat::referenz::Mpfr x;
    mpfr_set_ld(*x, wert, MPFR_RNDN);
    return kessomat::SignifikanteZiffern(w.Mantisse, w.Exponent) == kessomat::referenz::MpfrZiffern(*x);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    if (groesse < 10)
        return 0;
    long double wert = 0;
    std::memcpy(&wert, daten, 10);  // the 80 bits of the x87 format
    const std::string punkt = kessomat::FormatWert(wert, ".");
    if (!std::isfinite(wert)) {
        Pruefe(punkt == "NAN" || punkt == "INF" || punkt == "-INF");
        return 0;
    }
    Pruefe(Gestalt(punkt, "."));
    const std::string komma = kessomat::FormatWert(wert, "\u066b");
    Pruefe(Gestalt(komma, "\u066b"));
    Pruefe(komma == punkt.substr(0, punkt.size() - 3) + "\u066b" + punkt.substr(punkt.size() - 2));

    const std::string gespiegelt = kessomat::FormatWert(-wert, ".");
    const std::string betrag = punkt.starts_with('-') ? punkt.substr(1) : punkt;
    Pruefe(gespiegelt == betrag || gespiegelt == "-" + betrag);
    Pruefe((gespiegelt == betrag) != (punkt == betrag) || betrag == "0.00");

    Pruefe(punkt == kessomat::referenz::MpfrFormat(wert, "."));
    Pruefe(wert == 0 || ZiffernWieMpfr(wert));
    return 0;
}
