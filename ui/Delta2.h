// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculator's window. Data flows one way: the count field's text and the
// chance selected in rg1 -> the strict count conversion -> the core's expected
// value, delta and bands -> the seven panel captions. Every error (a count
// that is no number, a negative count's delta, any help request) leaves its
// command and is shown by the application's error box; the window goes on.

#include "ui/Formular.h"
#include "ui_Delta2.h"

class TFDelta2 : public Formular, private Ui::TFDelta2 {
    Q_OBJECT

public:
    explicit TFDelta2(QWidget *parent = nullptr);

    // The commands, as the controls' events call them.
    void BBerechnenClick(QObject *Sender);
    void Edit1KeyPress(QObject *Sender, char16_t &Key);
    void BitBtn2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Handler = void (TFDelta2::*)(QObject *);
    void connectClick(BitBtn *button, Handler handler);
    void requestHelp(int context);
    bool filterCountKey(QKeyEvent *event);
};
