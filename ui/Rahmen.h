// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// The frame the window manager has put around a top-level window, as it
// announces it (_NET_FRAME_EXTENTS on X11), in the window's device-independent
// pixels; none before the window manager has framed the window, or where the
// platform does not say.
//
// Qt keeps its own copy of the frame and refreshes it only when the window is
// moved or resized; a window manager that frames a window without moving it
// leaves that copy empty. The calculator needs the real frame once, to centre
// itself by its outer size, and asks the window manager directly.
std::optional<QMargins> windowManagerFrame(const QWidget *window);
