// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Zentrierung.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "ui/Rahmen.h"

QPoint centredPosition(const QRect &primary, const QRect &virtualDesktop, const QSize &outer)
{
    // Integer division truncates toward zero, as the design asks.
    const int left = primary.x() + (primary.width() - outer.width()) / 2;
    const int top = primary.y() + (primary.height() - outer.height()) / 2;
    return {qMax(left, virtualDesktop.left()), qMax(top, virtualDesktop.top())};
}

Zentrierung::Zentrierung(QWidget *window) : QObject(window), window_(window)
{
    frameWatch_.setInterval(20);
    connect(&frameWatch_, &QTimer::timeout, this, &Zentrierung::followFirstShowing);
}

void Zentrierung::windowShown()
{
    if (centred_)
        return;
    centred_ = true;
    centre({});
    sinceFirstShowing_.start();
    frameWatch_.start();
}

void Zentrierung::followFirstShowing()
{
    // The window manager frames the window only after it is mapped. Until it
    // says how, the window stands centred by its bare size; then it is
    // centred by its outer size, once, and left alone from then on. A window
    // manager that draws no frame says nothing: after ten seconds the window
    // stays as it is.
    if (const auto frame = windowManagerFrame(window_)) {
        frameWatch_.stop();
        centre(*frame);
    } else if (sinceFirstShowing_.elapsed() > 10000) {
        frameWatch_.stop();
    }
}

void Zentrierung::centre(const QMargins &frame)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QPoint outer = centredPosition(primary->geometry(), primary->virtualGeometry(),
                                         window_->size().grownBy(frame));
    // The client area's place: independent of what Qt believes the frame is.
    const QPoint client = outer + QPoint(frame.left(), frame.top());
    if (window_->geometry().topLeft() != client)
        window_->setGeometry(QRect(client, window_->size()));
}
