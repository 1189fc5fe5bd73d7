/*
 * Toggles the red ownership marks. A call while marks exist drops them all except the template at
 * RussianHex[0]. Otherwise it appends one visible mark for each hex whose Owner is 2 and stores
 * how many there are in RussianHexCount.
 */
#include "map/ownership_overlay.h"

#include "data/model.h"
#include "map/counter_drawing.h"
#include "map/geometry.h"

namespace veldor {

void HexOwnerDisplay(Game& game) {
  MainWindowView& view = game.Main;
  if (view.RussianHex.empty()) view.RussianHex.resize(1);  // the template
  // RussianHexCount is the only on/off state: a non-zero count means the marks are showing.
  if (view.RussianHexCount != 0) {
    view.RussianHex.resize(1);
    view.RussianHexCount = 0;
    return;
  }
  int i = 0;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (game.Hexes[c][r].Owner != 2) continue;
      ++i;
      Marker& mark = view.RussianHex.emplace_back();
      mark.exists = true;
      game.CurCol = c;
      game.CurRow = r;
      HexComputePosition(game, c, r);
      // Centred on a counter picture standing on the hex, in single precision.
      const float half = static_cast<float>(kCounterSize) / 2.0f;
      const float markHalf = static_cast<float>(kOwnershipMarkSize) / 2.0f;
      mark.Left = static_cast<float>(game.PosLeft) + half - markHalf;
      mark.Top = static_cast<float>(game.PosTop) + half - markHalf;
      SendToBack(game, mark);
      mark.Visible = true;
    }
  }
  view.RussianHexCount = i;
}

}  // namespace veldor
