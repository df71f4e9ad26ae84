// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The croupier's throw as a picture (SVG): for each stream of
// permanenz/wurf.h, one way round and alternating, 37 bars, one for each
// throw length 0 to 36, as high as its count, with the fair expectation as
// a line across; the throw test that stands out most in each stream, when
// one does, marked by a bar under its lengths (class "auffaellig"). Every
// bar is a role="img" with its values in aria-label.

#include <string>
#include <string_view>

#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenz {

std::string ZeichneWurf(const Strichliste &liste, const Kesselurteil &urteil, std::string_view trenner);

} // namespace kessomat::permanenz
