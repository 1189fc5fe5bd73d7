// Spending replacement points: a step back for a reduced counter, or an
// eliminated counter back from the Replacement Box.
#pragma once

namespace veldor {

struct Game;

void PhaseReplacementControl(Game& game);

}  // namespace veldor
