// SPDX-FileCopyrightText: 2026 The Kessomat developers
// SPDX-License-Identifier: MIT
#pragma once

// The wheel as a picture: the pockets in the order of the wheel, each
// coloured by its hits against expectation (its Ecart), the sector that
// stands out in the verdict marked, as SVG. Every pocket names its values
// for screen readers; what stands out carries the class "auffaellig".

#include <string>
#include <string_view>

#include "permanenz/strichliste.h"
#include "permanenz/urteil.h"

namespace kessomat::permanenz {

std::string ZeichneKessel(const Strichliste &liste, const Kesselurteil &urteil, std::string_view trenner);

} // namespace kessomat::permanenz
