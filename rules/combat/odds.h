// Values and odds of the combat being declared, and the combat frame.
#pragma once

namespace veldor {

struct Game;

// The values and odds of Combats(CurCombat), into the game and the combat
// itself, then shown in the combat frame.
void CombatOddCompute(Game& game);

// Show 0: the values of Combats(CurCombat); 1: result and sub-phase; 2: cleared.
void CombatInfoDisplay(Game& game, int Show);

}  // namespace veldor
