// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "ui/Rahmen.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>

#if KESSOMAT_WITH_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

std::optional<QMargins> windowManagerFrame(const QWidget *window)
{
#if KESSOMAT_WITH_XCB
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X server (the offscreen platform, for one) there is no
    // connection and no window manager to ask.
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle())
        return std::nullopt;
    const auto free = [](void *p) { std::free(p); };

    // The atom is the same for the whole session: asked for once, not on
    // every poll while the window waits for its frame. It is created if no
    // window manager has yet, so that asking early cannot leave it missing;
    // the property itself appears only once a window manager sets it.
    static const xcb_atom_t atom = [&] {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
            free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    std::unique_ptr<xcb_get_property_reply_t, decltype(free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                                atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *extents = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom, in screen pixels
    const qreal ratio = window->devicePixelRatioF();
    const auto dip = [ratio](std::uint32_t pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
    return QMargins(dip(extents[0]), dip(extents[2]), dip(extents[1]), dip(extents[3]));
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}
