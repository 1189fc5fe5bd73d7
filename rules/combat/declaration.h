// Declaring combats: a defending hex and the adjacent own hexes attacking it.
#pragma once

namespace veldor {

struct Game;

// The left click of the Combat phase: declaration or execution by CombatStep.
void PhaseCombatControl(Game& game);
void PhaseCombatDeclare(Game& game);

}  // namespace veldor
