#include "data/random_source.h"

#include <cmath>

#include "data/model.h"

namespace veldor {

int PickOneOf(Game& game, int n) {
  const int pick = static_cast<int>(std::floor(n * game.random->Next() + 1.0));
  // A generator must never give 1.0, but a wrong one must not pick outside.
  return pick < 1 ? 1 : (pick > n ? n : pick);
}

int RollDie(Game& game) { return PickOneOf(game, 6); }

}  // namespace veldor
