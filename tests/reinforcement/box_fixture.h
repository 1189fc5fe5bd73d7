// Counters waiting in a box, and a folder of counter bitmaps, for the
// reinforcement and replacement tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/model.h"
#include "rules/reinforcement/box_strips.h"
#include "support/fixture.h"
#include "support/invariants.h"

namespace veldor::testing {

// A counter at step 1 put at the end of its side's box, as an arrival or an
// elimination puts it there.
inline int AddBoxedCounter(Game& game, Box box, int id, int owner, int type = 1, int maxStep = 2) {
  MakeCounter(game, id, owner, type, box == Box::Rnf ? "Rnf" : "Rep", "04 03 02", "04 04 04", 1, maxStep);
  BoxAppend(game, box, owner, id);
  return id;
}

inline void ExpectSound(const Game& game) {
  const std::vector<std::string> broken = InvariantViolations(game);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

}  // namespace veldor::testing
