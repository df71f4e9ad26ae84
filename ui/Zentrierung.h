// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QTimer>

class QRect;
class QSize;
class QWidget;

// Centring a window on the primary screen once, at its first showing: at
// once by its bare size, and again by its outer size as soon as the window
// manager has framed it and says how; from then on the window is left where
// the user puts it.
class Zentrierung : public QObject {
    Q_OBJECT

public:
    // The window owns its centring.
    explicit Zentrierung(QWidget *window);

    // Call from the window's show event; only the first showing counts.
    void windowShown();

private:
    void followFirstShowing();
    void centre(const QMargins &frame);

    QWidget *window_;
    bool centred_ = false;
    // Polls for the window manager's frame after the first showing.
    QTimer frameWatch_;
    QElapsedTimer sinceFirstShowing_;
};

// Left and top of a window of the given outer size centred on a screen,
// each at least the virtual desktop's left or top edge.
QPoint centredPosition(const QRect &primary, const QRect &virtualDesktop, const QSize &outer);
