// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "rules/combat/declaration.h"
#include "rules/combat/odds.h"
#include "rules/combat/execution.h"
#include "rules/combat/results.h"

namespace veldor {

[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

void PhaseCombatControl(Game& game) { NotYet("PhaseCombatControl"); }
void PhaseCombatDeclare(Game& game) { NotYet("PhaseCombatDeclare"); }
void CombatOddCompute(Game& game) { NotYet("CombatOddCompute"); }
void CombatInfoDisplay(Game& game, int Show) { NotYet("CombatInfoDisplay"); }
void CombatExecuteInit(Game& game) { NotYet("CombatExecuteInit"); }
void PhaseCombatExecute(Game& game) { NotYet("PhaseCombatExecute"); }
void CombatExecuteSelect(Game& game) { NotYet("CombatExecuteSelect"); }
void CombatResultEnd(Game& game) { NotYet("CombatResultEnd"); }
void CombatExecuteResolve(Game& game) { NotYet("CombatExecuteResolve"); }

}  // namespace veldor
