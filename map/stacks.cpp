#include "map/stacks.h"

#include "data/messages.h"
#include "data/model.h"

namespace veldor {

void HexUpdateNew(Game& game, int NewCol, int NewRow) {
  HexRecord& hex = game.Hexes[NewCol][NewRow];
  // Callers have checked the limit; a full hex is never pushed onto, and the
  // guard only keeps a broken caller inside the two levels.
  if (hex.StackCount >= 2) hex.StackCount = 1;
  for (int k = hex.StackCount; k >= 1; --k) hex.Stack[k + 1] = hex.Stack[k];
  hex.Stack[1] = game.SelCounter;
  ++hex.StackCount;
}

void HexUpdateOld(Game& game, int LastCol, int LastRow) {
  HexRecord& hex = game.Hexes[LastCol][LastRow];
  if (hex.StackCount <= 0) return;
  for (int k = 1; k <= hex.StackCount - 1; ++k) hex.Stack[k] = hex.Stack[k + 1];
  hex.Stack[hex.StackCount] = 0;
  --hex.StackCount;
}

bool HexControlStackNext(Game& game) {
  if (CurrentHex(game).StackCount == 2) {
    MessageCritical(game, "Running Overstack in hex");
    return true;
  }
  return false;
}

int HexControlStackEnd(Game& game) {
  int count = 0;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const HexRecord& hex = game.Hexes[c][r];
      int own = 0;
      for (int k = 1; k <= hex.StackCount; ++k) {
        if (game.Counters[hex.Stack[k]].Owner == game.Owner) ++own;
      }
      if (own > 1) ++count;
    }
  }
  return count;
}

}  // namespace veldor
