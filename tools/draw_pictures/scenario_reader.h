// What the pictures need from the new-game file: terrain of every hex, the
// counters with their per-step values, and the weathers of the turn chart.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/model.h"

namespace veldor::pictures {

struct HexTerrain {
  int MainTerrain = 0;
  int SecondTerrain = 0;
  std::string Side;  // six neighbour entries; empty when Null
};

struct CounterFace {
  int Value = 0;
  std::string Name;
  int Type = 0;
  std::string OwnName;
  int Owner = 0;
  std::string Combat;
  std::string Movement;
  int MaxStep = 0;
};

struct Scenario {
  std::array<std::array<HexTerrain, kRows + 1>, kColumns + 1> Hexes{};
  std::vector<CounterFace> Counters;
  std::vector<std::string> Weathers;  // distinct, in turn order
  std::string ObjectiveName = "Veldor";
};

// Reads the tables by column name. A table the file lacks is reported on
// stderr and read as empty, so the fixed pictures are drawn all the same.
Scenario ReadScenario(const std::string& path);

// The two hexside codes of a hex's Side entry in direction 1..6.
int HexsideCode(const std::string& side, int direction, int which);

}  // namespace veldor::pictures
