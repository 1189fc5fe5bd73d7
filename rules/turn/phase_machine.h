// The sequence of play, advanced by the End Phase button.
#pragma once

#include <string>

namespace veldor {

struct Game;

// The Click of EndPhase (also run by the combat results after the last combat).
void EndPhaseClick(Game& game);

// Moving side's name + " " + Phase + " Phase", e.g. "German Panzer Phase".
std::string PhaseText(const Game& game);

}  // namespace veldor
