// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>
#include <QStyleOptionGroupBox>

class QGroupBox;

// The application's style: the platform's own, but group boxes are drawn the
// classic way, with the title set into the frame's top line. The window's
// fixed layout places the labels of a group right below that line; a style
// that puts the title above the frame would push the frame onto them.
class Stil : public QProxyStyle {
    Q_OBJECT

public:
    explicit Stil(QStyle *base = nullptr);
    ~Stil() override;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;

private:
    QStyle *classic_;
};

// The option a style lays out a group box's frame and title by: the box's
// title, alignment and state, a frame one pixel wide.
QStyleOptionGroupBox groupBoxOption(const QGroupBox *box);
