// The supply path search: a chain of own hexes outside enemy zones of control
// leading to the side's supply edge (column 1 German, column 14 Russian).
#pragma once

namespace veldor {

struct Game;

// The supply edge of a side: column 1 German, column 14 Russian (0 for no side).
int SupplyEdgeColumn(int side);

// Searches on from hex (LastCol, LastRow), marking every hex it enters as
// Visited; sets PathFound once the side's supply edge is reached.
void PathControl(Game& game, int LastCol, int LastRow);

// Clears the Visited marks of the search.
void PathReset(Game& game);

// The supply test of hex (col, row), with the Russian objective-city
// shortcut; the result is left in PathFound and returned.
bool SupplyTest(Game& game, int col, int row);

}  // namespace veldor
