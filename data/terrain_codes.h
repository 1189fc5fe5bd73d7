// The terrain values that carry rules of their own; the game file gives every
// other value its name and effects.
#pragma once

namespace veldor {

// MainTerrain of the objective city, Veldor.
inline constexpr int kObjectiveTerrain = 4;

// SecondTerrain of a victory hex, where replacements may also come back.
inline constexpr int kVictoryHex = 11;
// SecondTerrain of a set-up hex for reinforcements.
inline constexpr int kSetupHex = 12;
// SecondTerrain of a set-up hex where replacements may also come back.
inline constexpr int kSetupReplacementHex = 13;

}  // namespace veldor
