// The execution step: choosing, confirming and rolling declared combats.
#pragma once

namespace veldor {

struct Game;

// Starts the step: hides the attackers' combat markers and drops every combat
// at odds below 1:1.
void CombatExecuteInit(Game& game);

// A left click on the map in the execution step.
void PhaseCombatExecute(Game& game);

// Chooses the combat of the current hex, asks to resolve it and rolls the die.
void CombatExecuteSelect(Game& game);

// Takes combat CurCombat off the list with all its marks.
void CombatResultEnd(Game& game);

}  // namespace veldor
