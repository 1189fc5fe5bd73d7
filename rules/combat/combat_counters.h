// The bookkeeping shared by the combat steps: counters leaving a combat or
// eliminated in one, the defending hex, and the list of declared combats.
#pragma once

#include <string>

#include "data/model.h"

namespace veldor {

// Clears the counter's combat fields and destroys its combat marker.
void CombatCounterLeave(Game& game, int id);

// A counter already taken off its hex goes to its side's Replacement Box at
// step 1 and counts as destroyed for the other side's victory points.
void CombatCounterEliminate(Game& game, int id);

// The current hex becomes the defending hex: DefCol, DefRow and DefGrid.
void SetDefenderHex(Game& game);

// Has the defending hex (DefCol, DefRow) no counter left?
bool DefenderHexEmpty(const Game& game);

// Runs action(id) for every attacking counter of a combat, in joining order.
template <typename Action>
void ForEachAttacker(const CombatRecord& combat, Action&& action) {
  for (int g = 1; g <= combat.AttackerCount; ++g) {
    const HexGroup& group = combat.Attackers[g];
    for (int k = 1; k <= group.UnitCount; ++k) action(group.Units[k]);
  }
}

// The first declared combat whose defending hex is `grid`, or 0.
int CombatFind(const Game& game, const std::string& grid);

// Takes combat `index` off the list: hex (DefCol, DefRow) is no longer
// declared, every counter of the combat leaves it, and the later combats move
// up one place in their order.
void CombatRemove(Game& game, int index);

}  // namespace veldor
