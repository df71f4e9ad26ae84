// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string_view>

// The base of the calculator's window: what the window's description asks of
// it that Qt does not do by itself.
//
//  - Window properties from the form description's dynamic properties:
//    "borderStyle" "dialog" (fixed size, no minimize or maximize box),
//    "formStyle" "stayOnTop", "position" "mainFormCenter" (centred on the
//    primary screen once, at the first showing), "helpContext".
//  - Fonts: "fontHeight" -h gives a pixel height of h at 96 dpi, scaled to
//    the screen's; when the window font's text height then differs from the
//    design's, every control's geometry and own font follow by that ratio.
//    Where a text would still not fit its control (a face wider than the
//    design's), the geometry grows further until every text fits.
//  - Pictures: on a screen of more than 96 dpi (device pixel ratio above 1)
//    each picture is replaced by its drawing at twice the resolution,
//    NAME@2x.EXT beside it in the resources.
//  - Keys: the arrows move the focus among the focused control's siblings
//    (wrapping, tab stop or not) unless the control uses them itself; Enter
//    clicks a focused button; a caption's accelerator letter alone clicks
//    its button while the focus is not in a text field; F1 asks for help.
class Formular : public QWidget {
    Q_OBJECT

public:
    explicit Formular(QWidget *parent = nullptr);
    ~Formular() override;

    // Call once the description has been instantiated (after setupUi). The
    // window's keys below are handled from then on, not before.
    void applyDescription();

    // The dynamic properties a form description may give the window and its
    // controls, beyond Qt's own; this class and helpContextOf() read them.
    // Any other name the description sets is a typo: applyDescription()
    // warns of it, once per control and name.
    static constexpr std::array<std::string_view, 8> DescriptionProperties{
        "borderStyle", "formStyle", "position", "color", "helpContext", "fontHeight", "autoSize", "canFocus"};

    // The design's text height of "0" in the window font.
    static constexpr int DesignTextHeight = 13;

    // Windows' MulDiv: a * b / c rounded to nearest, halves away from zero.
    static int mulDiv(int a, int b, int c);
    // A control's rectangle scaled by m / d: edges, not sizes, are scaled, so
    // that neighbours stay flush.
    static QRect scaledRect(const QRect &rect, int m, int d);
    // Left and top of a window of the given outer size centred on a screen,
    // each at least the virtual desktop's left or top edge.
    static QPoint centredPosition(const QRect &primary, const QRect &virtualDesktop,
                                  const QSize &outer);

    // The height of "0" in the window's font as measured when the window was
    // built; the window was scaled by this over DesignTextHeight.
    int measuredTextHeight() const { return measuredTextHeight_; }

    // The factor every control's geometry was scaled by: m / d. It is the
    // measured text height over the design's, or more where a text needed
    // more room; the fonts follow the text height alone.
    struct Scale {
        int m = DesignTextHeight;
        int d = DesignTextHeight;
    };
    Scale scale() const { return scale_; }

signals:
    // Help for the focused control's context (F1).
    void helpRequested(int context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void warnOfUnknownProperties() const;
    void loadPicturesForScreen();
    void applyFonts();
    void scaleFonts(int m, int d);
    void scaleToFitTexts();
    void centre(const QMargins &frame);
    void followFirstShowing();
    bool moveFocusToSibling(QWidget *from, bool forward);
    bool clickAccelerator(QChar letter);

    int measuredTextHeight_ = DesignTextHeight;
    Scale scale_;
    bool centreOnShow_ = false;
    bool centred_ = false;
    // Polls for the window manager's frame after the first showing.
    QTimer frameWatch_;
    QElapsedTimer sinceFirstShowing_;
};
