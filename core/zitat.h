// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Quoting what the user gave in a message of one line: an argument, a file
// name, a piece of a permanence.

#include <string>
#include <string_view>

namespace kessomat {

// A text as it may stand in a one-line message: control characters, line
// breaks among them, written as \xNN.
std::string Lesbar(std::string_view text);

// The same in German quotation marks.
std::string Zitat(std::string_view text);

} // namespace kessomat
