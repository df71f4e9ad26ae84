// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <functional>

// Which of Qt's window-system platforms the program runs on.
//
// Kessomat's windows stay above other windows: the calculator, which also
// centres itself on the screen, and the permanence window beside the game.
// On X11 they can ask for that; Wayland gives a client neither, and the
// compositor decides where the window goes and what is on top. In a Wayland
// session that also runs an X server (Xwayland, as GNOME, Plasma and sway
// start it), each program therefore runs as an X11 client, unless the user
// has chosen a platform (QT_QPA_PLATFORM, or Qt's "-platform NAME" argument):
// that choice always wins. Without an X server it runs natively on Wayland.

// Reads one environment variable; empty when unset.
using Environment = std::function<QByteArray(const char *name)>;

// The platform to ask Qt for, or empty for Qt's own choice. The X server is
// asked (xServerReachable, with the display's name) only in a Wayland session
// where the user has chosen nothing and DISPLAY is set.
QByteArray platformChoice(int argc, const char *const *argv, const Environment &environment,
                          const std::function<bool(const QByteArray &display)> &xServerReachable);

// Whether an X server accepts a connection on the display (with the
// authorization in XAUTHORITY, as any client would be let in).
bool xServerReachable(const QByteArray &display);

// Makes the choice for this process: call it before the application object
// exists.
void choosePlatform(int argc, char **argv);
