// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenzfenster/Zeilenmodell.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "permanenz/spalten.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenzfenster {

using namespace kessomat::permanenz;

namespace {

// The columns that sort, by their heading: the row's value and whether a
// comes before b with the most remarkable first (the larger absolute Ecart,
// the smaller p-value, the longer absence).
struct Sortierung {
    // Compared as text with the headings from Spalten(), so it has to match one of them exactly.
    std::string_view Kopf;
    // A strict comparison: two equal rows come before each other in neither direction, which
    // stable_sort needs to leave them in place.
    bool (*Zuerst)(const Zeile &a, const Zeile &b);
};
constexpr Sortierung Sortierbare[] = {
    {"Ecart", [](const Zeile &a, const Zeile &b) { return std::abs(a.Ecart) > std::abs(b.Ecart); }},
    {"p-Wert", [](const Zeile &a, const Zeile &b) { return a.PWert.Wert() < b.PWert.Wert(); }},
    {"p-Wert (Holm)", [](const Zeile &a, const Zeile &b) { return a.PWertHolm.Wert() < b.PWertHolm.Wert(); }},
    {"Ausbleiben", [](const Zeile &a, const Zeile &b) { return a.Ausbleiben > b.Ausbleiben; }},
    {"p-Wert (jederzeit)", [](const Zeile &a, const Zeile &b) { return a.PWertJederzeit < b.PWertJederzeit; }},
    {"p-Wert (jederzeit, Holm)",
     [](const Zeile &a, const Zeile &b) { return a.PWertJederzeitHolm < b.PWertJederzeitHolm; }},
};

const Sortierung *SortierungVon(int spalte)
{
    const auto spalten = Spalten();
    // Column -1, the value of sortierspalte_ while nothing is sorted, ends here and gives nullptr.
    if (spalte < 0 || static_cast<std::size_t>(spalte) >= spalten.size())
        return nullptr;
    // Looked up by heading rather than by position, so columns can move. A heading reworded in the
    // library alone would quietly stop its column from sorting.
    for (const Sortierung &s : Sortierbare)
        if (s.Kopf == spalten[static_cast<std::size_t>(spalte)].Kopf)
            return &s;
    return nullptr;
}

} // namespace

Zeilenmodell::Zeilenmodell(QObject *parent) : QAbstractTableModel(parent) {}

bool Zeilenmodell::Sortierbar(int spalte)
{
    return SortierungVon(spalte) != nullptr;
}

void Zeilenmodell::Zeige(const std::vector<Zeile> *zeilen, const Darstellung &darstellung)
{
    // The rows may be the same vector as before, changed in place: the
    // count shown is the one kept here.
    const int vorher = anzahl_;
    const int nachher = zeilen ? static_cast<int>(zeilen->size()) : 0;
    // A reset makes a view drop its selection and scroll position, so it is kept for a changed
    // number of rows. With an equal number, dataChanged below is enough.
    if (vorher != nachher)
        beginResetModel();
    zeilen_ = zeilen;
    anzahl_ = nachher;
    darstellung_ = darstellung;
    // One slot per shown row and column, all empty: texts formed from the earlier rows or
    // separator must not survive.
    texte_.assign(static_cast<std::size_t>(nachher) * Spalten().size(), std::nullopt);
    // Must come before the signals below, because views answer them by reading data(), which goes
    // through reihenfolge_.
    Ordne();
    if (vorher != nachher) {
        endResetModel();
    } else if (nachher > 0) {
        emit dataChanged(index(0, 0), index(nachher - 1, columnCount() - 1));
    }
}

int Zeilenmodell::SortiereNach(int spalte)
{
    // A column that does not sort leaves the current order alone and reports it.
    if (!Sortierbar(spalte))
        return richtung_;
    // Three calls on one column give 1, -1 and 0; the fourth starts over at 1. A different column
    // starts at 1 whatever the state of the previous one.
    if (sortierspalte_ != spalte) {
        sortierspalte_ = spalte;
        richtung_ = 1;
    } else if (richtung_ == 1) {
        richtung_ = -1;
    } else {
        sortierspalte_ = -1;
        richtung_ = 0;
    }
    emit layoutAboutToBeChanged();
    // The slots belong to shown positions, not to the library's rows, so a new order makes all of
    // them wrong.
    std::fill(texte_.begin(), texte_.end(), std::nullopt);
    Ordne();
    emit layoutChanged();
    return richtung_;
}

void Zeilenmodell::Ordne()
{
    const int n = rowCount();
    reihenfolge_.resize(static_cast<std::size_t>(n));
    // Starts from the library's order each time, not from the order shown last; ties therefore
    // fall back to the library's order, and an unsorted table needs no more than this.
    std::iota(reihenfolge_.begin(), reihenfolge_.end(), 0);
    const Sortierung *s = SortierungVon(sortierspalte_);
    if (!s || !zeilen_)
        return;
    const auto &z = *zeilen_;
    // The reverse swaps the arguments instead of turning the finished list round, which would turn
    // ties round too. For p-values 0.2, 0.2, 0.1 the order is 2, 0, 1 one way and 0, 1, 2 the
    // other.
    if (richtung_ == 1)
        std::stable_sort(reihenfolge_.begin(), reihenfolge_.end(),
                         [&](int a, int b) { return s->Zuerst(z[static_cast<std::size_t>(a)], z[static_cast<std::size_t>(b)]); });
    else
        std::stable_sort(reihenfolge_.begin(), reihenfolge_.end(),
                         [&](int a, int b) { return s->Zuerst(z[static_cast<std::size_t>(b)], z[static_cast<std::size_t>(a)]); });
}

const Zeile &Zeilenmodell::Reihe(int zeile) const
{
    // Maps a shown row to the library's row. There is no range check, so `zeile` has to lie below
    // rowCount() and the vector must still be the one last given to Zeige.
    return (*zeilen_)[static_cast<std::size_t>(reihenfolge_[static_cast<std::size_t>(zeile)])];
}

bool Zeilenmodell::Markiert(int zeile) const
{
    return Reihe(zeile).PWertJederzeitHolm < Niveau;
}

int Zeilenmodell::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, since this is a table and not a tree. The count is the one
    // stored by Zeige, because the vector may already have changed size before the views are told.
    return parent.isValid() ? 0 : anzahl_;
}

int Zeilenmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Spalten().size());
}

QVariant Zeilenmodell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto spalten = Spalten();
    const auto &spalte = spalten[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        // Slots run row by row: with ten columns, row 2 and column 3 would be slot 23. The text is
        // formed when a view first asks for it, and texte_ is mutable so that this works in a
        // const method.
        auto &text = texte_[static_cast<std::size_t>(index.row()) * spalten.size() + static_cast<std::size_t>(index.column())];
        if (!text)
            text = QString::fromStdString(spalte.Text(Reihe(index.row()), darstellung_));
        return *text;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (spalte.Ausrichtung == Ausrichtung::Links ? Qt::AlignLeft : Qt::AlignRight));
    case Qt::BackgroundRole:
        if (Markiert(index.row()))
            return QBrush(QColor(0xff, 0xe0, 0xb0));
        return {};
    // Says in words what the background shows by colour alone, for screen readers.
    case Qt::AccessibleDescriptionRole:
        if (Markiert(index.row()))
            return QStringLiteral("auffällig: p-Wert (jederzeit, Holm) unter 5 %");
        return {};
    default:
        return {};
    }
}

QVariant Zeilenmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings, other roles and sections out of range get the base class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(Spalten().size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    // Passed with its length, because a string_view need not end in a null character.
    return QString::fromUtf8(Spalten()[static_cast<std::size_t>(section)].Kopf.data(),
                             static_cast<qsizetype>(Spalten()[static_cast<std::size_t>(section)].Kopf.size()));
}

} // namespace kessomat::permanenzfenster
