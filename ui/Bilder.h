// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// The pictures of a form description at the screen's resolution: on a
// screen of more than 96 dpi (a device pixel ratio above 1) each picture a
// label or a bitmap button shows is replaced by its drawing at twice the
// resolution, NAME@2x.EXT beside it in the resources. At 96 dpi nothing
// changes and nothing is loaded.
void loadPicturesForScreen(QWidget *window);
