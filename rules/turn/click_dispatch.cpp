#include "rules/turn/click_dispatch.h"

#include "data/model.h"
#include "map/counter_drawing.h"
#include "map/geometry.h"
#include "rules/combat/declaration.h"
#include "rules/movement/movement.h"
#include "rules/reinforcement/deployment.h"
#include "rules/reinforcement/replacement.h"

namespace veldor {

namespace {

void LeftPress(Game& game) {
  if (game.Phase == "Reinforcement") {
    PhaseReinforcementControl(game);
  } else if (game.Phase == "Replacement") {
    PhaseReplacementControl(game);
  } else if (game.Phase == "Combat") {
    PhaseCombatControl(game);
  } else {
    PhaseMovementControl(game);
  }
}

// Turns the current hex's stack by one place: the top counter goes under.
void RightPress(Game& game) {
  HexRecord& hex = CurrentHex(game);
  if (hex.StackCount == 0) return;
  // The selected counter stays on top, where moving and placing take it from.
  if (game.CounterSelected && hex.Stack[1] == game.SelCounter) return;
  const int top = hex.Stack[1];
  for (int level = 1; level < hex.StackCount; ++level) hex.Stack[level] = hex.Stack[level + 1];
  hex.Stack[hex.StackCount] = top;
  HexDisplay(game);
}

}  // namespace

void MapMouseDown(Game& game, int button, int shift, double x, double y) {
  (void)shift;
  HexFindFromPoint(game, x, y);
  if (button == kLeftButton) {
    LeftPress(game);
  } else if (button == kRightButton) {
    RightPress(game);
  }
}

}  // namespace veldor
