// The end of a player turn: the turn advance, or the game end with the victory.
#pragma once

namespace veldor {

struct Game;

void GameTurnInit(Game& game);

}  // namespace veldor
