// The invariants of a running game, checked after every event of the
// random-play test: where each counter is, stacks, boxes, markers, and that
// the display state matches the model.
#pragma once

#include <string>
#include <vector>

#include "data/model.h"

namespace veldor::testing {

// Every broken invariant, in words; empty when the game is sound.
std::vector<std::string> InvariantViolations(const Game& game);

}  // namespace veldor::testing
