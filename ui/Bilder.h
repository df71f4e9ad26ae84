// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The pictures a form description names (its pixmap function): the picture
// at the screen's resolution. On a screen of more than 96 dpi (a device
// pixel ratio above 1) that is the drawing at twice the resolution,
// NAME@2x.EXT beside NAME.EXT in the resources, where there is one. Only
// the highest ratio of any screen counts: a picture too fine for a second
// screen is scaled down smoothly.
QPixmap picture(const char *path);
