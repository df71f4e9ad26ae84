// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The libc++ of Debian's emscripten (LLVM 13) lacks the floating-point
// std::to_chars of C++17. The standard defines the overload with a format
// and a precision as printf in the C locale does it, so snprintf gives the
// very same digits. The browser build includes this header only where its
// standard library lacks that overload (cmake/Web.cmake).

#include <charconv>
#include <cstdio>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char *anfang, char *ende, double wert, chars_format format, int genauigkeit)
{
    const char *muster = format == chars_format::fixed        ? "%.*f"
                         : format == chars_format::scientific ? "%.*e"
                         : format == chars_format::hex        ? "%.*a"
                                                              : "%.*g";
    const int laenge = std::snprintf(nullptr, 0, muster, genauigkeit, wert);
    if (laenge < 0 || laenge >= ende - anfang)
        return {ende, errc::value_too_large};
    // snprintf ends with a NUL, for which there is room now.
    std::snprintf(anfang, static_cast<size_t>(laenge) + 1, muster, genauigkeit, wert);
    return {anfang + laenge, errc{}};
}

} // namespace std
