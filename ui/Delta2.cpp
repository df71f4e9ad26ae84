// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Delta2.h"

#include <QLocale>

#include "core/befehl.h"
#include "core/format.h"
#include "ui/Anwendung.h"
#include "ui/Eingabefilter.h"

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
    // The count field's text and the selected chance go to the core's
    // calculate command, which converts the count, computes and hands back
    // each panel's text in the command's order: Panel3, the expected value,
    // before the delta is asked for, then the six texts of the two bands. An
    // error leaves here for the application's error box; the panels written
    // until then keep their new texts.
    kessomat::BefehlBerechnen(rg1->itemIndex(), Edit1->text().toStdString(), decimalSeparator(),
                              [this](kessomat::Ausgabe output, const std::string &text) {
                                  panel(output)->setText(QString::fromStdString(text));
                              });
}

QLabel *TFDelta2::panel(kessomat::Ausgabe output) const
{
    const std::string_view name = kessomat::PanelVon(output);
    return findChild<QLabel *>(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
}

std::string TFDelta2::decimalSeparator()
{
    // The user's separator, read afresh each time so that a change of the
    // regional settings shows in the next result.
    return kessomat::Dezimaltrenner(QLocale::system().decimalPoint().toStdString());
}

void TFDelta2::Edit1KeyPress(QObject *, char16_t &Key)
{
    if (Key == u'\r') {
        BBerechnenClick(this);
        return;
    }
    const bool allowed = Key == u'\b' || Key == u'.' || (Key >= u'0' && Key <= u'9');
    if (!allowed)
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
