// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <array>
#include <string_view>

class Zentrierung;

// The base of the calculator's window: what the window's description asks of
// it that Qt does not do by itself. Each job has a file of its own; this
// class applies them in order once the description is instantiated.
//
//  - Window properties from the form description's dynamic properties:
//    "borderStyle" "dialog" (fixed size, no minimize or maximize box),
//    "formStyle" "stayOnTop", "position" "mainFormCenter" (centred on the
//    primary screen once, at the first showing: Zentrierung), "color"
//    "buttonFace", "helpContext".
//  - Pictures: the description names them through its pixmap function,
//    picture() (Bilder), which loads each at the screen's resolution.
//  - Fonts: "fontHeight" -h gives a pixel height of h at 96 dpi, scaled to
//    the screen's (Schriften); the window's own font applies as soon as the
//    description sets its height, before the controls exist. When the
//    window font's text height then differs from the design's, every
//    control's geometry and own font follow by that ratio. Where a text
//    would still not fit its control (a face wider than the design's), the
//    geometry grows further until every text fits (Skalierung, Textmessung).
//  - Keys: arrows, accelerator letters alone and F1 (Tastenfilter).
class Formular : public QWidget {
    Q_OBJECT

public:
    explicit Formular(QWidget *parent = nullptr);

    // Call once the description has been instantiated (after setupUi). The
    // window's keys are handled from then on, not before.
    void applyDescription();

    // The dynamic properties a form description may give the window and its
    // controls, beyond Qt's own; the jobs above and helpContextOf() read
    // them. Any other name the description sets is a typo:
    // applyDescription() warns of it, once per control and name.
    static constexpr std::array<std::string_view, 8> DescriptionProperties{
        "borderStyle", "formStyle", "position", "color", "helpContext", "fontHeight", "autoSize", "canFocus"};

    // The design's text height of "0" in the window font.
    static constexpr int DesignTextHeight = 13;

    // The height of "0" in the window's font as measured when the window was
    // built; the window was scaled by this over DesignTextHeight.
    int measuredTextHeight() const { return measuredTextHeight_; }

signals:
    // Help for the focused control's context (F1).
    void helpRequested(int context);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void warnOfUnknownProperties() const;
    void applyWindowProperties();
    void applyFontsAndScale();

    int measuredTextHeight_ = DesignTextHeight;
    Zentrierung *centring_ = nullptr;
};
