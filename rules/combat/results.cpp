/*
 * Carries out a rolled combat result as a small state machine keyed by SubPhase, advancing one
 * click at a time. "Init" reads CombatResult, sets how many steps each side must lose and picks
 * the next sub-phase. Each step-loss click takes one step from the top counter of the clicked hex.
 * Retreat clicks are passed on to CombatRetreatClick. Every path ends in CombatResultEnd, which
 * clears CombatResolving. After the last listed combat is gone, the phase is ended.
 */
#include "rules/combat/results.h"

#include <string>

#include "data/messages.h"
#include "data/model.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "rules/combat/combat_counters.h"
#include "rules/combat/execution.h"
#include "rules/combat/odds.h"
#include "rules/combat/retreat.h"
#include "rules/turn/phase_machine.h"

namespace veldor {

namespace {

// An empty defender hex leaves nothing to retreat, so the combat ends; otherwise the next click
// chooses a counter to retreat.
void RetreatOrEnd(Game& game) {
  if (DefenderHexEmpty(game)) {
    CombatResultEnd(game);
  } else {
    game.SubPhase = "Defender Retreat";
  }
}

// The top counter of the clicked hex loses one step; at step 1 it is eliminated.
void StepLoss(Game& game, int& lossSteps, int& lossValue) {
  // Callers have already checked that the clicked hex's top counter belongs to the combat.
  const int id = CurrentHex(game).Stack[1];
  game.SelCounter = id;
  CounterRecord& counter = game.Counters[id];
  const int s = counter.Step;
  --lossSteps;
  // The loss value is reduced by the step value the counter had before its loss, so it goes
  // negative as steps are taken.
  lossValue -= StepValue(counter.Combat, s);
  if (s > 1) {
    counter.Step = s - 1;
    CounterLoadPicture(game, id, s - 1);
  } else {
    // HexUpdateOld runs on the clicked hex before the counter at step 1 is eliminated.
    HexUpdateOld(game, game.CurCol, game.CurRow);
    CombatCounterEliminate(game, id);
  }
}

// True while any unit of the combat's attacking groups still has its CombatGrid at the defender's
// hex.
bool AnyAttackerLeft(const Game& game) {
  const CombatRecord& combat = game.Combats[game.CurCombat];
  for (int g = 1; g <= combat.AttackerCount; ++g) {
    const HexGroup& group = combat.Attackers[g];
    for (int k = 1; k <= group.UnitCount; ++k) {
      if (game.Counters[group.Units[k]].CombatGrid == game.DefGrid) return true;
    }
  }
  return false;
}

void DefenderStepLossClick(Game& game) {
  const HexRecord& hex = CurrentHex(game);
  // A click elsewhere, or on an empty defender hex, only shows a message; the sub-phase does not
  // change.
  if (hex.Grid != game.DefGrid || hex.StackCount == 0) {
    MessageCritical(game, "Choose an involved defending unit for step loss");
    return;
  }
  StepLoss(game, game.DefLossSteps, game.DefLossValue);
  // In an exchange the defender loses first and the attacker second.
  if (game.CombatResult == "EX") {
    game.SubPhase = "Attacker Step Loss";
  } else {
    RetreatOrEnd(game);
  }
}

void AttackerStepLossClick(Game& game) {
  const HexRecord& hex = CurrentHex(game);
  const int top = hex.Stack[1];
  // The top counter must be engaged against this defender and belong to the side to move.
  if (hex.StackCount == 0 || game.Counters[top].CombatGrid != game.DefGrid ||
      game.Counters[top].Owner != game.Owner) {
    MessageCritical(game, "Choose an involved attacking unit for step loss");
    return;
  }
  StepLoss(game, game.AttLossSteps, game.AttLossValue);
  // For "AL" a single attacker step ends the combat, with no retreat.
  if (game.CombatResult != "EX") {
    CombatResultEnd(game);
    return;
  }
  // With every attacker gone no further step can be taken: the exchange is
  // then complete whatever value is still owed.
  const bool complete = game.AttLossSteps <= 0 && game.AttLossValue <= game.DefLossValue;
  if (complete || !AnyAttackerLeft(game)) RetreatOrEnd(game);
}

// Eliminates every counter on the defender's hex, empties its slots and ends the combat with no
// clicks.
void DefenderEliminated(Game& game) {
  HexRecord& hex = game.Hexes[game.DefCol][game.DefRow];
  const int count = hex.StackCount;
  for (int k = 1; k <= count; ++k) {
    CombatCounterEliminate(game, hex.Stack[k]);
    hex.Stack[k] = 0;
  }
  hex.StackCount = 0;
  CombatResultEnd(game);
}

// The loss values start at 0 for each result and fall as steps are lost.
void ResultInit(Game& game) {
  const std::string& result = game.CombatResult;
  if (result == "AL") {
    game.AttLossSteps = 1;
    game.AttLossValue = 0;
    game.SubPhase = "Attacker Step Loss";
  } else if (result == "DRL") {
    game.DefLossSteps = 1;
    game.DefLossValue = 0;
    game.SubPhase = "Defender Step Loss";
  } else if (result == "DR") {
    game.DefLossSteps = 0;
    game.DefLossValue = 0;
    game.SubPhase = "Defender Retreat";
  } else if (result == "DE") {
    DefenderEliminated(game);
  } else if (result == "EX") {
    game.DefLossSteps = 1;
    game.DefLossValue = 0;
    game.AttLossSteps = 1;
    game.AttLossValue = 0;
    game.SubPhase = "Defender Step Loss";
  } else {
    // "NE", and any text the table should not hold, ends the combat unchanged.
    CombatResultEnd(game);
  }
}

}  // namespace

void CombatExecuteResolve(Game& game) {
  const std::string& subPhase = game.SubPhase;
  if (subPhase == "Init") {
    ResultInit(game);
  } else if (subPhase == "Defender Step Loss") {
    DefenderStepLossClick(game);
  } else if (subPhase == "Attacker Step Loss") {
    AttackerStepLossClick(game);
  } else if (subPhase == "Defender Retreat") {
    CombatRetreatClick(game);
  }
  // While a result is pending, the frame shows the result and sub-phase. Once the last combat has
  // been removed, the phase ends.
  if (game.CombatResolving) {
    CombatInfoDisplay(game, 1);
  } else if (game.CombatCount == 0) {
    EndPhaseClick(game);
  }
}

}  // namespace veldor
