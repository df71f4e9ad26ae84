// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// The keys of a window built from a form description, where they differ
// from Qt's: the arrows move the focus among the focused control's siblings
// (wrapping, tab stop or not) unless the control uses them itself; a
// caption's accelerator letter alone clicks its button while the focus is
// not in a text field; F1 asks for help with the focused control's context.
// (Enter on a focused button is the button's own, see BitBtn.)
//
// The filter watches the whole application, since a key goes to the focused
// control, not to the window; it acts only on keys for its active window.
class Tastenfilter : public QObject {
    Q_OBJECT

public:
    // Watches the window's keys from now on; the window owns the filter.
    explicit Tastenfilter(QWidget *window);

signals:
    // Help for the focused control's context (F1).
    void helpRequested(int context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QWidget *focus, const QKeyEvent *key);
    bool moveFocusToSibling(QWidget *from, bool forward);
    bool clickAccelerator(QChar letter);

    QWidget *window_;
};
