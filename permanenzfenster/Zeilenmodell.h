// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The table of all bets for a view: the library's rows and columns, every
// cell the text of the table tool's text format. Six columns sort, as on the
// page: the most remarkable first, then the reverse, then the library's
// order again; rows that compare equal keep the library's order. A row is
// marked where the page marks it: where its p-value adjusted over all bets,
// valid however often one looks, is below the verdict's level.

#include <QAbstractTableModel>

#include <optional>
#include <vector>

#include "permanenz/auswertung.h"
#include "permanenz/darstellung.h"

namespace kessomat::permanenzfenster {

class Zeilenmodell : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit Zeilenmodell(QObject *parent = nullptr);

    // The rows to show (kept by the caller until the next call).
    void Zeige(const std::vector<permanenz::Zeile> *zeilen, const permanenz::Darstellung &darstellung);

    // Whether a column sorts, and sorting by it: the next state of the
    // column's cycle. Returns the order now shown: 1 the most remarkable
    // first, -1 the reverse, 0 the library's order.
    static bool Sortierbar(int spalte);
    int SortiereNach(int spalte);
    int Sortierspalte() const { return sortierspalte_; }
    // Whether the row shown at `zeile` is marked.
    bool Markiert(int zeile) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void Ordne();
    const permanenz::Zeile &Reihe(int zeile) const;

    const std::vector<permanenz::Zeile> *zeilen_ = nullptr;
    int anzahl_ = 0;
    permanenz::Darstellung darstellung_;
    std::vector<int> reihenfolge_;
    int sortierspalte_ = -1;
    int richtung_ = 0;
    // The texts formed so far, per row shown and column.
    mutable std::vector<std::optional<QString>> texte_;
};

} // namespace kessomat::permanenzfenster
