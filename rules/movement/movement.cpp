/*
 * Moves one counter hex by hex, driven by clicks. A first click on a counter of the side to move
 * starts its move, or offers to take back a move already made. Each later click on an adjacent hex
 * enters that hex and pays its movement cost. Clicking the moving counter again ends the move.
 * MPLeft, PathCount and the counter's Path carry the move between clicks. A move also ends by
 * itself when points fall below 1, an enemy ZOC is entered or the path is full.
 */
#include "rules/movement/movement.h"

#include "data/messages.h"
#include "data/model.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/neighbours.h"
#include "map/stacks.h"

namespace veldor {

namespace {

const char kChooseAdjacent[] = "Choose an adjacent empty hex or deselect current unit";

// The movement points a terrain value adds for the moving side and the
// selected counter's type. A value outside the table adds nothing.
float Mvt(const Game& game, int type, int value) {
  // The table is read for the side to move, not the counter's own owner.
  if (game.Owner < 0 || game.Owner > 2 || type < 0 || type > 2) return 0.0f;
  if (value < 0 || value > kMaxTerrain) return 0.0f;
  return game.TerrainEffects[game.Owner][type][value].Mvt;
}

void MoveEnd(Game& game) {
  // The moved mark is set only if a hex was entered, so a counter picked and released in place can
  // still start a move.
  if (game.PathCount > 0) CounterMoveTrue(game);
  CounterSelectFalse(game);
  MovementInfoDisplay(game, 2);
}

void MoveStart(Game& game) {
  const CounterRecord& counter = game.Counters[game.SelCounter];
  game.PathCount = 0;
  // In Mud, type 2 counters get exactly 4 points and other types keep their allowance. In Snow,
  // for example, an allowance of 6 drops to 5 for type 1 and to 4 for any other type.
  game.MPLeft = static_cast<float>(StepValue(counter.Movement, counter.Step));
  if (game.Weather == "Mud") {
    if (counter.Type == 2) game.MPLeft = 4.0f;
  } else if (game.Weather == "Snow") {
    game.MPLeft -= counter.Type == 1 ? 1.0f : 2.0f;
  }
  CounterSelectTrue(game);
  MovementInfoDisplay(game, 0);
}

// Taking back first checks stacking at the start hex. HexControlStackNext reads CurCol and CurRow,
// so these point at the start hex for the check and are then restored.
void MoveTakeBack(Game& game) {
  MessageQuestion(game, "Abort unit move ?");
  if (game.MsgAnswer != kAnswerOk) return;

  CounterRecord& counter = game.Counters[game.SelCounter];
  const int clickedCol = game.CurCol;
  const int clickedRow = game.CurRow;
  const int startCol = GridColumn(counter.StartGrid);
  const int startRow = GridRow(counter.StartGrid);
  game.CurCol = startCol;
  game.CurRow = startRow;
  const bool overstacked = HexControlStackNext(game);
  game.CurCol = clickedCol;
  game.CurRow = clickedRow;
  if (overstacked) return;

  CounterMoveFalse(game);
  CounterSelectFalse(game);
  for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
  game.PathCount = 0;
  HexUpdateOld(game, clickedCol, clickedRow);
  HexUpdateNew(game, startCol, startRow);
  game.CurCol = startCol;
  // HexDisplay works on the current hex, so it is pointed at the start hex for the redraw and back
  // at the clicked hex afterwards.
  game.CurRow = startRow;
  HexDisplay(game);
  game.CurCol = clickedCol;
  game.CurRow = clickedRow;
}

void MoveStep(Game& game) {
  CounterRecord& counter = game.Counters[game.SelCounter];
  const HexRecord& target = CurrentHex(game);
  game.MoveFromGrid = counter.Grid;
  game.MoveFromCol = GridColumn(game.MoveFromGrid);
  game.MoveFromRow = GridRow(game.MoveFromGrid);
  game.MoveToGrid = target.Grid;

  HexFindAdjacent(game, game.MoveFromGrid, game.CurCol, game.CurRow);
  if (!game.IsAdjacent) {
    MessageCritical(game, kChooseAdjacent);
    return;
  }
  // A hex held by the other side is refused with the same message as a non-adjacent one.
  if (target.StackCount > 0 && game.Counters[target.Stack[1]].Owner != counter.Owner) {
    MessageCritical(game, kChooseAdjacent);
    return;
  }
  if (HexControlStackNext(game)) return;
  // In the Rail phase a type 1 counter cannot enter across a hexside whose SideCode2 is 0.
  if (game.Phase == "Rail" && counter.Type == 1 && game.SideCode2 == 0) {
    MessageCritical(game, "Only road movement allowed during this phase for Infantry units");
    return;
  }

  // Single precision throughout, added in this order, as the charts assume.
  float cost = Mvt(game, counter.Type, target.MainTerrain);
  cost = cost + Mvt(game, counter.Type, target.SecondTerrain);
  cost = cost + Mvt(game, counter.Type, game.SideCode1);
  // Mud fixes the cost at 4 whatever the terrain; in the Rail phase a road value can still replace
  // it.
  if (game.Weather == "Mud") cost = 4.0f;
  if (game.Phase == "Rail") {
    // A road's own value replaces everything else; -1 marks the railway rate.
    const float road = Mvt(game, counter.Type, game.SideCode2);
    // Examples: a road value of -1 costs 1, a value of 0.5 costs 0.5, and a value of 0 leaves the
    // terrain cost as it was.
    if (road == -1.0f) {
      cost = 1.0f;
    } else if (road != 0.0f) {
      cost = road;
    }
  }
  game.MPCost = cost;
  // For example, with 2.5 points left a hex costing 3 is refused, and the counter stays where it
  // is, still selected.
  if (game.MPLeft - game.MPCost < 0.0f) {
    MessageCritical(game, "Insufficient MP's left to enter hex");
    return;
  }

  game.MPLeft = game.MPLeft - game.MPCost;
  ++game.PathCount;
  counter.Path[game.PathCount] = game.MoveToGrid;
  counter.Grid = game.MoveToGrid;
  HexUpdateOld(game, game.MoveFromCol, game.MoveFromRow);
  HexUpdateNew(game, game.CurCol, game.CurRow);
  HexDisplay(game);
  MovementInfoDisplay(game, 1);
  HexFindZOC(game, game.CurCol, game.CurRow);

  // Path has room for six hexes, so a move ends once it has entered six.
  if (game.MPLeft < 1.0f || game.InEnemyZOC || game.PathCount >= kPathLength) MoveEnd(game);
}

}  // namespace

// With no counter selected, a click on an empty hex or on the other side's counter does nothing.
// With a counter selected, a click on a hex whose top counter is the moving one ends the move.
void PhaseMovementControl(Game& game) {
  const int top = CurrentHex(game).Stack[1];
  if (!game.CounterSelected) {
    if (top == 0 || game.Counters[top].Owner != game.Owner) return;
    if (game.Phase == "Panzer" && game.Counters[top].Type != 2) {
      MessageCritical(game, "Only German Armors can move during this phase");
      return;
    }
    game.SelCounter = top;
    if (game.Counters[top].Moved) {
      MoveTakeBack(game);
    } else {
      MoveStart(game);
    }
    return;
  }
  if (top == game.SelCounter) {
    MoveEnd(game);
    return;
  }
  MoveStep(game);
}

// Show 0 writes the starting points to both fields, and Show 1 refreshes only info[3]. info[2]
// therefore keeps the allowance the move began with.
void MovementInfoDisplay(Game& game, int Show) {
  auto& info = game.Main.MovementInfo;
  switch (Show) {
    case 0:
      info[0] = game.Counters[game.SelCounter].Name;
      info[1] = std::to_string(game.Counters[game.SelCounter].Step);
      info[2] = FormatSingle(game.MPLeft);
      info[3] = FormatSingle(game.MPLeft);
      break;
    case 1:
      info[3] = FormatSingle(game.MPLeft);
      break;
    case 2:
      for (std::string& caption : info) caption = " ";
      break;
    default:
      break;
  }
}

}  // namespace veldor
