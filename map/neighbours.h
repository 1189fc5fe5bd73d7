// Neighbour queries over each hex's own list of six Side entries.
#pragma once

#include <string>

namespace veldor {

struct Game;

// The first of hex (col, row)'s Side entries that names `grid`, or nullptr.
const std::string* HexSideEntryFor(const Game& game, int col, int row, const std::string& grid);

// Is OldGrid one of the neighbours listed by hex (NewCol, NewRow)? Sets
// IsAdjacent, and on a match SideCode1/SideCode2 from that entry.
void HexFindAdjacent(Game& game, const std::string& OldGrid, int NewCol, int NewRow);

// Does the top counter of any neighbour of (NewCol, NewRow) belong to another
// side than SelCounter? Sets InEnemyZOC.
void HexFindZOC(Game& game, int NewCol, int NewRow);

}  // namespace veldor
