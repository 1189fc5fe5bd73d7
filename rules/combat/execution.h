// The execution step: choosing, confirming and rolling declared combats.
#pragma once

namespace veldor {

struct Game;

void CombatExecuteInit(Game& game);
void PhaseCombatExecute(Game& game);
void CombatExecuteSelect(Game& game);
void CombatResultEnd(Game& game);

}  // namespace veldor
