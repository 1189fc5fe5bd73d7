// The start of a player turn: side switch, attrition, points, arrivals.
#pragma once

namespace veldor {

struct Game;

void GameOwnerInit(Game& game);

}  // namespace veldor
