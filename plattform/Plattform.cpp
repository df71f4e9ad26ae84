// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "plattform/Plattform.h"

#include <QtGlobal>

#include <cstring>

#if KESSOMAT_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Qt takes "-platform NAME" (also written "--platform NAME") from anywhere
// on the command line; a trailing "-platform" without a name it ignores.
bool hasPlatformArgument(int argc, const char *const *argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            return true;
    }
    return false;
}

} // namespace

QByteArray platformChoice(int argc, const char *const *argv, const Environment &environment,
                          const std::function<bool(const QByteArray &display)> &xServerReachable)
{
    // Qt, too, treats an empty QT_QPA_PLATFORM as unset.
    if (!environment("QT_QPA_PLATFORM").isEmpty() || hasPlatformArgument(argc, argv))
        return {};
    const bool waylandSession =
        !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    if (!waylandSession)
        return {};
    const QByteArray display = environment("DISPLAY");
    if (display.isEmpty() || !xServerReachable(display))
        return {};
    // Should the X server go away before Qt connects, Wayland still serves.
    return QByteArrayLiteral("xcb;wayland");
}

bool xServerReachable(const QByteArray &display)
{
    // libxcb would read DISPLAY for an empty name.
    if (display.isEmpty())
        return false;
#if KESSOMAT_WITH_XCB
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
#else
    // Built without libxcb: take DISPLAY at its word; should no X server
    // answer, Qt goes on to Wayland (see platformChoice).
    return true;
#endif
}

void choosePlatform(int argc, char **argv)
{
    const QByteArray platform = platformChoice(
        argc, argv, [](const char *name) { return qgetenv(name); }, xServerReachable);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
