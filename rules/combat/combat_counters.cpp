/*
 * Clears or records a counter's part in a combat and keeps the list of declared combats in
 * game.Combats[1..CombatCount] with no gaps. The counter functions ignore ids outside
 * 1..kMaxCounter. CombatRemove takes every counter of a combat out of it before closing the gap in
 * the list.
 */
#include "rules/combat/combat_counters.h"

#include "data/model.h"
#include "data/text_fields.h"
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
  CounterToBox(game, Box::Rep, id);
  // Only owners 0 to 2 are counted. Any other owner leaves DestroyedUnits as it is.
  if (counter.Owner >= 0 && counter.Owner <= 2) ++game.DestroyedUnits[counter.Owner];
}

void SetDefenderHex(Game& game) {
  game.DefCol = game.CurCol;
  game.DefRow = game.CurRow;
  game.DefGrid = MakeGrid(game.DefCol, game.DefRow);
}

bool DefenderHexEmpty(const Game& game) { return game.Hexes[game.DefCol][game.DefRow].StackCount == 0; }

int CombatFind(const Game& game, const std::string& grid) {
  for (int i = 1; i <= game.CombatCount; ++i) {
    if (game.Combats[i].Defender.Grid == grid) return i;
  }
  return 0;
}

void CombatRemove(Game& game, int index) {
  // This runs before the index check, so the defending hex stops being declared even when
  // CombatFind returned 0 and nothing else is removed.
  game.Hexes[game.DefCol][game.DefRow].CombatDeclared = false;
  if (index < 1 || index > game.CombatCount) return;
  const CombatRecord& combat = game.Combats[index];
  for (int k = 1; k <= combat.Defender.UnitCount; ++k) CombatCounterLeave(game, combat.Defender.Units[k]);
  ForEachAttacker(combat, [&](int id) { CombatCounterLeave(game, id); });
  const int last = game.CombatCount;
  // Example: with three combats, removing combat 1 copies 2 into 1 and 3 into 2, then empties slot
  // 3, the old last.
  --game.CombatCount;
  for (int i = index; i <= game.CombatCount; ++i) game.Combats[i] = game.Combats[i + 1];
  game.Combats[last] = CombatRecord{};
}

}  // namespace veldor
