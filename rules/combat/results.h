// Carrying out a rolled combat result, one click at a time.
#pragma once

namespace veldor {

struct Game;

void CombatExecuteResolve(Game& game);

}  // namespace veldor
