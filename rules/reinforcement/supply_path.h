// The supply path search: a chain of own hexes outside enemy zones of control
// leading to the side's supply edge (column 1 German, column 14 Russian).
#pragma once

namespace veldor {

struct Game;

void PathControl(Game& game, int LastCol, int LastRow);
void PathReset(Game& game);

// The supply test of hex (col, row), with the Russian objective-city
// shortcut; the result is left in PathFound and returned.
bool SupplyTest(Game& game, int col, int row);

}  // namespace veldor
