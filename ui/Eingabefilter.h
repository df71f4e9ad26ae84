// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

class QInputMethodEvent;
class QKeyEvent;

// A text field's key filter. Every character the keyboard brings into the
// field runs through one function before the field sees it, whichever way it
// comes: as a key press, or as text an input method commits (a dead key
// followed by a letter, a compose sequence, an input method for another
// script). Text that is pasted (context menu, Shift+Insert, middle click) or
// dropped comes by neither way and is not filtered.
//
// The function gets one character as a 16-bit code and may set it to 0 to
// discard it; it returns false when the keystroke ends there because the
// command the character started failed.
class Eingabefilter : public QObject {
    Q_OBJECT

public:
    using Filter = std::function<bool(char16_t &key)>;

    // Watches the field, which owns the filter from then on.
    Eingabefilter(QObject *field, Filter filter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKey(QKeyEvent *event);
    void filterCommit(QInputMethodEvent *event);

    Filter filter_;
};
