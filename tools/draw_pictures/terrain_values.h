// Terrain values of the scenario as the pictures draw them.
#pragma once

namespace veldor::pictures {

inline constexpr int kForestTerrain = 2;
inline constexpr int kCityTerrain = 3;
inline constexpr int kObjectiveTerrain = 4;
inline constexpr int kFortTerrain = 5;
inline constexpr int kRiverHexside = 6;      // first hexside code
inline constexpr int kRoadHexside = 7;       // second hexside code
inline constexpr int kSetupHex = 12;         // second terrain
inline constexpr int kSetupReplacementHex = 13;

}  // namespace veldor::pictures
