/*
 * Starts a player turn. GameOwnerInit hands the turn to the other side and applies snow attrition.
 * It then reads the turn chart's arrival flag and replacement points for that side and boxes the
 * counters due. It opens the Reinforcement phase if that box holds counters, else the Replacement
 * phase. Attrition and Arrivals both move counters with CounterToBox and then recompute the box
 * strips, so the box lists and counts they share stay in step.
 */
#include "rules/turn/player_turn.h"

#include <vector>

#include "data/messages.h"
#include "data/model.h"
#include "data/random_source.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/side_panel.h"
#include "map/stacks.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/phase_machine.h"

namespace veldor {

namespace {

void Attrition(Game& game) {
  // The die is rolled first, also when nobody could be struck (at a game
  // start no counter has been read yet).
  const int die = RollDie(game);
  // The German side is struck on a roll below 6 and the Russian side on a roll below 3. For
  // example, a 4 strikes the German side but spares the Russian side.
  const bool strikes = game.Owner == 1 ? die < 6 : die < 3;
  if (!strikes) return;

  std::vector<int> candidates;
  for (int id = 1; id <= kMaxCounter; ++id) {
    const CounterRecord& counter = game.Counters[id];
    // Only counters on the map can be struck: those outside both boxes that arrived in an earlier
    // turn.
    if (counter.Owner == game.Owner && counter.Grid != "Rnf" && counter.Grid != "Rep" &&
        counter.Reinforcement < game.Turn) {
      candidates.push_back(id);
    }
  }
  if (candidates.empty()) return;

  // The pick, taken as 1 to size, is shifted by one to index the vector.
  const int id = candidates[PickOneOf(game, static_cast<int>(candidates.size())) - 1];
  CounterRecord& victim = game.Counters[id];
  const int col = GridColumn(victim.Grid);
  const int row = GridRow(victim.Grid);
  // A one-step counter is eliminated to the Replacement Box, so its hex is updated first and the
  // strip's maximum recomputed. A larger counter loses one step and shows the picture for its new
  // step.
  if (victim.Step == 1) {
    // At a player-turn start the victim stands alone in its hex.
    HexUpdateOld(game, col, row);
    CounterToBox(game, Box::Rep, id);
    HSRepBoxComputeMax(game);
  } else {
    --victim.Step;
    CounterLoadPicture(game, id, victim.Step);
  }
  MessageInformation(game, victim.Name + " (" + std::to_string(col) + "," + std::to_string(row) +
                               ") has suffered from attrition.");
}

// Searches slots 1 to count of the side's Reinforcement and Replacement lists. This keeps a
// counter already boxed from being boxed a second time.
bool WaitsInBox(const Game& game, int side, int id) {
  for (int slot = 1; slot <= game.RnfBoxCount[side]; ++slot) {
    if (game.RnfBoxList[side][slot] == id) return true;
  }
  for (int slot = 1; slot <= game.RepBoxCount[side]; ++slot) {
    if (game.RepBoxList[side][slot] == id) return true;
  }
  return false;
}

void Arrivals(Game& game) {
  const int side = game.Owner;
  int toReplacement = 0;
  int toReinforcement = 0;
  for (int id = 1; id <= kMaxCounter; ++id) {
    CounterRecord& counter = game.Counters[id];
    if (counter.Reinforcement != game.Turn || counter.Owner != side) continue;
    // A game start boxes the counters due in its turn for both sides at once.
    if (WaitsInBox(game, side, id)) continue;
    // Counters due this turn that are marked "Rep" go to the Replacement Box; every other due
    // counter goes to the Reinforcement Box.
    if (counter.Grid == "Rep") {
      CounterToBox(game, Box::Rep, id);
      ++toReplacement;
    } else {
      CounterToBox(game, Box::Rnf, id);
      ++toReinforcement;
    }
  }
  // The strips are recomputed and the player told only for a box that actually received counters.
  if (toReplacement > 0) {
    HSRepBoxComputeMax(game);
    MessageInformation(game, std::to_string(toReplacement) + " units have been added to the Replacement Box");
  }
  if (toReinforcement > 0) {
    HSRnfBoxComputeMax(game);
    MessageInformation(game,
                       std::to_string(toReinforcement) + " units have been added to the Reinforcement Box");
  }
}

}  // namespace

void GameOwnerInit(Game& game) {
  // Any Owner other than 1 becomes 1, so an Owner of 0 starts with the German side.
  game.Owner = game.Owner == 1 ? 2 : 1;
  const int side = game.Owner;

  if (game.Weather == "Snow") Attrition(game);

  // A turn outside the chart reads a default TurnRecord instead of indexing past TurnChart.
  const bool inChart = game.Turn >= 0 && game.Turn <= kLastTurn;
  const TurnRecord chart = inChart ? game.TurnChart[game.Turn] : TurnRecord{};
  game.RnfDue[side] = chart.Rnf[side];
  // The side's points are the chart's value plus ValRep for that side.
  game.RepPoints[side] = chart.Rep[side] + game.ValRep[side];

  if (game.RnfDue[side] == "Y") Arrivals(game);

  // This comes after the chart read, so it overrides the German replacement points on turn 1.
  if (game.Turn == 1 && side == 1) game.RepPoints[1] = 0;

  // The phase is chosen after Arrivals, so counters boxed this turn open the Reinforcement phase.
  game.Phase = game.RnfBoxCount[side] > 0 ? "Reinforcement" : "Replacement";
  Panel(game, game.PanelPhase) = PhaseText(game);

  RepAvailDisplay(game);
}

}  // namespace veldor
