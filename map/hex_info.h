// The pointer over the map: Shift-scrolling and the hex and unit panels.
#pragma once

namespace veldor {

struct Game;

inline constexpr int kShiftMask = 1;

// The MouseMove of Map: shift is the sum of 1 Shift, 2 Ctrl, 4 Alt; x and y
// are in twips in the map's own coordinates.
void MapMouseMove(Game& game, int button, int shift, double x, double y);

// Status panel 3 for the current hex, then CounterInfo.
void HexInfo(Game& game);

// Status panel 4: the current hex's top counter, or " ".
void CounterInfo(Game& game);

}  // namespace veldor
