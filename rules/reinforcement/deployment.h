// Deploying reinforcements on set-up hexes, and taking a deployment back.
#pragma once

namespace veldor {

struct Game;

void PhaseReinforcementControl(Game& game);

}  // namespace veldor
