// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// A framed group of radio buttons, one per item, in one column, exactly one
// of them checked. Only the checked button is a tab stop, so that Tab enters
// the group at the selection; the arrow keys move between the items. The
// buttons are made when the items are set, and so follow the group in the
// tab order, which is the order in which the description creates controls.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)

public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return items_; }
    void setItems(const QStringList &items);

    // The checked item, -1 when none is.
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton *button(int index) const { return buttons_.value(index); }

signals:
    void itemIndexChanged(int index);

protected:
    // The frame itself can hold the focus (the arrow keys reach it); a plain
    // group box would hand it on to its first button.
    void focusInEvent(QFocusEvent *event) override;

private:
    void updateTabStops();

    QStringList items_;
    int pendingIndex_ = -1;  // an index set before the items exist
    QList<QRadioButton *> buttons_;
};
