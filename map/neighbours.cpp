/*
 * Answers neighbour questions from the Side list each hex keeps, entries 1 to kDirections, each
 * opening with a neighbour's grid key. HexFindAdjacent and HexFindZOC write their answers into
 * Game fields instead of returning them, so callers read IsAdjacent, SideCode1/SideCode2 or
 * InEnemyZOC afterwards.
 */
#include "map/neighbours.h"

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/text_fields.h"

namespace veldor {

namespace {

// Within the Hexes table, the "no hex" row and column 0 included.
bool InTable(int col, int row) { return col >= 0 && col <= kColumns && row >= 0 && row <= kRows; }

}  // namespace

const std::string* HexSideEntryFor(const Game& game, int col, int row, const std::string& grid) {
  if (!InTable(col, row)) return nullptr;
  const HexRecord& hex = game.Hexes[col][row];
  for (int k = 1; k <= kDirections; ++k) {
    // Matches only where the entry's first five characters equal the whole of grid; the first
    // matching entry wins.
    if (hex.Side[k].compare(0, 5, grid) == 0) return &hex.Side[k];
  }
  return nullptr;
}

void HexFindAdjacent(Game& game, const std::string& OldGrid, int NewCol, int NewRow) {
  const std::string* entry = HexSideEntryFor(game, NewCol, NewRow, OldGrid);
  game.IsAdjacent = entry != nullptr;
  if (!entry) return;
  // Read only on a match; otherwise both codes keep what an earlier call left in them.
  game.SideCode1 = NumberAt(*entry, 7, 2);
  game.SideCode2 = NumberAt(*entry, 10, 2);
}

void HexFindZOC(Game& game, int NewCol, int NewRow) {
  game.InEnemyZOC = false;
  if (!InTable(NewCol, NewRow)) return;
  const int mySide = game.Counters[game.SelCounter].Owner;
  const HexRecord& hex = game.Hexes[NewCol][NewRow];
  for (int k = 1; k <= kDirections; ++k) {
    const std::string& entry = hex.Side[k];
    // An entry opening with "00" is skipped.
    if (entry.compare(0, 2, "00") == 0) continue;
    const int c = GridColumn(entry);
    const int r = GridRow(entry);
    // A broken key is no neighbour rather than a read outside the grid.
    if (!InTable(c, r)) continue;
    // Only Stack[1] is looked at; an id outside 1..kMaxCounter is taken as no counter there.
    const int top = game.Hexes[c][r].Stack[1];
    if (top >= 1 && top <= kMaxCounter && game.Counters[top].Owner != mySide) {
      game.InEnemyZOC = true;
      return;
    }
  }
}

}  // namespace veldor
