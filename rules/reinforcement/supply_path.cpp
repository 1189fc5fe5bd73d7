/*
 * Tests whether a hex of the side in Owner traces supply to that side's supply edge. SupplyTest
 * clears PathFound and either takes the objective-city shortcut or starts a recursive depth-first
 * search in PathControl. The search walks through hexes owned by that side and stops at any
 * neighbour that HexFindZOC puts in an enemy zone of control. PathReset then clears the Visited
 * marks so the next test starts clean.
 */
#include "rules/reinforcement/supply_path.h"

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/terrain_codes.h"
#include "data/text_fields.h"
#include "map/neighbours.h"

namespace veldor {

// A side other than 1 or 2 gets column 0, which no search reaches, so such a side never finds
// supply.
int SupplyEdgeColumn(int side) { return side == 1 ? 1 : side == 2 ? kColumns : 0; }

void PathControl(Game& game, int LastCol, int LastRow) {
  // The edge is tested before anything else, so a start hex already on the edge succeeds at once.
  if (LastCol == SupplyEdgeColumn(game.Owner)) game.PathFound = true;
  HexRecord& hex = game.Hexes[LastCol][LastRow];
  hex.Visited = true;
  for (int k = 1; k <= kDirections; ++k) {
    // Checked before each direction, so once any branch reaches the edge every caller up the
    // recursion returns without looking further.
    if (game.PathFound) return;
    const int nc = GridColumn(hex.Side[k]);
    const int nr = GridRow(hex.Side[k]);
    // Map-edge entries read as (0, 0); a key beyond the grid is no neighbour.
    if (!IsOnMap(nc, nr)) continue;
    const HexRecord& next = game.Hexes[nc][nr];
    if (next.Visited || next.Owner != game.Owner) continue;
    // HexFindZOC leaves its answer in the shared InEnemyZOC flag, which is read on the next line.
    // The start hex itself is never tested.
    HexFindZOC(game, nc, nr);
    if (game.InEnemyZOC) continue;
    PathControl(game, nc, nr);
  }
}

void PathReset(Game& game) {
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) game.Hexes[c][r].Visited = false;
  }
}

bool SupplyTest(Game& game, int col, int row) {
  game.PathFound = false;
  // The Russians are always in supply in the objective city.
  if (game.Hexes[col][row].MainTerrain == kObjectiveTerrain && game.Owner == 2) {
    game.PathFound = true;
  } else {
    PathControl(game, col, row);
  }
  // Runs on both branches, so the Visited marks never leak into the next test.
  PathReset(game);
  return game.PathFound;
}

}  // namespace veldor
