// Where the hexes lie on the map bitmap, in twips.
#pragma once

namespace veldor {

struct Game;

// Top-left corner of a counter picture standing alone on hex (col, row):
// PosLeft = 742c - 540, PosTop = 860r - 292 (even column) or 860r - 722 (odd).
void HexComputePosition(Game& game, int col, int row);

// The hex whose centre lies strictly less than 380 twips from (x, y), into
// CurCol/CurRow; (0, 0) when there is none. The point is taken in single
// precision, as the mouse events give it.
void HexFindFromPoint(Game& game, double x, double y);

}  // namespace veldor
