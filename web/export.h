// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// What marks a function of a page module's C interface: kept and exported
// by emscripten, plain in the desktop build.

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KESSOMAT_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define KESSOMAT_EXPORT
#endif
