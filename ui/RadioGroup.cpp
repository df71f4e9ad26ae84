// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

// Builds radio buttons from a list of texts and keeps the selection in their checked states alone,
// which itemIndex() searches. A button that becomes checked, by the user or through
// setItemIndex(), updates the tab stops, then emits the signal. An index set before any button
// exists waits in pendingIndex_ for setItems().
RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(0);
}

void RadioGroup::setItems(const QStringList &items)
{
    // Read before the old buttons are deleted, since their checked state goes with them.
    const int selected = buttons_.isEmpty() ? pendingIndex_ : itemIndex();
    qDeleteAll(buttons_);
    buttons_.clear();
    items_ = items;
    for (const QString &item : items_) {
        auto *button = new QRadioButton(item, this);
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(buttons_.size()));
        layout()->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                updateTabStops();
                emit itemIndexChanged(itemIndex());
            }
        });
        buttons_.append(button);
    }
    setItemIndex(selected);
    // Needed when nothing got checked (index -1, or 3 with two items), as no toggled signal has
    // then run it.
    updateTabStops();
}

int RadioGroup::itemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked())
            return i;
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    // The description may give the index before the items.
    if (buttons_.isEmpty())
        pendingIndex_ = index;
    // An index out of range yields null and leaves the selection unchanged; -1 does not clear it.
    if (QRadioButton *b = button(index))
        b->setChecked(true);
}

void RadioGroup::updateTabStops()
{
    const int selected = itemIndex();
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFocusPolicy(i == selected || selected < 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}
