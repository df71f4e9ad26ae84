// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QFont;
class QWidget;

// Measuring the texts of controls, with no window needed: what the scaling
// of the window asks before it settles on a size.

// The height of "0" in the font: the text height the design is measured by.
int textHeight(const QFont &font);

// A caption as the control shows it: "&" marks the character after it as an
// accelerator and is not drawn, "&&" shows one "&", a lone "&" at the end
// shows as it is. The first mark gives the accelerator. The page's build
// reads captions by the same rule (web/bau/fenster.py).
struct Caption {
    QString shown;
    QChar accelerator;  // upper case; null when the caption marks none
};
Caption readCaption(const QString &caption);

// The width a single line of text covers with ink, from the left edge where
// it is drawn, as a control with room pixels for it shows it.
int inkWidth(const QFont &font, const QString &text, int room);

// Whether the control shows its whole text (a label, a radio button, a push
// button with its icon, a group box's title, a text field's longest
// content) in its current geometry; a control of another kind always does.
bool showsWholeText(const QWidget *control);
