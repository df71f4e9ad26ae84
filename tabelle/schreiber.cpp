// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "tabelle/schreiber.h"

#include <algorithm>
#include <ostream>

#include "core/utf8.h"

namespace kessomat::tabelle {
namespace {

// A text as CSV quotes it where it holds the separator, a quote or a line
// break.
std::string Csv(std::string_view text, char trenner)
{
    // The braces build a set of four characters; a text holding none of them goes out without
    // quotes.
    if (text.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string zitiert = "\"";
    for (const char c : text) {
        // A quote inside the text is doubled: a"b becomes "a""b".
        if (c == '"')
            zitiert += '"';
        zitiert += c;
    }
    return zitiert + '"';
}

} // namespace

Schreiber::Schreiber(std::ostream &aus, Format format, std::string_view dezimaltrenner,
                     std::vector<Ausrichtung> ausrichtungen, std::vector<std::size_t> breiten)
    : aus_(aus), format_(format), feldtrenner_(Feldtrenner(format, dezimaltrenner)),
      ausrichtungen_(std::move(ausrichtungen)), breiten_(std::move(breiten))
{
}

// Builds the row in memory and writes it in one go; the column index picks width and alignment, so
// the texts must come in the columns' order.
void Schreiber::Schreibe(const std::vector<std::string> &texte)
{
    std::string zeile;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const std::string &text = texte[i];
        switch (format_) {
        case Format::Text: {
            if (i > 0)
                zeile += "  ";
            const std::size_t breite = i < breiten_.size() ? breiten_[i] : 0;
            // Counted in code points, since padding by bytes would set texts with umlauts too
            // narrow.
            const std::size_t laenge = utf8::Codepunkte(text);
            // Both are unsigned, so the comparison guards the subtraction; a text wider than its
            // column gets no padding.
            const std::string fuellung(breite > laenge ? breite - laenge : 0, ' ');
            const bool links = i < ausrichtungen_.size() && ausrichtungen_[i] == Ausrichtung::Links;
            zeile += links ? text + fuellung : fuellung + text;
            break;
        }
        case Format::Csv:
            if (i > 0)
                zeile += feldtrenner_;
            zeile += Csv(text, feldtrenner_);
            break;
        case Format::Tsv:
            if (i > 0)
                zeile += feldtrenner_;
            // TSV is written without quoting, so a text must not contain a tab or a line break.
            zeile += text;
            break;
        }
    }
    // Drops the padding of a left-aligned last column. In a blank row find_last_not_of gives npos,
    // and npos + 1 is 0, so the row becomes empty.
    if (format_ == Format::Text)
        zeile.erase(zeile.find_last_not_of(' ') + 1);
    zeile += format_ == Format::Csv ? "\r\n" : "\n";
    aus_ << zeile;
}

std::vector<std::size_t> Mindestbreiten(const std::vector<std::string> &koepfe)
{
    std::vector<std::size_t> breiten;
    for (std::size_t i = 0; i < koepfe.size(); ++i) {
        const std::size_t mindestens = i == 0 ? 14 : 10;
        breiten.push_back(std::max(mindestens, utf8::Codepunkte(koepfe[i])));
    }
    return breiten;
}

std::vector<std::size_t> Breiten(const std::vector<std::string> &koepfe,
                                 const std::vector<std::vector<std::string>> &zeilen)
{
    std::vector<std::size_t> breiten;
    for (const auto &kopf : koepfe)
        breiten.push_back(utf8::Codepunkte(kopf));
    for (const auto &zeile : zeilen) {
        // Texts beyond the header's columns are passed over, as there is no width to update.
        for (std::size_t i = 0; i < zeile.size() && i < breiten.size(); ++i)
            breiten[i] = std::max(breiten[i], utf8::Codepunkte(zeile[i]));
    }
    return breiten;
}

} // namespace kessomat::tabelle
