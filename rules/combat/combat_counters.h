// What happens to a counter leaving a combat or eliminated in one.
#pragma once

namespace veldor {

struct Game;

// Clears the counter's combat fields and destroys its combat marker.
void CombatCounterLeave(Game& game, int id);

// A counter already taken off its hex goes to its side's Replacement Box at
// step 1 and counts as destroyed for the other side's victory points.
void CombatCounterEliminate(Game& game, int id);

}  // namespace veldor
