// A small battlefield for the combat tests: the German side moves, the map is
// German ground, and Russian counters stand on hexes made Russian.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/model.h"
#include "support/fixture.h"

namespace veldor::combat_test {

// The defending hex most tests attack, and its neighbours.
struct Hex {
  int col;
  int row;
};
inline constexpr Hex kDef{6, 5};
inline constexpr Hex kNorth{6, 4};
inline constexpr Hex kNorthEast{7, 5};
inline constexpr Hex kSouthEast{7, 6};
inline constexpr Hex kSouth{6, 6};
inline constexpr Hex kSouthWest{5, 6};
inline constexpr Hex kNorthWest{5, 5};

class CombatTest : public ::testing::Test {
 protected:
  CombatTest();

  veldor::testing::TestGame t;
  Game& game = t.game;

  void MakeRussian(Hex hex);
  // A German or Russian infantry counter; a Russian one makes its hex Russian.
  int German(int id, Hex hex, const std::string& combat = "04 02", int step = 1, int type = 1);
  int Russian(int id, Hex hex, const std::string& combat = "04 02", int step = 1, int type = 1);

  // A left click on the map in the Combat phase.
  void Click(Hex hex);
  // Opens a combat against `defender`, adds the attackers in order, closes it.
  void Declare(Hex defender, std::vector<Hex> attackers);
  // Ends the declaration step as End Phase does with combats declared.
  void StartExecution();
  // Every cell of the results table holds `code`.
  void FillResults(const std::string& code);
  // Chooses the combat of `defender`, answers OK and rolls `die`.
  void Roll(Hex defender, int die = 1);

  std::vector<std::string> Texts() const { return t.ui.Texts(); }
  HexRecord& At(Hex hex) { return game.Hexes[hex.col][hex.row]; }
};

}  // namespace veldor::combat_test
