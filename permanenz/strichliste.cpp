// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#include "permanenz/strichliste.h"

namespace kessomat::permanenz {

void Verlauf::Anhaengen(std::uint8_t zahl)
{
    if ((groesse_ & (BlockGroesse - 1)) == 0)
        bloecke_.push_back(std::make_unique<std::uint8_t[]>(BlockGroesse));
    bloecke_.back()[groesse_ & (BlockGroesse - 1)] = zahl;
    ++groesse_;
}

} // namespace kessomat::permanenz
