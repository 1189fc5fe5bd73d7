// Moving one counter hex by hex in the Panzer, Rail and Movement phases.
#pragma once

namespace veldor {

struct Game;

void PhaseMovementControl(Game& game);

// Show 0: name, step and points; 1: points left; 2: blank the frame.
void MovementInfoDisplay(Game& game, int Show);

}  // namespace veldor
