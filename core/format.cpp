// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "core/format.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "core/utf8.h"

namespace kessomat {
namespace {

// Just enough of an unsigned big integer to write m * 2^e in decimal exactly:
// 32-bit limbs, least significant first.
class Gross {
public:
    explicit Gross(std::uint64_t wert)
    {
        while (wert) {
            limbs_.push_back(static_cast<std::uint32_t>(wert));
            wert >>= 32;
        }
    }

    void Mal(std::uint32_t faktor)
    {
        std::uint64_t uebertrag = 0;
        for (auto &limb : limbs_) {
            const std::uint64_t p = std::uint64_t{limb} * faktor + uebertrag;
            limb = static_cast<std::uint32_t>(p);
            uebertrag = p >> 32;
        }
        if (uebertrag)
            limbs_.push_back(static_cast<std::uint32_t>(uebertrag));
    }

    void MalFuenfHoch(int k)
    {
        constexpr std::uint32_t fuenfHoch13 = 1220703125u;  // largest power of 5 in 32 bits
        for (; k >= 13; k -= 13)
            Mal(fuenfHoch13);
        std::uint32_t rest = 1;
        for (; k > 0; --k)
            rest *= 5;
        if (rest != 1)
            Mal(rest);
    }

    void Schiebe(int bits)
    {
        const int ganze = bits / 32;
        const int teil = bits % 32;
        if (teil) {
            std::uint32_t uebertrag = 0;
            for (auto &limb : limbs_) {
                const std::uint32_t neu = (limb << teil) | uebertrag;
                uebertrag = limb >> (32 - teil);
                limb = neu;
            }
            if (uebertrag)
                limbs_.push_back(uebertrag);
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(ganze), 0u);
    }

    // Decimal digits, most significant first, no leading zeros.
    std::string Dezimal() &&
    {
        std::string rueckwaerts;
        while (!limbs_.empty()) {
            std::uint64_t rest = 0;
            for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
                const std::uint64_t teil = (rest << 32) | *it;
                *it = static_cast<std::uint32_t>(teil / 1000000000u);
                rest = teil % 1000000000u;
            }
            while (!limbs_.empty() && limbs_.back() == 0)
                limbs_.pop_back();
            for (int i = 0; i < 9 && (rest || !limbs_.empty()); ++i) {
                rueckwaerts.push_back(static_cast<char>('0' + rest % 10));
                rest /= 10;
            }
        }
        return {rueckwaerts.rbegin(), rueckwaerts.rend()};
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// Adds one unit in the last place of a string of decimal digits; a carry out
// of the first digit puts a "1" in front.
void ErhoeheLetzteStelle(std::string &ziffern)
{
    for (auto it = ziffern.rbegin(); it != ziffern.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    ziffern.insert(ziffern.begin(), '1');
}

constexpr int SignifikanteStellen = 18;

__extension__ using U128 = unsigned __int128;

// The leading significant decimal digits of an exact binary value: enough for
// the 18-digit step and the digit that decides it, plus whether anything
// non-zero follows. The value is 0.<Ziffer...> * 10^Vorkomma.
struct Ziffernfolge {
    char Ziffer[SignifikanteStellen + 1];
    int Anzahl = 0;
    bool RestNichtNull = false;
    long Vorkomma = 0;

    void Anhaengen(char z)
    {
        if (Anzahl < SignifikanteStellen + 1)
            Ziffer[Anzahl++] = z;
        else if (z != '0')
            RestNichtNull = true;
    }
};

// Values whose binary point lies within 124 bits of the mantissa's end: the
// integer part in 64 bits, the fraction as a 128-bit fixed-point number that
// gives one decimal digit per multiplication by ten. This is every value the
// calculator forms.
bool ZiffernSchnell(std::uint64_t mantisse, int exponent, Ziffernfolge &folge)
{
    std::uint64_t ganz = 0;
    U128 bruch = 0;
    int bits = 0;  // binary digits of the fraction
    if (exponent >= 0) {
        if (exponent >= 64 || (exponent > 0 && (mantisse >> (64 - exponent)) != 0))
            return false;
        ganz = mantisse << exponent;
    } else if (exponent >= -124) {
        bits = -exponent;
        ganz = bits >= 64 ? 0 : mantisse >> bits;
        bruch = bits >= 64 ? U128{mantisse} : U128{mantisse & ((std::uint64_t{1} << bits) - 1)};
    } else {
        return false;
    }

    char ganzZiffern[20];
    int n = 0;
    for (; ganz; ganz /= 10)
        ganzZiffern[n++] = static_cast<char>('0' + ganz % 10);
    folge.Vorkomma = n;
    while (n > 0)
        folge.Anhaengen(ganzZiffern[--n]);

    const U128 maske = (U128{1} << bits) - 1;
    while (bruch && folge.Anzahl < SignifikanteStellen + 1) {
        bruch *= 10;
        const char z = static_cast<char>('0' + static_cast<int>(bruch >> bits));
        bruch &= maske;
        if (folge.Anzahl == 0 && z == '0')
            --folge.Vorkomma;  // a zero right after the point, before any significant digit
        else
            folge.Anhaengen(z);
    }
    folge.RestNichtNull = folge.RestNichtNull || bruch != 0;
    return true;
}

// Every other finite value, exactly, through a big integer: m * 2^e, or
// m * 5^k / 10^k for e = -k.
void ZiffernGross(std::uint64_t mantisse, int exponent, Ziffernfolge &folge)
{
    Gross zahl(mantisse);
    long nachkomma = 0;
    if (exponent >= 0) {
        zahl.Schiebe(exponent);
    } else {
        zahl.MalFuenfHoch(-exponent);
        nachkomma = -exponent;
    }
    const std::string ziffern = std::move(zahl).Dezimal();
    folge.Vorkomma = static_cast<long>(ziffern.size()) - nachkomma;
    for (const char z : ziffern)
        folge.Anhaengen(z);
}

} // namespace

std::string Dezimaltrenner(std::string_view einstellung)
{
    return utf8::EinZeichen(einstellung) ? std::string(einstellung) : std::string(".");
}

std::string FormatBinaer(const BinaerWert &wert, std::string_view trenner)
{
    std::uint64_t mantisse = wert.Mantisse;
    int exponent = wert.Exponent;
    if (mantisse == 0)
        return "0" + std::string(trenner) + "00";

    // Trailing zero bits only make the numbers longer.
    const int nullbits = std::countr_zero(mantisse);
    mantisse >>= nullbits;
    exponent += nullbits;

    Ziffernfolge folge;
    if (!ZiffernSchnell(mantisse, exponent, folge))
        ZiffernGross(mantisse, exponent, folge);

    // First step: 18 significant digits, ties to even. A carry out of the
    // first digit leaves "1000..." and moves the point one place.
    std::string_view ziffern(folge.Ziffer, static_cast<std::size_t>(folge.Anzahl));
    char gerundet[SignifikanteStellen + 1];
    if (folge.Anzahl > SignifikanteStellen) {
        const char erste = folge.Ziffer[SignifikanteStellen];
        const bool ungerade = (folge.Ziffer[SignifikanteStellen - 1] - '0') % 2 == 1;
        std::copy_n(folge.Ziffer, SignifikanteStellen, gerundet);
        ziffern = std::string_view(gerundet, SignifikanteStellen);
        if (erste > '5' || (erste == '5' && (folge.RestNichtNull || ungerade))) {
            int i = SignifikanteStellen - 1;
            for (; i >= 0 && gerundet[i] == '9'; --i)
                gerundet[i] = '0';
            if (i >= 0) {
                ++gerundet[i];
            } else {
                gerundet[0] = '1';
                ++folge.Vorkomma;
            }
        }
    }

    // Second step: keep the integer digits and two decimals; the first digit
    // cut decides, 5 and above rounds away from zero. A leading zero takes
    // the carry and stands for the integer part when the value is below one.
    const long vorkomma = folge.Vorkomma;
    auto ziffer = [&](long i) {
        return i >= 0 && i < static_cast<long>(ziffern.size()) ? ziffern[static_cast<std::size_t>(i)]
                                                                : '0';
    };
    const long behalten = std::max(vorkomma, 0L) + 2;
    const long anfang = std::min(vorkomma, 0L);  // below 0: zeros right after the point
    std::string teil(1, '0');
    teil.reserve(static_cast<std::size_t>(behalten) + 1);
    for (long i = 0; i < behalten; ++i)
        teil.push_back(ziffer(anfang + i));
    if (ziffer(anfang + behalten) >= '5')
        ErhoeheLetzteStelle(teil);

    const std::size_t erste = std::min(teil.find_first_not_of('0'), teil.size() - 3);
    const bool nichtNull = teil.find_first_not_of('0') != std::string::npos;

    std::string text;
    text.reserve(teil.size() - erste + trenner.size() + 1);
    if (wert.Negativ && nichtNull)
        text.push_back('-');
    text.append(teil, erste, teil.size() - 2 - erste);
    text.append(trenner);
    text.append(teil, teil.size() - 2, 2);
    return text;
}

std::string FormatWert(Extended x, std::string_view trenner)
{
    using std::isinf;
    using std::isnan;
    if (isnan(x))
        return "NAN";
    if (isinf(x))
        return x < 0 ? "-INF" : "INF";
    return FormatBinaer(Zerlege(x), trenner);
}

} // namespace kessomat
