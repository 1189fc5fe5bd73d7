#include "rules/combat/combat_counters.h"

#include "data/model.h"
#include "map/counter_drawing.h"
#include "rules/reinforcement/box_strips.h"

namespace veldor {

void CombatCounterLeave(Game& game, int id) {
  if (id < 1 || id > kMaxCounter) return;
  CounterRecord& counter = game.Counters[id];
  counter.InDefence = false;
  counter.InAttack = false;
  counter.CombatGrid = kBlank;
  CombatMarkerDestroy(game, id);
}

void CombatCounterEliminate(Game& game, int id) {
  if (id < 1 || id > kMaxCounter) return;
  CounterRecord& counter = game.Counters[id];
  // Hidden now, destroyed with the others when the combat ends.
  CombatMarkerHide(game, id);
  counter.Step = 1;
  CounterLoadPicture(game, id, 1);
  counter.CombatGrid = kBlank;
  counter.InDefence = false;
  counter.InAttack = false;
  counter.Grid = "Rep";
  counter.StartGrid = "Rep";
  BoxAppend(game, Box::Rep, counter.Owner, id);
  if (counter.Owner >= 0 && counter.Owner <= 2) ++game.DestroyedUnits[counter.Owner];
}

}  // namespace veldor
