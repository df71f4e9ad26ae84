// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The fonts a form description gives: "fontHeight" -h on the window or a
// control is a pixel height of h at 96 dpi, in the font's family or the
// installed face that stands in for it.

// The family to draw a description's font with: its own where installed,
// else the first installed of the faces that stand in for it.
QString installedFamily(const QString &family);

// Sets the widget's font where its description gives a font height: that
// height at the screen's dpi, in the installed family. Setting the same font
// again costs nothing.
void applyDescriptionFont(QWidget *widget);

// The same for the window and every control.
void applyDescriptionFonts(QWidget *window);

// The fonts the controls set for themselves, scaled by m / d, so that they
// keep their proportion to the window font once its text height is known.
void scaleOwnFonts(QWidget *window, int m, int d);
