// The pointer over the map: Shift-scrolling and the hex and unit panels; the
// scroll limits as the window changes size.
#pragma once

namespace veldor {

struct Game;

inline constexpr int kShiftMask = 1;

// The MouseMove of Map: shift is the sum of 1 Shift, 2 Ctrl, 4 Alt; x and y
// are in twips in the map's own coordinates.
void MapMouseMove(Game& game, int button, int shift, double x, double y);

// The Resize of Main: the window's new inner size, in twips. The map comes
// back within the scroll limits of that size, so that no blank band opens on
// one side while part of the map stays hidden on the other. Only a window
// that grew can move it: shrinking only widens the limits.
void MainResize(Game& game, double scaleWidth, double scaleHeight);

// Status panel 3 for the current hex, then CounterInfo.
void HexInfo(Game& game);

// Status panel 4: the current hex's top counter, or " ".
void CounterInfo(Game& game);

}  // namespace veldor
