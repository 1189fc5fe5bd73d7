/*
 * Handles clicks in the Reinforcement phase. With a counter picked from the Reinforcement Box, a
 * click on a setup hex of the side to move places it through BoxPlacePicked. With nothing picked,
 * a click on an own counter that has been deployed offers to send it back to the box, where
 * BoxAppend adds it at the end of the strip.
 */
#include "rules/reinforcement/deployment.h"

#include "data/messages.h"
#include "data/model.h"
#include "data/terrain_codes.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "rules/reinforcement/box_strips.h"

namespace veldor {

namespace {

void Deploy(Game& game) {
  const HexRecord& hex = CurrentHex(game);
  // Setup hexes are those whose second terrain is kSetupHex or kSetupReplacementHex.
  const bool setupHex = hex.SecondTerrain == kSetupHex || hex.SecondTerrain == kSetupReplacementHex;
  if (!setupHex || hex.Owner != game.Owner) {
    MessageCritical(game, "Choose a Setup hex");
    return;
  }
  // A true stacking result refuses the hex, and the counter stays picked.
  if (HexControlStackNext(game)) return;

  BoxPlacePicked(game, Box::Rnf);
}

void DeploymentTakeBack(Game& game) {
  const int top = CurrentHex(game).Stack[1];
  if (top == 0 || game.Counters[top].Owner != game.Owner) return;
  game.SelCounter = top;
  // Only a deployment of this phase sets Moved here.
  if (!game.Counters[top].Moved) return;
  MessageQuestion(game, "Abort unit deployment ?");
  if (game.MsgAnswer != kAnswerOk) return;
  CounterMoveFalse(game);
  CounterSelectFalse(game);
  HexUpdateOld(game, game.CurCol, game.CurRow);
  // The returned counter goes to the end of the strip, not to the slot it came from.
  BoxAppend(game, Box::Rnf, game.Owner, top);
}

}  // namespace

void PhaseReinforcementControl(Game& game) {
  if (game.CounterSelected) {
    Deploy(game);
  } else {
    DeploymentTakeBack(game);
  }
}

}  // namespace veldor
