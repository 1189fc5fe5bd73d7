#include "rules/turn/counter_init.h"

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/text_fields.h"

namespace veldor {

void CounterInit(Game& game) {
  for (int id = 1; id <= kMaxCounter; ++id) {
    CounterRecord& counter = game.Counters[id];
    if (counter.Moved) {
      game.Main.IsMoved[id] = Marker{};
      counter.Moved = false;
    }
    counter.Replaced = false;
    counter.StartGrid = counter.Grid;
    counter.InDefence = false;
    counter.InAttack = false;
    counter.CombatGrid = kBlank;
    // The hexes entered during the phase now belong to the side that moved.
    for (int k = 1; k <= kPathLength; ++k) {
      std::string& entry = counter.Path[k];
      if (entry.empty() || entry == kBlank) continue;
      const int col = GridColumn(entry);
      const int row = GridRow(entry);
      if (IsOnMap(col, row)) {
        HexRecord& hex = game.Hexes[col][row];
        hex.Owner = game.Owner;
        hex.OwnName = game.Sides[game.Owner].ShortName;
      }
      entry = kBlank;
    }
  }
  // The marker is hidden wherever it stands, on the map or on a box strip.
  game.Main.IsSelect.Visible = false;
  game.CounterSelected = false;
  game.CombatBuilding = false;
  game.CombatResolving = false;
  game.SelCounter = 0;
}

}  // namespace veldor
