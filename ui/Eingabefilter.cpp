// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Eingabefilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <utility>

Eingabefilter::Eingabefilter(QObject *field, Filter filter) : QObject(field), filter_(std::move(filter))
{
    field->installEventFilter(this);
}

bool Eingabefilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod:
        filterCommit(static_cast<QInputMethodEvent *>(event));
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool Eingabefilter::filterKey(QKeyEvent *event)
{
    // The character a key types, as the field would receive it: Enter and
    // Backspace by their control codes, other keys by their text. Keys that
    // type nothing (arrows, Home, Delete, Shift+Insert, function keys) are
    // not filtered, nor is Tab, which moves the focus before any field sees it.
    char16_t key = 0;
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = u'\r';
    else if (event->key() == Qt::Key_Backspace)
        key = u'\b';
    else if (event->key() != Qt::Key_Delete && !event->text().isEmpty())
        key = event->text().front().unicode();
    else
        return false;

    if (!filter_(key))
        return true;  // the command failed: the keystroke ends with it
    return key == 0;  // discarded, or on to the field unchanged
}

void Eingabefilter::filterCommit(QInputMethodEvent *event)
{
    // Composed text never arrives as key presses: Qt's input methods hand it
    // over whole. Each of its characters is filtered as if it had been typed.
    const QString commit = event->commitString();
    QString kept;
    for (const QChar c : commit) {
        char16_t key = c.unicode();
        if (!filter_(key))
            break;  // the command failed: the rest of the text ends with it
        // Enter does its work through the filter; it is no character of the field.
        if (key != 0 && key != u'\r')
            kept += QChar(key);
    }
    // The event goes on to the field in any case, with only what is kept:
    // the same event also ends the input method's preview text (preedit),
    // which would otherwise stay in the field.
    if (kept != commit)
        event->setCommitString(kept, event->replacementStart(), event->replacementLength());
}
