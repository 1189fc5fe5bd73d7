/*
 * Handles the map clicks of the combat phase's declaration step. With no declaration open, a click
 * on an enemy hex opens a combat, or aborts or reopens one already declared there. While one is
 * open (CombatBuilding), clicks on adjacent friendly hexes add or withdraw their top counter as an
 * attacker, and a click on the defending hex closes the declaration. CurCombat is the combat being
 * built, and SetDefenderHex sets its hex before any lookup.
 */
#include "rules/combat/declaration.h"

#include "data/messages.h"
#include "data/model.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/neighbours.h"
#include "rules/combat/combat_counters.h"
#include "rules/combat/execution.h"
#include "rules/combat/odds.h"

namespace veldor {

namespace {

// Finds this hex's attacker group. Without one, a new group goes at AttackerCount + 1, never past
// six, and a group already holding a counter takes no more. Example: with groups for hexes A and
// B, a counter from hex C becomes group 3.
void AddAttacker(Game& game, const HexRecord& hex, int u) {
  CombatRecord& combat = game.Combats[game.CurCombat];
  int g = 1;
  while (g <= combat.AttackerCount && combat.Attackers[g].Grid != hex.Grid) ++g;
  if (g > combat.AttackerCount) {
    if (combat.AttackerCount >= 6) return;  // one group per neighbour of the defender
    combat.AttackerCount = g;
    combat.Attackers[g] = HexGroup{};
    combat.Attackers[g].Grid = hex.Grid;
  }
  HexGroup& group = combat.Attackers[g];
  // A group holds one counter; the stacking check keeps every hex at one.
  if (group.UnitCount >= 1) return;
  group.Units[++group.UnitCount] = u;
  CounterRecord& counter = game.Counters[u];
  counter.InAttack = true;
  counter.CombatGrid = game.DefGrid;
  CombatMarkerCreate(game, u);
}

// Takes u out of its hex's group and deletes the group once it is empty, moving later groups up
// one place. CombatCounterLeave runs even when u is in no group.
void RemoveAttacker(Game& game, const HexRecord& hex, int u) {
  CombatRecord& combat = game.Combats[game.CurCombat];
  for (int g = 1; g <= combat.AttackerCount; ++g) {
    HexGroup& group = combat.Attackers[g];
    if (group.Grid != hex.Grid) continue;
    for (int k = 1; k <= group.UnitCount; ++k) {
      if (group.Units[k] != u) continue;
      for (int m = k; m < group.UnitCount; ++m) group.Units[m] = group.Units[m + 1];
      group.Units[group.UnitCount] = 0;
      --group.UnitCount;
      break;
    }
    if (group.UnitCount == 0) {
      for (int m = g; m < combat.AttackerCount; ++m) combat.Attackers[m] = combat.Attackers[m + 1];
      combat.Attackers[combat.AttackerCount] = HexGroup{};
      --combat.AttackerCount;
    }
    break;
  }
  CombatCounterLeave(game, u);
}

// Clicks while a declaration is open: the defending hex closes it, adjacent
// own hexes join or leave the attack.
void DeclareBuilding(Game& game) {
  HexRecord& hex = CurrentHex(game);
  if (hex.Grid == game.DefGrid) {
    CounterSelectFalse(game);
    CombatInfoDisplay(game, 2);
    game.CombatBuilding = false;
    return;
  }
  HexFindAdjacent(game, game.DefGrid, game.CurCol, game.CurRow);
  // IsAdjacent is read just after HexFindAdjacent compares the current hex with DefGrid.
  if (hex.Owner != game.Owner || hex.StackCount == 0 || !game.IsAdjacent) {
    MessageCritical(game, "Choose friendly adjacent units to include in attack");
    return;
  }
  const int u = hex.Stack[1];
  const std::string& combatGrid = game.Counters[u].CombatGrid;
  // A blank CombatGrid means the counter joins. DefGrid means it already attacks this hex, so the
  // click withdraws it. Any other grid is refused.
  if (combatGrid != game.DefGrid && combatGrid != kBlank) {
    MessageCritical(game, "This unit is already involved in another attack");
    return;
  }
  game.SelCounter = u;
  if (combatGrid == kBlank) {
    AddAttacker(game, hex, u);
  } else {
    RemoveAttacker(game, hex, u);
  }
  CombatOddCompute(game);
}

void AbortCombat(Game& game) {
  // SetDefenderHex comes first, so CombatFind searches for the clicked hex and CombatRemove clears
  // that hex's CombatDeclared.
  SetDefenderHex(game);
  CombatRemove(game, CombatFind(game, game.DefGrid));
  game.Main.IsSelect.Visible = false;
  game.CombatBuilding = false;
  CombatInfoDisplay(game, 2);
}

void ReopenCombat(Game& game, const HexRecord& hex) {
  SetDefenderHex(game);
  game.CombatBuilding = true;
  game.CurCombat = CombatFind(game, game.DefGrid);
  game.SelCounter = hex.Stack[1];
  SelectMarkerOver(game, game.SelCounter);
  CombatOddCompute(game);
}

void OpenCombat(Game& game, HexRecord& hex) {
  SetDefenderHex(game);
  // The count rises before the slot is filled, so CurCombat is the new last index. DeclareIdle has
  // already kept the count below kMaxCombats.
  ++game.CombatCount;
  game.CurCombat = game.CombatCount;
  CombatRecord& combat = game.Combats[game.CurCombat];
  combat = CombatRecord{};
  combat.Defender.Grid = game.DefGrid;
  hex.CombatDeclared = true;
  // A group holds one counter; the stacking check keeps every hex at one.
  const int u = hex.Stack[1];
  combat.Defender.Units[1] = u;
  combat.Defender.UnitCount = 1;
  game.Counters[u].InDefence = true;
  game.Counters[u].CombatGrid = game.DefGrid;
  CombatMarkerCreate(game, u);
  game.SelCounter = u;
  SelectMarkerOver(game, game.SelCounter);
  game.CombatBuilding = true;
  CombatOddCompute(game);
}

// Clicks with no declaration open: an enemy hex opens a combat, a declared
// one is aborted or reopened.
void DeclareIdle(Game& game) {
  HexRecord& hex = CurrentHex(game);
  if (hex.Owner == game.Owner || hex.StackCount == 0) {
    MessageCritical(game, "Choose an enemy hex to attack");
    return;
  }
  if (hex.CombatDeclared) {
    MessageQuestion(game, "Abort current combat ?");
    // Any answer other than OK reopens the combat with its units unchanged.
    if (game.MsgAnswer == kAnswerOk) {
      AbortCombat(game);
    } else {
      ReopenCombat(game, hex);
    }
    return;
  }
  if (game.CombatCount >= kMaxCombats) {
    MessageCritical(game, "Game Limit : You've reached the maximum allowed combats");
    return;
  }
  OpenCombat(game, hex);
}

}  // namespace

void PhaseCombatControl(Game& game) {
  // Any step other than Declare goes to execution.
  if (game.CombatStep == "Declare") {
    PhaseCombatDeclare(game);
  } else {
    PhaseCombatExecute(game);
  }
}

void PhaseCombatDeclare(Game& game) {
  if (game.CombatBuilding) {
    DeclareBuilding(game);
  } else {
    DeclareIdle(game);
  }
}

}  // namespace veldor
