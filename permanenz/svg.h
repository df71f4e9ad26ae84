// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// What the pictures share in writing SVG.

#include <concepts>
#include <string>
#include <string_view>

namespace kessomat::permanenz {

// Text for an SVG element or attribute, with XML's special characters
// escaped.
std::string Xml(std::string_view text);

// A coordinate, to a tenth of a unit, with a point whatever the locale.
std::string Koordinate(double x);

// The text of a picture, written piece by piece as into a C++ stream and
// with the same digits (a double as a stream writes it by default, with six
// significant digits), but without the streams: the page's module then
// links none of their locales.
class Svgtext {
public:
    Svgtext &operator<<(std::string_view text)
    {
        text_ += text;
        return *this;
    }
    Svgtext &operator<<(const char *text) { return *this << std::string_view(text); }
    Svgtext &operator<<(const std::string &text) { return *this << std::string_view(text); }
    Svgtext &operator<<(char zeichen)
    {
        text_ += zeichen;
        return *this;
    }
    template<std::integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
    Svgtext &operator<<(T zahl)
    {
        text_ += std::to_string(zahl);
        return *this;
    }
    Svgtext &operator<<(double zahl);

    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

} // namespace kessomat::permanenz
