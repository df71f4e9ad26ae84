// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Delta2.h"

#include <QLocale>

#include "core/delta.h"
#include "core/zahl.h"
#include "ui/Anwendung.h"
#include "ui/Eingabefilter.h"

namespace {

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

static void initResources()
{
    // The pictures live in this static library; a program that links it
    // must register them before the first window is built.
    Q_INIT_RESOURCE(Delta2);
}

TFDelta2::TFDelta2(QWidget *parent) : Formular(parent)
{
    initResources();
    setupUi(this);
    applyDescription();

    connectClick(BBerechnen, &TFDelta2::BBerechnenClick);
    connectClick(BitBtn2, &TFDelta2::BitBtn2Click);
    // BitBtn1 is a stock help button: its click asks for help by itself, so
    // BitBtn1Click is not wired to it.
    connect(BitBtn1, &BitBtn::helpRequested, this, &TFDelta2::requestHelp);
    // The count field's key filter: every character typed or composed into
    // Edit1 goes through Edit1KeyPress first; pasted text does not.
    new Eingabefilter(Edit1, [this](char16_t &key) {
        return Anwendung::instance()->handle([&] { Edit1KeyPress(Edit1, key); });
    });
    connect(this, &Formular::helpRequested, this, &TFDelta2::requestHelp);
}

void TFDelta2::connectClick(BitBtn *button, Handler handler)
{
    connect(button, &BitBtn::activated, this, [this, button, handler] {
        Anwendung::instance()->handle([&] { (this->*handler)(button); });
    });
}

void TFDelta2::requestHelp(int context)
{
    Anwendung::instance()->handle([context] { Anwendung::instance()->HelpContext(context); });
}

void TFDelta2::BBerechnenClick(QObject *)
{
    const QString count = Edit1->text();
    if (count.isEmpty())
        return;
    const std::int32_t n = kessomat::LiesAnzahl(count.toStdString());
    const int chance = rg1->itemIndex();

    // The user's separator, read afresh each time so that a change of the
    // regional settings shows in the next result.
    const std::string trenner = kessomat::Dezimaltrenner(QLocale::system().decimalPoint().toStdString());

    // The expected value is shown before the delta is asked for: a negative
    // count still gets its expected value, and only then the error.
    const double erwartung = kessomat::BerechneErwartung(chance, n);
    Panel3->setText(text(kessomat::FormatWert(erwartung, trenner)));

    const double delta = kessomat::BerechneDelta(chance, n);
    const kessomat::DeltaBereich einfach = kessomat::BildeBereich(erwartung, delta, 1, trenner);
    const kessomat::DeltaBereich dreifach = kessomat::BildeBereich(erwartung, delta, 3, trenner);
    Panel4->setText(text(einfach.Unten));
    Panel2->setText(text(einfach.Oben));
    Panel8->setText(text(einfach.Abweichung));
    Panel5->setText(text(dreifach.Unten));
    Panel7->setText(text(dreifach.Oben));
    Panel9->setText(text(dreifach.Abweichung));
}

void TFDelta2::Edit1KeyPress(QObject *, char16_t &Key)
{
    if (Key == u'\r') {
        BBerechnenClick(this);
        return;
    }
    const bool erlaubt = Key == u'\b' || Key == u'.' || (Key >= u'0' && Key <= u'9');
    if (!erlaubt)
        Key = 0;
}

void TFDelta2::BitBtn2Click(QObject *)
{
    close();
}

// The help command. The stock help button requests the same context by
// itself (see the constructor), so nothing in the window calls it.
void TFDelta2::BitBtn1Click(QObject *)
{
    Anwendung::instance()->HelpContext(helpContextOf(BitBtn1));
}
