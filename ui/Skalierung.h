// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

// The window's geometry scaled as the Windows dialog units it was designed
// in: every control, every layout's margins and spacing and the window's
// size by one factor, rounded the way Windows rounds.

// Windows' MulDiv: a * b / c rounded to nearest, halves away from zero.
int mulDiv(int a, int b, int c);

// A control's rectangle scaled by m / d: edges, not sizes, are scaled, so
// that neighbours stay flush.
QRect scaledRect(const QRect &rect, int m, int d);

// Scales the window as its description lays it out by m / d, or by more,
// in steps of under one per cent, until every visible control shows its
// whole text; at most by twice m / d.
void scaleUntilTextsFit(QWidget *window, int m, int d);
