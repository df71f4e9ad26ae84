// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// Exact comparison for the rare value that lies so close to a rounding
// boundary that bounds of 128 bits cannot tell the side.

#include <cstdint>

namespace kessomat {

// The sign (-1, 0 or 1) of a * 5^j * 2^p - b, for j >= 0 and any p.
int VergleicheGenau(std::uint64_t a, int j, int p, std::uint64_t b);

} // namespace kessomat
