// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The independent reference for the probabilities of the columns, in MPFR
// at 384 bits: each term from MPFR's correctly rounded log-gamma function,
// tails summed term by term from their edge outwards until what is left is
// below 2^-340 of them, the p-value's outcomes found by comparing terms.
// Good to about 2^-300 for every count up to 2^31; a text whose value lies
// closer than that to a rounding boundary is refused rather than guessed.

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kessomat::referenz {

class Zahl {
public:
    static constexpr mpfr_prec_t Bits = 384;

    Zahl() { mpfr_init2(x_, Bits), mpfr_set_zero(x_, 1); }
    Zahl(long wert) : Zahl() { mpfr_set_si(x_, wert, MPFR_RNDN); }
    Zahl(const Zahl &z) : Zahl() { mpfr_set(x_, z.x_, MPFR_RNDN); }
    Zahl &operator=(const Zahl &z)
    {
        mpfr_set(x_, z.x_, MPFR_RNDN);
        return *this;
    }
    ~Zahl() { mpfr_clear(x_); }

    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }
    bool operator<(const Zahl &z) const { return mpfr_less_p(x_, z.x_); }

private:
    mpfr_t x_;
};

inline Zahl operator+(const Zahl &a, const Zahl &b)
{
    Zahl c;
    mpfr_add(c.get(), a.get(), b.get(), MPFR_RNDN);
    return c;
}

inline Zahl operator-(const Zahl &a, const Zahl &b)
{
    Zahl c;
    mpfr_sub(c.get(), a.get(), b.get(), MPFR_RNDN);
    return c;
}

// The number of hits X of n coups on k of 37 pockets.
class Binomial {
public:
    Binomial(std::int64_t n, int k) : n_(n), k_(k)
    {
        // Terms of about 2^-2^40 still count as numbers.
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_set_ui(logP_.get(), static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_div_ui(logP_.get(), logP_.get(), 37, MPFR_RNDN);
        mpfr_log(logP_.get(), logP_.get(), MPFR_RNDN);
        mpfr_set_ui(logQ_.get(), static_cast<unsigned long>(37 - k), MPFR_RNDN);
        mpfr_div_ui(logQ_.get(), logQ_.get(), 37, MPFR_RNDN);
        mpfr_log(logQ_.get(), logQ_.get(), MPFR_RNDN);
        modus_ = std::min<std::int64_t>(n, (n + 1) * k / 37);
    }

    // P(X = x) = exp(lnGamma(n+1) - lnGamma(x+1) - lnGamma(n-x+1) + x ln p + (n-x) ln q).
    Zahl Einzel(std::int64_t x) const
    {
        Zahl summe, teil, arg;
        const auto lngamma = [&](std::int64_t a) {
            mpfr_set_si(arg.get(), static_cast<long>(a), MPFR_RNDN);
            mpfr_lngamma(teil.get(), arg.get(), MPFR_RNDN);
        };
        lngamma(n_ + 1);
        mpfr_set(summe.get(), teil.get(), MPFR_RNDN);
        lngamma(x + 1);
        mpfr_sub(summe.get(), summe.get(), teil.get(), MPFR_RNDN);
        lngamma(n_ - x + 1);
        mpfr_sub(summe.get(), summe.get(), teil.get(), MPFR_RNDN);
        mpfr_mul_si(teil.get(), logP_.get(), static_cast<long>(x), MPFR_RNDN);
        mpfr_add(summe.get(), summe.get(), teil.get(), MPFR_RNDN);
        mpfr_mul_si(teil.get(), logQ_.get(), static_cast<long>(n_ - x), MPFR_RNDN);
        mpfr_add(summe.get(), summe.get(), teil.get(), MPFR_RNDN);
        mpfr_exp(summe.get(), summe.get(), MPFR_RNDN);
        return summe;
    }

    // The next term from x in direction +1 or -1.
    void Schritt(Zahl &term, std::int64_t x, int richtung) const
    {
        const auto zaehler = richtung > 0 ? (n_ - x) * k_ : x * (37 - k_);
        const auto nenner = richtung > 0 ? (x + 1) * (37 - k_) : (n_ - x + 1) * k_;
        mpfr_mul_si(term.get(), term.get(), static_cast<long>(zaehler), MPFR_RNDN);
        mpfr_div_si(term.get(), term.get(), static_cast<long>(nenner), MPFR_RNDN);
    }

    // The sum of P(X = j) for j from x on, away from the mode.
    Zahl Schwanz(std::int64_t x, int richtung) const
    {
        Zahl term = Einzel(x), summe = term;
        for (std::int64_t j = x; richtung > 0 ? j < n_ : j > 0; j += richtung) {
            Schritt(term, j, richtung);
            mpfr_add(summe.get(), summe.get(), term.get(), MPFR_RNDN);
            // The ratios fall from here on: what is left is below term / (1 - r).
            const double r = richtung > 0 ? double(n_ - j - 1) * k_ / (double(j + 2) * (37 - k_))
                                          : double(j - 1) * (37 - k_) / (double(n_ - j + 2) * k_);
            if (r < 1 && mpfr_zero_p(term.get()))
                break;
            if (r < 1 && mpfr_get_exp(term.get()) - std::log2(1 - r) < mpfr_get_exp(summe.get()) - 340)
                break;
        }
        return summe;
    }

    Zahl Bis(std::int64_t x) const  // P(X <= x)
    {
        if (x < 0)
            return Zahl(0);
        if (x >= n_)
            return Zahl(1);
        return x < modus_ ? Schwanz(x, -1) : Zahl(1) - Schwanz(x + 1, 1);
    }

    Zahl AbHier(std::int64_t x) const  // P(X >= x)
    {
        if (x <= 0)
            return Zahl(1);
        if (x > n_)
            return Zahl(0);
        return x > modus_ ? Schwanz(x, 1) : Zahl(1) - Schwanz(x - 1, -1);
    }

    Zahl Abdeckung(std::int64_t von, std::int64_t bis) const
    {
        von = std::max<std::int64_t>(von, 0);
        bis = std::min(bis, n_);
        if (von > bis)
            return Zahl(0);
        // A band on one side of the mode from its two tails, so that a tiny
        // one keeps its digits.
        if (von > modus_)
            return AbHier(von) - AbHier(bis + 1);
        if (bis < modus_)
            return Bis(bis) - Bis(von - 1);
        return Zahl(1) - Bis(von - 1) - AbHier(bis + 1);
    }

    // P(X <= h) and the outcomes beyond the mean at most as likely as h
    // (within the factor 1 + 1e-7), for h below the mean; mirrored above.
    Zahl PWert(std::int64_t h) const
    {
        const std::int64_t h37 = h * 37, nk = n_ * k_;
        if (h37 == nk)
            return Zahl(1);
        Zahl grenze = Einzel(h);
        mpfr_mul_ui(grenze.get(), grenze.get(), 10'000'001, MPFR_RNDN);
        mpfr_div_ui(grenze.get(), grenze.get(), 10'000'000, MPFR_RNDN);
        const int richtung = h37 < nk ? 1 : -1;
        std::int64_t x = richtung > 0 ? (nk + 36) / 37 : nk / 37;
        Zahl term = Einzel(x);
        while (mpfr_greater_p(term.get(), grenze.get())) {
            Deutlich(term, grenze);
            if (x == (richtung > 0 ? n_ : 0)) {
                x += richtung;
                break;
            }
            Schritt(term, x, richtung);
            x += richtung;
        }
        if (x >= 0 && x <= n_)
            Deutlich(term, grenze);
        return richtung > 0 ? Bis(h) + AbHier(x) : Bis(x) + AbHier(h);
    }

private:
    // A term must not lie so close to the limit that the reference could
    // put it on the wrong side.
    static void Deutlich(const Zahl &term, const Zahl &grenze)
    {
        Zahl d = term - grenze;
        if (!mpfr_zero_p(d.get()) && mpfr_get_exp(d.get()) > mpfr_get_exp(grenze.get()) - 300)
            return;
        throw std::runtime_error("reference cannot tell which side of the p-value's limit a term lies on");
    }

    std::int64_t n_;
    int k_;
    std::int64_t modus_;
    Zahl logP_, logQ_;
};

// Holm's step-down adjustment: the i-th smallest of m times m - i + 1, at
// most 1, never below a smaller one's adjustment.
inline std::vector<Zahl> Holm(const std::vector<Zahl> &p)
{
    std::vector<std::size_t> rang(p.size());
    std::iota(rang.begin(), rang.end(), std::size_t{0});
    std::stable_sort(rang.begin(), rang.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<Zahl> angepasst(p.size());
    Zahl bisher(0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        Zahl wert;
        mpfr_mul_ui(wert.get(), p[rang[i]].get(), static_cast<unsigned long>(p.size() - i), MPFR_RNDN);
        mpfr_min(wert.get(), wert.get(), Zahl(1).get(), MPFR_RNDN);
        mpfr_max(bisher.get(), bisher.get(), wert.get(), MPFR_RNDN);
        angepasst[rang[i]] = bisher;
    }
    return angepasst;
}

// p in percent, rounded to the nearest with the given decimals; refuses a
// value too close to a rounding boundary for the reference to tell.
inline std::string Prozent(const Zahl &p, int dezimalen, const std::string &trenner)
{
    Zahl x, halb;
    mpfr_mul_ui(x.get(), p.get(), 100, MPFR_RNDN);
    for (int i = 0; i < dezimalen; ++i)
        mpfr_mul_ui(x.get(), x.get(), 10, MPFR_RNDN);
    mpfr_frac(halb.get(), x.get(), MPFR_RNDN);
    mpfr_sub_d(halb.get(), halb.get(), 0.5, MPFR_RNDN);
    if (mpfr_zero_p(halb.get()) || mpfr_get_exp(halb.get()) < -250)
        throw std::runtime_error("reference value too close to a rounding boundary");
    mpfr_round(x.get(), x.get());
    char *ziffern = nullptr;
    mpfr_asprintf(&ziffern, "%.0Rf", x.get());
    std::string text(ziffern);
    mpfr_free_str(ziffern);
    if (text.size() <= static_cast<std::size_t>(dezimalen))
        text.insert(0, static_cast<std::size_t>(dezimalen) + 1 - text.size(), '0');
    if (dezimalen > 0)
        text.insert(text.size() - static_cast<std::size_t>(dezimalen), trenner);
    return text;
}

} // namespace kessomat::referenz
