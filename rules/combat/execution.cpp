/*
 * Runs the execution step of the Combat phase, in which declared combats are chosen, confirmed and
 * rolled. CombatExecuteInit clears the combat frame and removes every combat whose stored FinalOdd
 * is below 1. After that, PhaseCombatExecute sends each map click one of two ways. While
 * CombatResolving is set, the click goes to CombatExecuteResolve; otherwise it selects the combat
 * of a declared hex through CombatExecuteSelect. CombatExecuteSelect rolls the die, stores
 * CombatResult, sets SubPhase to "Init" and starts the resolution. CombatResultEnd is the one exit
 * for a combat and clears CombatResolving.
 */
#include "rules/combat/execution.h"

#include <string>

#include "data/messages.h"
#include "data/model.h"
#include "data/random_source.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "rules/combat/combat_counters.h"
#include "rules/combat/odds.h"
#include "rules/combat/results.h"

namespace veldor {

namespace {

inline constexpr int kMaxOdd = 6;

}  // namespace

void CombatExecuteInit(Game& game) {
  for (int i = 1; i <= game.CombatCount; ++i) {
    ForEachAttacker(game.Combats[i], [&](int id) { CombatMarkerHide(game, id); });
  }
  CombatInfoDisplay(game, 2);
  // From the end, so that closing up the list never moves a combat not yet looked at.
  for (game.CurCombat = game.CombatCount; game.CurCombat >= 1; --game.CurCombat) {
    const CombatRecord& combat = game.Combats[game.CurCombat];
    // Combats at 1:1 or better stay on the list; DefCol and DefRow are pointed at the defender's
    // hex before the combat is removed.
    if (combat.FinalOdd >= 1) continue;
    game.DefCol = GridColumn(combat.Defender.Grid);
    game.DefRow = GridRow(combat.Defender.Grid);
    CombatResultEnd(game);
  }
  // Clearing CombatResolving and the selection makes the next click go through the declared-hex
  // check in PhaseCombatExecute.
  CounterSelectFalse(game);
  game.CombatBuilding = false;
  game.CombatResolving = false;
  game.SelCounter = 0;
}

void PhaseCombatExecute(Game& game) {
  if (game.CombatResolving) {
    CombatExecuteResolve(game);
    return;
  }
  const HexRecord& hex = CurrentHex(game);
  if (!hex.CombatDeclared) {
    MessageCritical(game, "Choose a Declared combat hex");
    return;
  }
  // Stack is 1-based, so this selects the top counter of the clicked hex.
  game.SelCounter = hex.Stack[1];
  CounterSelectTrue(game);
  CombatExecuteSelect(game);
}

void CombatExecuteSelect(Game& game) {
  SetDefenderHex(game);
  // CombatFind returns 0 when no listed combat has DefGrid as its defender; the selection is then
  // dropped and nothing else changes.
  const int found = CombatFind(game, game.DefGrid);
  if (found == 0) {
    CounterSelectFalse(game);
    return;
  }
  game.CurCombat = found;
  ForEachAttacker(game.Combats[found], [&](int id) { CombatMarkerShow(game, id); });

  game.FinalOdd = game.Combats[found].FinalOdd;
  // The frame shows the stored odds before capping. For example, a stored 8:1 shows as 8:1 there,
  // while the question asks about 6:1 and row 6 of the table is used.
  CombatInfoDisplay(game, 0);
  if (game.FinalOdd > kMaxOdd) game.FinalOdd = kMaxOdd;

  MessageQuestion(game, "Resolve Attack at " + std::to_string(game.FinalOdd) + ":1");
  CounterSelectFalse(game);
  // On any answer but OK the combat stays declared and its attackers' markers stay shown; only the
  // selection is dropped.
  if (game.MsgAnswer != kAnswerOk) return;

  const int die = RollDie(game);
  // Odds below 1 never reach here; the bound only keeps a broken list inside the table.
  const int odd = game.FinalOdd < 0 ? 0 : game.FinalOdd;
  // CombatResults is indexed by odds row and then by the die value rolled.
  game.CombatResult = game.CombatResults[odd][die];
  MessageInformation(game, "Die = " + std::to_string(die) + " Result = " + game.CombatResult);
  // From here on, clicks go to CombatExecuteResolve, and the "Init" sub-phase makes this first
  // call apply the result at once.
  game.CombatResolving = true;
  game.SubPhase = "Init";
  CombatExecuteResolve(game);
}

// Used both when dropping low-odds combats and after every resolved result, so it must leave no
// sub-phase pending.
void CombatResultEnd(Game& game) {
  CombatRemove(game, game.CurCombat);
  game.CombatResolving = false;
  CounterSelectFalse(game);
  CombatInfoDisplay(game, 2);
}

}  // namespace veldor
