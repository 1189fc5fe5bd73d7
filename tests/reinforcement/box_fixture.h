// Counters waiting in a box, and a folder of counter bitmaps, for the
// reinforcement and replacement tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/model.h"
#include "map/counter_drawing.h"
#include "rules/reinforcement/box_strips.h"
#include "support/fixture.h"
#include "support/invariants.h"

namespace veldor::testing {

// A counter at step 1 put at the end of its side's box, as an arrival or an
// elimination puts it there.
inline int AddBoxedCounter(Game& game, Box box, int id, int owner, int type = 1, int maxStep = 2) {
  CounterRecord& counter = game.Counters[id];
  counter = CounterRecord{};
  counter.Value = id;
  counter.Name = (owner == 1 ? "Ge unit " : "Ru unit ") + std::to_string(id);
  counter.Type = type;
  counter.OwnName = owner == 1 ? "Ge" : "Ru";
  counter.Owner = owner;
  counter.Grid = box == Box::Rnf ? "Rnf" : "Rep";
  counter.StartGrid = counter.Grid;
  counter.Combat = "04 03 02";
  counter.Movement = "04 04 04";
  counter.Step = 1;
  counter.MaxStep = maxStep;
  counter.CombatGrid = kBlank;
  for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
  game.Main.Cnt[id] = CounterPicture{};
  game.Main.Cnt[id].exists = true;
  game.Main.Cnt[id].bitmap = CounterBitmapFile(game, id, 1);
  BoxAppend(game, box, owner, id);
  return id;
}

inline void ExpectSound(const Game& game) {
  const std::vector<std::string> broken = InvariantViolations(game);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

}  // namespace veldor::testing
