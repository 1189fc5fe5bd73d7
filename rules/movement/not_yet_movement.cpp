// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "rules/movement/movement.h"
#include "rules/reinforcement/deployment.h"
#include "rules/reinforcement/supply_path.h"
#include "rules/reinforcement/replacement.h"

namespace veldor {

[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

void PhaseMovementControl(Game& game) { NotYet("PhaseMovementControl"); }
void MovementInfoDisplay(Game& game, int Show) { NotYet("MovementInfoDisplay"); }
void PhaseReinforcementControl(Game& game) { NotYet("PhaseReinforcementControl"); }
void PathControl(Game& game, int LastCol, int LastRow) { NotYet("PathControl"); }
void PathReset(Game& game) { NotYet("PathReset"); }
bool SupplyTest(Game& game, int col, int row) { NotYet("SupplyTest"); }
void PhaseReplacementControl(Game& game) { NotYet("PhaseReplacementControl"); }

}  // namespace veldor
