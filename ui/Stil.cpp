// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Stil.h"

#include <QGroupBox>
#include <QStyleFactory>

// Sends group boxes to a second style made from Qt's "Windows" key and the other complex controls
// to the proxied base style, for painting and geometry alike, so that a title is drawn where it is
// measured. When the factory knows no such key, classic_ is null and group boxes fall back to the
// base style.
Stil::Stil(QStyle *base)
    : QProxyStyle(base), classic_(QStyleFactory::create(QStringLiteral("Windows")))
{
}

Stil::~Stil()
{
    // The factory's style has no parent, so nothing else deletes it.
    delete classic_;
}

void Stil::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                              QPainter *painter, const QWidget *widget) const
{
    if (control == CC_GroupBox && classic_)
        classic_->drawComplexControl(control, option, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect Stil::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                           SubControl subControl, const QWidget *widget) const
{
    if (control == CC_GroupBox && classic_)
        return classic_->subControlRect(control, option, subControl, widget);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyleOptionGroupBox groupBoxOption(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    // Fills only what every widget has, such as state, rectangle and palette; the group box's own
    // fields are set by hand below.
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}
