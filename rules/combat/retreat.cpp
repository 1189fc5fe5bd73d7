/*
 * Handles one click of a defender's retreat. With no counter selected, a click picks the top
 * counter of the defender's hex. With a counter selected, a click moves it into an adjacent hex,
 * or eliminates it if the player confirms retreating into enemy ground. The counter keeps
 * retreating hex by hex until it stands alone outside the defender's neighbourhood. The combat
 * ends through CombatResultEnd only once the defender's hex is empty.
 */
#include "rules/combat/retreat.h"

#include "data/messages.h"
#include "data/model.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/neighbours.h"
#include "map/stacks.h"
#include "rules/combat/combat_counters.h"
#include "rules/combat/execution.h"

namespace veldor {

namespace {

void EndWhenDefenderHexEmpty(Game& game) {
  if (DefenderHexEmpty(game)) CombatResultEnd(game);
}

void ChooseRetreatingCounter(Game& game) {
  const HexRecord& hex = CurrentHex(game);
  if (hex.Grid != game.DefGrid || hex.StackCount == 0) {
    MessageCritical(game, "Choose a valid defending unit for retreat");
    return;
  }
  game.SelCounter = hex.Stack[1];
  CounterSelectTrue(game);
}

void RetreatInto(Game& game) {
  const int id = game.SelCounter;
  CounterRecord& counter = game.Counters[id];
  const int fromCol = GridColumn(counter.Grid);
  const int fromRow = GridRow(counter.Grid);
  // IsAdjacent is measured from the counter's current hex, which changes as the retreat goes on.
  HexFindAdjacent(game, counter.Grid, game.CurCol, game.CurRow);
  if (!game.IsAdjacent) {
    MessageCritical(game, "Choose an adjacent hex to retreat into");
    return;
  }
  HexRecord& hex = CurrentHex(game);
  HexFindZOC(game, game.CurCol, game.CurRow);
  // Enemy ground is an enemy ZOC, or a hex already holding counters of another owner.
  const bool enemyGround = game.InEnemyZOC || (hex.StackCount >= 1 && hex.Owner != counter.Owner);
  if (enemyGround) {
    MessageQuestion(game, "Eliminate unit for retreating in enemy ZOC ?");
    // Declining leaves the counter selected where it is, ready for another hex.
    if (game.MsgAnswer != kAnswerOk) return;
    HexUpdateOld(game, fromCol, fromRow);
    CombatCounterEliminate(game, id);
    CounterSelectFalse(game);
    EndWhenDefenderHexEmpty(game);
    return;
  }
  // A true result stops the step with the counter still selected.
  if (HexControlStackNext(game)) return;

  counter.Grid = hex.Grid;
  // Ground a retreat crosses changes hands at once, not at the phase end.
  hex.Owner = counter.Owner;
  hex.OwnName = game.Sides[counter.Owner].ShortName;
  HexUpdateOld(game, fromCol, fromRow);
  HexUpdateNew(game, game.CurCol, game.CurRow);
  HexDisplay(game);

  HexFindAdjacent(game, game.DefGrid, game.CurCol, game.CurRow);
  // The retreat goes on while the counter is still adjacent to the defender's hex or shares its
  // new hex. Once it ends, and counters remain in the defender's hex, the next click picks another
  // of them.
  if (hex.StackCount == 1 && !game.IsAdjacent) {
    CounterSelectFalse(game);
    EndWhenDefenderHexEmpty(game);
  }
}

}  // namespace

void CombatRetreatClick(Game& game) {
  if (game.CounterSelected) {
    RetreatInto(game);
  } else {
    ChooseRetreatingCounter(game);
  }
}

}  // namespace veldor
