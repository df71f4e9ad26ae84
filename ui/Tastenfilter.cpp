// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Tastenfilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "ui/BitBtn.h"

namespace {

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) != nullptr;
}

// Controls that take the focus from the arrow keys: those with a focus policy,
// and containers the description marks as able to hold the focus.
bool canTakeFocus(const QWidget *widget)
{
    return widget->isVisibleTo(widget->window()) && widget->isEnabled()
        && (widget->focusPolicy() != Qt::NoFocus || widget->property("canFocus").toBool());
}

} // namespace

Tastenfilter::Tastenfilter(QWidget *window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

bool Tastenfilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != window_ || !window_->isActiveWindow())
        return false;
    QWidget *focus = window_->focusWidget();
    if (!focus || target != focus)
        return false;
    return handleKey(focus, static_cast<const QKeyEvent *>(event));
}

bool Tastenfilter::handleKey(QWidget *focus, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        emit helpRequested(helpContextOf(focus));
        return true;
    }
    if (modifiers == Qt::NoModifier && !isTextInput(focus)) {
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return moveFocusToSibling(focus, false);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return moveFocusToSibling(focus, true);
        default:
            break;
        }
    }
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && !isTextInput(focus)) {
        const QString text = key->text();
        if (text.size() == 1 && text[0].isLetterOrNumber() && clickAccelerator(text[0]))
            return true;
    }
    return false;
}

bool Tastenfilter::moveFocusToSibling(QWidget *from, bool forward)
{
    // The siblings in the order of the focus chain, which is the tab order.
    QList<QWidget *> siblings;
    QWidget *parent = from->parentWidget();
    QWidget *w = from;
    do {
        if (w->parentWidget() == parent)
            siblings.append(w);
        w = w->nextInFocusChain();
    } while (w && w != from);

    const qsizetype n = siblings.size();
    for (qsizetype step = 1; step < n; ++step) {
        QWidget *candidate = siblings[forward ? step : n - step];
        if (!canTakeFocus(candidate))
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // A radio button reached by the keys is also selected.
        if (auto *radio = qobject_cast<QRadioButton *>(candidate); radio && radio->autoExclusive())
            radio->setChecked(true);
        return true;
    }
    return true;  // no other sibling: the key is spent all the same
}

bool Tastenfilter::clickAccelerator(QChar letter)
{
    for (BitBtn *button : window_->findChildren<BitBtn *>()) {
        if (!button->accelerator().isNull() && button->accelerator() == letter.toUpper()
            && button->isVisible() && button->isEnabled()) {
            button->accelerate();
            return true;
        }
    }
    return false;
}
