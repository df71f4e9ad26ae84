// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The calculator's window. Data flows one way: the count field's text and the
// chance selected in rg1 -> the strict count conversion -> the core's expected
// value, delta and bands -> the seven panel captions. Every error (a count
// that is no number, a negative count's delta, any help request) leaves its
// command and is shown by the application's error box; the window goes on.
//
// The seven result panels, written in this order by BBerechnenClick (the
// order is the core's, kessomat::AusgabePanels):
//   Panel3  expected value        in "Erwartungswert"
//   Panel4  lower bound, 1 delta  in "1 - Delta - Bereich", left
//   Panel2  upper bound, 1 delta  in "1 - Delta - Bereich", right
//   Panel8  deviation,   1 delta  in "1 - Delta - Bereich", middle
//   Panel5  lower bound, 3 deltas in "3 - Delta - Bereich", left
//   Panel7  upper bound, 3 deltas in "3 - Delta - Bereich", right
//   Panel9  deviation,   3 deltas in "3 - Delta - Bereich", middle

#include <string>

#include "core/befehl.h"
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

private:
    QLabel *panel(kessomat::Ausgabe output) const;
    static std::string decimalSeparator();

    using Handler = void (TFDelta2::*)(QObject *);
    void connectClick(BitBtn *button, Handler handler);
    void requestHelp(int context);
};
