/*
 * Handles clicks in the Replacement phase, where each replacement point is spent in one of two
 * ways. It can bring a counter back from the Replacement Box onto a friendly hex in supply, or add
 * one step to an own counter on the map that is in supply. Replaced marks counters that have used
 * a point. Clicking such a counter again offers to undo the change and refunds the point. The
 * points label is refreshed after each action.
 */
#include "rules/reinforcement/replacement.h"

#include "data/messages.h"
#include "data/model.h"
#include "data/terrain_codes.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/reinforcement/supply_path.h"

namespace veldor {

namespace {

const char kNoSupply[] = "No valid supply route to this unit";

// A counter picked from the Replacement Box comes back onto the clicked hex.
void BringBack(Game& game) {
  // With no points left, only the label is refreshed, and the counter stays picked.
  if (game.RepPoints[game.Owner] <= 0) {
    RepAvailDisplay(game);
    return;
  }
  const HexRecord& hex = CurrentHex(game);
  if (hex.Owner != game.Owner) {
    MessageCritical(game, "Choose a friendly hex");
    return;
  }
  // A valid hex has victory or setup-replacement second terrain, or lies in the side's supply edge
  // column.
  const bool replacementHex = hex.SecondTerrain == kVictoryHex || hex.SecondTerrain == kSetupReplacementHex;
  if (!replacementHex && game.CurCol != SupplyEdgeColumn(game.Owner)) {
    MessageCritical(game, "Choose a valid replacement hex");
    return;
  }
  if (!SupplyTest(game, game.CurCol, game.CurRow)) {
    MessageCritical(game, kNoSupply);
    return;
  }
  if (HexControlStackNext(game)) return;

  game.Counters[game.SelCounter].Replaced = true;
  BoxPlacePicked(game, Box::Rep);
  --game.RepPoints[game.Owner];
  RepAvailDisplay(game);
}

// The caller has already checked that the counter is below MaxStep and that points remain.
void StepAdd(Game& game) {
  if (!SupplyTest(game, game.CurCol, game.CurRow)) {
    MessageCritical(game, kNoSupply);
    return;
  }
  CounterRecord& counter = game.Counters[game.SelCounter];
  counter.Replaced = true;
  CounterMoveTrue(game);
  ++counter.Step;
  CounterLoadPicture(game, game.SelCounter, counter.Step);
  --game.RepPoints[game.Owner];
  RepAvailDisplay(game);
}

void ReplacementTakeBack(Game& game) {
  MessageQuestion(game, "Abort unit replacement ?");
  if (game.MsgAnswer != kAnswerOk) {
    RepAvailDisplay(game);
    return;
  }
  const int id = game.SelCounter;
  CounterRecord& counter = game.Counters[id];
  CounterMoveFalse(game);
  CounterSelectFalse(game);
  counter.Replaced = false;
  // Every boxed counter has one step, so a counter at step 1 came out of the box.
  if (counter.Step > 1) {
    --counter.Step;
    CounterLoadPicture(game, id, counter.Step);
  } else {
    HexUpdateOld(game, game.CurCol, game.CurRow);
    BoxAppend(game, Box::Rep, game.Owner, id);
  }
  ++game.RepPoints[game.Owner];
  RepAvailDisplay(game);
}

}  // namespace

void PhaseReplacementControl(Game& game) {
  if (game.CounterSelected) {
    BringBack(game);
    return;
  }
  const int top = CurrentHex(game).Stack[1];
  if (top == 0 || game.Counters[top].Owner != game.Owner) return;
  game.SelCounter = top;
  const CounterRecord& counter = game.Counters[top];
  if (counter.Replaced) {
    ReplacementTakeBack(game);
  } else if (counter.Step < counter.MaxStep && game.RepPoints[game.Owner] > 0) {
    StepAdd(game);
  } else {
    RepAvailDisplay(game);
  }
}

}  // namespace veldor
