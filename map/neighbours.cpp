#include "map/neighbours.h"

#include "data/model.h"
#include "data/text_fields.h"

namespace veldor {

namespace {

bool InTable(int col, int row) { return col >= 0 && col <= kColumns && row >= 0 && row <= kRows; }

}  // namespace

void HexFindAdjacent(Game& game, const std::string& OldGrid, int NewCol, int NewRow) {
  game.IsAdjacent = false;
  if (!InTable(NewCol, NewRow)) return;
  const HexRecord& hex = game.Hexes[NewCol][NewRow];
  for (int k = 1; k <= 6; ++k) {
    const std::string& entry = hex.Side[k];
    if (entry.compare(0, 5, OldGrid) != 0) continue;
    game.IsAdjacent = true;
    game.SideCode1 = NumberAt(entry, 7, 2);
    game.SideCode2 = NumberAt(entry, 10, 2);
    return;
  }
}

void HexFindZOC(Game& game, int NewCol, int NewRow) {
  game.InEnemyZOC = false;
  if (!InTable(NewCol, NewRow)) return;
  const int mySide = game.Counters[game.SelCounter].Owner;
  const HexRecord& hex = game.Hexes[NewCol][NewRow];
  for (int k = 1; k <= 6; ++k) {
    const std::string& entry = hex.Side[k];
    if (entry.compare(0, 2, "00") == 0) continue;
    const int c = GridColumn(entry);
    const int r = GridRow(entry);
    // A broken key is no neighbour rather than a read outside the grid.
    if (!InTable(c, r)) continue;
    const int top = game.Hexes[c][r].Stack[1];
    if (top >= 1 && top <= kMaxCounter && game.Counters[top].Owner != mySide) {
      game.InEnemyZOC = true;
      return;
    }
  }
}

}  // namespace veldor
