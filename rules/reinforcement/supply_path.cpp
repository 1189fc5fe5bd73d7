#include "rules/reinforcement/supply_path.h"

#include "data/model.h"
#include "data/text_fields.h"
#include "map/neighbours.h"

namespace veldor {

void PathControl(Game& game, int LastCol, int LastRow) {
  if ((game.Owner == 1 && LastCol == 1) || (game.Owner == 2 && LastCol == kColumns)) {
    game.PathFound = true;
  }
  HexRecord& hex = game.Hexes[LastCol][LastRow];
  hex.Visited = true;
  for (int k = 1; k <= 6; ++k) {
    if (game.PathFound) return;
    const int nc = GridColumn(hex.Side[k]);
    const int nr = GridRow(hex.Side[k]);
    // Map-edge entries read as (0, 0); a key beyond the grid is no neighbour.
    if (nc <= 0 || nr <= 0 || nc > kColumns || nr > kRows) continue;
    const HexRecord& next = game.Hexes[nc][nr];
    if (next.Visited || next.Owner != game.Owner) continue;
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
  if (game.Hexes[col][row].MainTerrain == 4 && game.Owner == 2) {
    game.PathFound = true;
  } else {
    PathControl(game, col, row);
  }
  PathReset(game);
  return game.PathFound;
}

}  // namespace veldor
