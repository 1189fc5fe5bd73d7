// What happens to a counter leaving a combat or eliminated in one, and to a
// combat leaving the list.
#pragma once

#include <string>

namespace veldor {

struct Game;

// Clears the counter's combat fields and destroys its combat marker.
void CombatCounterLeave(Game& game, int id);

// A counter already taken off its hex goes to its side's Replacement Box at
// step 1 and counts as destroyed for the other side's victory points.
void CombatCounterEliminate(Game& game, int id);

// The first declared combat whose defending hex is `grid`, or 0.
int CombatFind(const Game& game, const std::string& grid);

// Takes combat `index` off the list: hex (DefCol, DefRow) is no longer
// declared, every counter of the combat leaves it, and the later combats move
// up one place in their order.
void CombatRemove(Game& game, int index);

}  // namespace veldor
