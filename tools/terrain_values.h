// The terrain and hexside codes the build tools write and draw: those the
// rules use as well (data/terrain_codes.h), and the others.
#pragma once

#include "data/terrain_codes.h"

namespace veldor {

// MainTerrain
inline constexpr int kClearTerrain = 1;
inline constexpr int kForestTerrain = 2;
inline constexpr int kCityTerrain = 3;
inline constexpr int kFortTerrain = 5;

// The first and the second code of a Side entry.
inline constexpr int kRiverHexside = 6;
inline constexpr int kRoadHexside = 7;

}  // namespace veldor
