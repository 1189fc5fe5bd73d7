// One step of a move: its cost under every terrain, weather and phase rule,
// and the refusals that leave everything as it was.
#include <gtest/gtest.h>

#include "data/text_fields.h"
#include "rules/movement/movement.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

// Terrain values of the step fixture, with their Mvt for infantry/armour.
constexpr int kForest = 2;     // 2 / 3
constexpr int kTown = 6;       // 0.5 / 0.5
constexpr int kRiver = 7;      // 3 / 3
constexpr int kRailway = 8;    // -1: the railway rate
constexpr int kTrack = 9;      // 0.5 replaces the whole cost
constexpr int kFreeGround = 15;  // 0

constexpr int kFromCol = 5, kFromRow = 5;
constexpr int kToCol = 5, kToRow = 4;  // north of the start hex
constexpr int kMover = 1;

struct StepCase {
  const char* name;
  const char* phase;
  const char* weather;
  int side;
  int type;
  const char* movement;  // per-step points, step 1
  int main;
  int second;
  int code1;
  int code2;
  const char* refusal;  // nullptr when the step is taken
  float mpLeft;         // after the step (or the unchanged points on a refusal)
  bool moveGoesOn;      // still selected after the step
};

const StepCase kStepCases[] = {
    {"ClearHexCostsOne", "Movement", "Clear", 1, 1, "04", testing::kClear, 0, 0, 0, nullptr, 3.0f, true},
    {"MainSecondAndHexsideAdd", "Movement", "Clear", 1, 1, "07", kForest, kTown, kRiver, 0, nullptr, 1.5f, true},
    {"ArmourUsesItsOwnRow", "Movement", "Clear", 1, 2, "07", kForest, kTown, kRiver, 0, nullptr, 0.5f, false},
    {"RussianUsesItsSidesRow", "Movement", "Clear", 2, 1, "07", kForest, 0, 0, 0, nullptr, 6.0f, true},
    {"GoesOnWithExactlyOneLeft", "Movement", "Clear", 1, 1, "02", testing::kClear, 0, 0, 0, nullptr, 1.0f, true},
    {"EndsWithHalfLeft", "Movement", "Clear", 1, 1, "02", testing::kClear, kTown, 0, 0, nullptr, 0.5f, false},
    {"InsufficientPoints", "Movement", "Clear", 1, 1, "02", kForest, kTown, 0, 0,
     "Insufficient MP's left to enter hex", 2.0f, true},
    {"MudArmourHasFourAndEntersOne", "Movement", "Mud", 1, 2, "09", testing::kClear, 0, 0, 0, nullptr, 0.0f, false},
    {"MudInfantryWithThreeCannotMove", "Movement", "Mud", 1, 1, "03", testing::kClear, 0, 0, 0,
     "Insufficient MP's left to enter hex", 3.0f, true},
    {"MudInfantryWithEightGoesOn", "Movement", "Mud", 1, 1, "08", testing::kClear, 0, 0, 0, nullptr, 4.0f, true},
    {"MudRailRoadCostsOne", "Rail", "Mud", 2, 1, "04", kForest, 0, kRiver, kRailway, nullptr, 3.0f, true},
    {"RailRoadValueReplacesCost", "Rail", "Clear", 2, 1, "04", kForest, kTown, kRiver, kTrack, nullptr, 3.5f, true},
    {"RailInfantryOffRoadRefused", "Rail", "Clear", 2, 1, "04", testing::kClear, 0, 0, 0,
     "Only road movement allowed during this phase for Infantry units", 4.0f, true},
    {"RailArmourOffRoadKeepsTerrainCost", "Rail", "Clear", 2, 2, "04", kForest, 0, 0, 0, nullptr, 1.0f, true},
    {"SnowInfantryWithOneEntersFreeHex", "Movement", "Snow", 1, 1, "01", kFreeGround, 0, 0, 0, nullptr, 0.0f, false},
    {"SnowArmourLosesTwo", "Panzer", "Snow", 1, 2, "05", testing::kClear, 0, 0, 0, nullptr, 2.0f, true},
};

class MoveStep : public ::testing::TestWithParam<StepCase> {};

void SetMvt(Game& game, int terrain, float infantry, float armour) {
  for (int side = 1; side <= 2; ++side) {
    game.TerrainEffects[side][1][terrain].Mvt = infantry;
    game.TerrainEffects[side][2][terrain].Mvt = armour;
  }
}

// Writes the codes of one hex's entry for its neighbour, leaving the
// neighbour's entry for it as it is.
void SetEntry(Game& game, int c, int r, int oc, int orow, int code1, int code2) {
  char codes[8];
  std::snprintf(codes, sizeof codes, ":%02d:%02d", code1, code2);
  for (int k = 1; k <= 6; ++k) {
    if (game.Hexes[c][r].Side[k].substr(0, 5) == MakeGrid(oc, orow)) {
      game.Hexes[c][r].Side[k] = MakeGrid(oc, orow) + codes;
    }
  }
}

TEST_P(MoveStep, CostAndOutcome) {
  const StepCase& c = GetParam();
  TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, c.side);
  SetMvt(game, kForest, 2.0f, 3.0f);
  SetMvt(game, kTown, 0.5f, 0.5f);
  SetMvt(game, kRiver, 3.0f, 3.0f);
  SetMvt(game, kRailway, -1.0f, -1.0f);
  SetMvt(game, kTrack, 0.5f, 0.5f);
  SetMvt(game, kFreeGround, 0.0f, 0.0f);
  // Russian infantry pays 1 for forest: the side index must be the mover's.
  game.TerrainEffects[2][1][kForest].Mvt = 1.0f;
  game.Phase = c.phase;
  game.Weather = c.weather;
  game.Owner = c.side;
  game.Hexes[kToCol][kToRow].MainTerrain = c.main;
  game.Hexes[kToCol][kToRow].SecondTerrain = c.second;
  // The entered hex's entry counts; the other one says something else.
  SetEntry(game, kToCol, kToRow, kFromCol, kFromRow, c.code1, c.code2);
  SetEntry(game, kFromCol, kFromRow, kToCol, kToRow, kRiver, kTrack);
  testing::AddCounter(game, kMover, c.side, c.type, MakeGrid(kFromCol, kFromRow), "04", c.movement, 1, 1);

  game.CurCol = kFromCol;
  game.CurRow = kFromRow;
  PhaseMovementControl(game);
  ASSERT_TRUE(game.CounterSelected);
  const std::string before = game.Main.MovementInfo[3];
  t.ui.Clear();

  game.CurCol = kToCol;
  game.CurRow = kToRow;
  PhaseMovementControl(game);

  const CounterRecord& mover = game.Counters[kMover];
  EXPECT_EQ(game.MPLeft, c.mpLeft);
  if (c.refusal != nullptr) {
    ASSERT_EQ(t.ui.Texts(), std::vector<std::string>{c.refusal});
    EXPECT_EQ(mover.Grid, MakeGrid(kFromCol, kFromRow));
    EXPECT_EQ(mover.Path[1], kBlank);
    EXPECT_EQ(game.Hexes[kFromCol][kFromRow].Stack[1], kMover);
    EXPECT_EQ(game.Hexes[kToCol][kToRow].StackCount, 0);
    EXPECT_TRUE(game.CounterSelected);
    EXPECT_EQ(game.Main.MovementInfo[3], before);
    return;
  }
  EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
  EXPECT_EQ(mover.Grid, MakeGrid(kToCol, kToRow));
  EXPECT_EQ(mover.Path[1], MakeGrid(kToCol, kToRow));
  EXPECT_EQ(game.PathCount, 1);
  EXPECT_EQ(game.Hexes[kToCol][kToRow].Stack[1], kMover);
  EXPECT_EQ(game.Hexes[kFromCol][kFromRow].StackCount, 0);
  EXPECT_EQ(game.CounterSelected, c.moveGoesOn);
  EXPECT_EQ(mover.Moved, !c.moveGoesOn);
  if (c.moveGoesOn) {
    EXPECT_EQ(game.Main.MovementInfo[3], FormatSingle(c.mpLeft));
  } else {
    EXPECT_EQ(game.Main.MovementInfo[3], " ");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veldor
