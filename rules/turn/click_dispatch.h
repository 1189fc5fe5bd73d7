// Every mouse press on the map comes here.
#pragma once

namespace veldor {

struct Game;

// The button codes of the mouse events, on the map and on the box strips.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

// The MouseDown of Map: x, y in twips in the map's own coordinates.
void MapMouseDown(Game& game, int button, int shift, double x, double y);

}  // namespace veldor
