// The end-of-phase reset of every counter.
#pragma once

namespace veldor {

struct Game;

void CounterInit(Game& game);

}  // namespace veldor
