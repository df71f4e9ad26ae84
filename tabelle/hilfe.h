// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kessomat::tabelle {

// What --help prints: every option, the columns of both modes, examples.
std::string Hilfetext();

} // namespace kessomat::tabelle
