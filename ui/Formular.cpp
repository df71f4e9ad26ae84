// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Formular.h"

#include <QByteArray>
#include <QDynamicPropertyChangeEvent>
#include <QList>
#include <QSet>

#include <algorithm>

#include "ui/Schriften.h"
#include "ui/Skalierung.h"
#include "ui/Tastenfilter.h"
#include "ui/Textmessung.h"
#include "ui/Zentrierung.h"

Formular::Formular(QWidget *parent) : QWidget(parent) {}

void Formular::warnOfUnknownProperties() const
{
    // Qt keeps dynamic properties of its own, all named "_q_...".
    static QSet<QByteArray> warned;
    QList<const QObject *> controls{this};
    for (const QWidget *widget : findChildren<QWidget *>())
        controls.append(widget);
    for (const QObject *control : controls) {
        for (const QByteArray &name : control->dynamicPropertyNames()) {
            const std::string_view view(name.constData(), static_cast<std::size_t>(name.size()));
            if (name.startsWith("_q_")
                || std::find(DescriptionProperties.begin(), DescriptionProperties.end(), view)
                    != DescriptionProperties.end())
                continue;
            const QByteArray key = control->objectName().toUtf8() + '/' + name;
            if (warned.contains(key))
                continue;
            warned.insert(key);
            qWarning("Formular: the form description gives %s an unknown property \"%s\"",
                     qPrintable(control->objectName()), name.constData());
        }
    }
}

void Formular::applyDescription()
{
    warnOfUnknownProperties();
    applyWindowProperties();
    applyFontsAndScale();
    if (property("borderStyle").toString() == QLatin1String("dialog"))
        setFixedSize(size());

    // The window's keys, watched from here on: only now do the controls of
    // the description exist, for this class and for any that derives from it.
    auto *keys = new Tastenfilter(this);
    connect(keys, &Tastenfilter::helpRequested, this, &Formular::helpRequested);
}

void Formular::applyWindowProperties()
{
    Qt::WindowFlags flags = windowFlags();
    if (property("borderStyle").toString() == QLatin1String("dialog")) {
        // Title, system menu and close box only; with the fixed size the
        // window manager offers no maximize either.
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (property("formStyle").toString() == QLatin1String("stayOnTop"))
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    if (property("position").toString() == QLatin1String("mainFormCenter"))
        centring_ = new Zentrierung(this);
    if (property("color").toString() == QLatin1String("buttonFace")) {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    }
}

void Formular::applyFontsAndScale()
{
    applyDescriptionFonts(this);
    measuredTextHeight_ = textHeight(font());
    if (measuredTextHeight_ != DesignTextHeight)
        scaleOwnFonts(this, measuredTextHeight_, DesignTextHeight);
    scaleUntilTextsFit(this, measuredTextHeight_, DesignTextHeight);
}

bool Formular::event(QEvent *event)
{
    // The description gives the window its font and then the font's height,
    // before it builds the controls. The font that applies goes on right
    // then, so that the controls are built, measured and laid out in it
    // once, not first in the design's font and then again: no Linux has
    // that font, and asking fontconfig for a stand-in of a missing family
    // costs a search through every installed face.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "fontHeight")
        applyDescriptionFont(this);
    return QWidget::event(event);
}

void Formular::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (centring_)
        centring_->windowShown();
}
