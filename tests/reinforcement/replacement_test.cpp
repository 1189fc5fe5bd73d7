// Spending replacement points: a step for a reduced counter, or a counter
// back from the Replacement Box; both taken back with their point.
#include <gtest/gtest.h>

#include <vector>

#include "data/text_fields.h"
#include "data/ui.h"
#include "rules/reinforcement/replacement.h"
#include "reinforcement/box_fixture.h"

namespace veldor {
namespace {

using testing::AddBoxedCounter;
using testing::AddCounter;
using testing::ExpectSound;
using testing::TestGame;

// Set up in the constructor at step 1 of MaxStep 2, so one step can be replaced.
constexpr int kReduced = 1;  // German, on (6,6), step 1 of 2

// German Replacement phase with 2 points: counters 5, 6, 7 in the German
// Replacement Box; own replacement hexes (4,4) (11) and (5,6) (13); a
// Russian hex (9,5); everything else German.
class Replacement : public TestGame {
 public:
  // The stub pictures folder makes bitmap names comparable through Picture. Two points allow one
  // step replacement and one counter to come back in the same phase.
  Replacement() {
    testing::FillSmallMap(game, 1);
    game.ImagesFolder = testing::StubPicturesFolder();
    game.Phase = "Replacement";
    game.Owner = 1;
    game.RepPoints[1] = 2;
    game.Hexes[4][4].SecondTerrain = 11;
    game.Hexes[5][6].SecondTerrain = 13;
    game.Hexes[9][5].Owner = 2;
    AddCounter(game, kReduced, 1, 1, "06,06", "04 02", "04 04", 1, 2);
    for (int id : {5, 6, 7}) AddBoxedCounter(game, Box::Rep, id, 1);
  }

  // The side comes from game.Owner, so a fixture whose owner changes picks from that side's box.
  void Pick(int slot) { RepBoxMouseDown(game, game.Owner, 1, 0, (slot - 1) * 585.0 + 100.0, 100.0); }

  void Click(int col, int row) {
    game.CurCol = col;
    game.CurRow = row;
    PhaseReplacementControl(game);
  }

  std::vector<int> Box() const {
    return {game.RepBoxList[1].begin() + 1, game.RepBoxList[1].begin() + 1 + game.RepBoxCount[1]};
  }

  // Builds the expected bitmap path. For counter 1 at step 2 this is the folder followed by
  // "Ge1-2.bmp".
  std::string Picture(int id, int step) const {
    return game.ImagesFolder + "Ge" + std::to_string(id) + "-" + std::to_string(step) + ".bmp";
  }

  // Gives every hex of column 1, rows 1 to kRows, to side 2. The tests expect this to leave German
  // hexes with no supply route.
  void CutOffFromTheEdge() {
    for (int r = 1; r <= kRows; ++r) game.Hexes[1][r].Owner = 2;
  }
};

// The points run 2 → 1 (step bought) → 0 (counter back). The two take-backs then refund them, 0 →
// 1 → 2. The returned counter goes to the end of the box, {6,7,5}, at Left 2*585.
TEST(ReplacementPoints, TwoSpentThenBothTakenBackAndRefunded) {
  Replacement t;
  Game& game = t.game;
  t.Click(6, 6);
  EXPECT_EQ(game.Counters[kReduced].Step, 2);
  EXPECT_TRUE(game.Counters[kReduced].Replaced);
  EXPECT_TRUE(game.Counters[kReduced].Moved);
  EXPECT_TRUE(game.Main.IsMoved[kReduced].Visible);
  EXPECT_EQ(game.Main.Cnt[kReduced].bitmap, t.Picture(kReduced, 2));
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 1");

  t.Pick(1);
  t.Click(4, 4);
  const CounterRecord& back = game.Counters[5];
  EXPECT_EQ(back.Grid, "04,04");
  EXPECT_EQ(back.StartGrid, "Rep");
  EXPECT_EQ(back.Step, 1);
  EXPECT_TRUE(back.Replaced);
  EXPECT_TRUE(back.Moved);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_EQ(game.Main.Cnt[5].container, Container::Map);
  EXPECT_EQ(game.Hexes[4][4].Stack[1], 5);
  EXPECT_EQ(t.Box(), (std::vector<int>{6, 7}));
  EXPECT_EQ(game.RepPoints[1], 0);
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 0");
  EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
  ExpectSound(game);

  // One Ok for each of the two take-back prompts that follow.
  t.ui.Answer({kAnswerOk, kAnswerOk});
  t.Click(6, 6);
  EXPECT_EQ(game.Counters[kReduced].Step, 1);
  EXPECT_FALSE(game.Counters[kReduced].Replaced);
  EXPECT_FALSE(game.Counters[kReduced].Moved);
  EXPECT_EQ(game.Counters[kReduced].Grid, "06,06");
  EXPECT_EQ(game.Hexes[6][6].Stack[1], kReduced);
  EXPECT_EQ(game.Main.Cnt[kReduced].bitmap, t.Picture(kReduced, 1));
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 1");

  t.Click(4, 4);  // back to the end of the box, not to its first slot
  EXPECT_EQ(t.Box(), (std::vector<int>{6, 7, 5}));
  EXPECT_EQ(back.Grid, "Rep");
  EXPECT_EQ(back.StartGrid, "Rep");
  EXPECT_FALSE(back.Replaced);
  EXPECT_FALSE(game.Main.IsMoved[5].exists);
  EXPECT_EQ(game.Main.Cnt[5].container, Container::RepBox);
  EXPECT_EQ(game.Main.Cnt[5].Left, 2 * 585.0);
  EXPECT_EQ(game.Hexes[4][4].StackCount, 0);
  EXPECT_EQ(game.RepPoints[1], 2);
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 2");
  EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{"Abort unit replacement ?", "Abort unit replacement ?"}));
  ExpectSound(game);
}

// MaxStep 3 would allow another step, but a counter already Replaced gets the take-back question
// instead. Cancel keeps step 2 and the spent point. The label is still redrawn over "stale".
TEST(ReplacementPoints, OneReplacementPerCounterAndCancelKeepsIt) {
  Replacement t;
  Game& game = t.game;
  game.Counters[kReduced].MaxStep = 3;
  t.Click(6, 6);
  game.Main.RepLabel[1].Caption = "stale";
  t.ui.Answer({kAnswerCancel});
  t.Click(6, 6);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Abort unit replacement ?"});
  EXPECT_EQ(game.Counters[kReduced].Step, 2);
  EXPECT_TRUE(game.Counters[kReduced].Replaced);
  EXPECT_EQ(game.RepPoints[1], 1);
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 1");
}

// With 0 or negative points, a click on a reduced counter or a replacement hex only redraws the
// label with that value. The picked counter stays selected and nothing is asked.
TEST(ReplacementPoints, NoPointsOrFullStrengthOnlyRedrawTheLabel) {
  for (int points : {0, -2}) {
    Replacement t;
    Game& game = t.game;
    game.RepPoints[1] = points;
    const std::string label = "German Replacements : " + std::to_string(points);
    t.Click(6, 6);
    EXPECT_EQ(game.Main.RepLabel[1].Caption, label);
    EXPECT_EQ(game.Counters[kReduced].Step, 1);
    EXPECT_FALSE(game.Counters[kReduced].Replaced);

    t.Pick(2);
    game.Main.RepLabel[1].Caption = "stale";
    t.Click(4, 4);
    EXPECT_EQ(game.Main.RepLabel[1].Caption, label);
    EXPECT_TRUE(game.CounterSelected);
    EXPECT_EQ(t.Box(), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
  }

  Replacement t;
  Game& game = t.game;
  // Counters at their MaxStep, 1 of 1 and 2 of 2, take no step and spend no point.
  AddCounter(game, 2, 1, 2, "08,08", "06", "06", 1, 1);
  AddCounter(game, 3, 1, 2, "08,02", "06 04", "06 06", 2, 2);
  t.Click(8, 8);
  t.Click(8, 2);
  EXPECT_EQ(game.Counters[2].Step, 1);
  EXPECT_EQ(game.Counters[3].Step, 2);
  EXPECT_FALSE(game.Counters[2].Moved || game.Counters[3].Moved);
  EXPECT_EQ(game.RepPoints[1], 2);
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 2");
  EXPECT_TRUE(t.ui.shown.empty());

  // The other side's counter and an empty hex change nothing, not even the label.
  AddCounter(game, 30, 2, 1, "09,05", "04 02", "04 04", 1, 2);
  game.Main.RepLabel[1].Caption = "stale";
  t.Click(9, 5);
  t.Click(7, 7);
  // Unlike clicks on own counters, these clicks leave the label untouched.
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "stale");
  EXPECT_EQ(game.Counters[30].Step, 1);
}

// The first part shows that a step also needs a supply route. The second part shows that a step
// taken back drops only one step, 3 to 2 of 3, and refunds the point (1 back to 2).
TEST(ReplacementStep, NeedsSupplyAndTakesBackOneStepOfThree) {
  Replacement t;
  Game& game = t.game;
  t.CutOffFromTheEdge();
  t.Click(6, 6);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"No valid supply route to this unit"});
  EXPECT_EQ(game.Counters[kReduced].Step, 1);
  EXPECT_FALSE(game.Counters[kReduced].Moved);
  EXPECT_EQ(game.RepPoints[1], 2);

  Replacement u;
  AddCounter(u.game, 2, 1, 2, "08,08", "06 05 04", "06 06 06", 2, 3);
  u.Click(8, 8);
  EXPECT_EQ(u.game.Counters[2].Step, 3);
  EXPECT_EQ(u.game.Main.Cnt[2].bitmap, u.Picture(2, 3));
  u.ui.Answer({kAnswerOk});
  u.Click(8, 8);
  EXPECT_EQ(u.game.Counters[2].Step, 2);
  EXPECT_EQ(u.game.Main.Cnt[2].bitmap, u.Picture(2, 2));
  EXPECT_EQ(u.game.Counters[2].Grid, "08,08");
  EXPECT_EQ(u.game.Hexes[8][8].Stack[1], 2);
  EXPECT_EQ(u.game.RepPoints[1], 2);
  ExpectSound(u.game);
}

// prepare is an optional hook run on the fixture before the pick.
struct BringBackCase {
  const char* name;
  int col;
  int row;
  void (*prepare)(Replacement&);
  const char* refusal;  // nullptr when the counter comes back
};

// Off the map and the other side's hexes are refused as unfriendly before terrain is checked. The
// cases accept own column-1 hexes without replacement terrain but refuse own column-14 hexes.
const BringBackCase kBringBackCases[] = {
    {"OtherSidesHex", 9, 5, nullptr, "Choose a friendly hex"},
    {"OffTheMap", 0, 0, nullptr, "Choose a friendly hex"},
    {"PlainOwnHex", 7, 7, nullptr, "Choose a valid replacement hex"},
    {"OwnHexOnTheEnemyEdge", 14, 5, nullptr, "Choose a valid replacement hex"},
    {"NoSupplyPath", 4, 4, [](Replacement& t) { t.CutOffFromTheEdge(); }, "No valid supply route to this unit"},
    {"FullHex", 4, 4,
     [](Replacement& t) {
       // Two counters already fill the hex, so a third is refused.
       AddCounter(t.game, 20, 1, 1, "04,04");
       AddCounter(t.game, 21, 1, 1, "04,04");
     },
     "Running Overstack in hex"},
    {"ReplacementHexWithOneCounter", 5, 6, [](Replacement& t) { AddCounter(t.game, 20, 1, 1, "05,06"); }, nullptr},
    {"OwnEdgeHexAmongEnemies", 1, 7,
     [](Replacement& t) {
       AddCounter(t.game, 30, 2, 1, "02,07");
       AddCounter(t.game, 31, 2, 1, "01,08");
     },
     nullptr},
    {"ReplacementHexNextToEnemyWithAPathOut", 4, 4, [](Replacement& t) { AddCounter(t.game, 30, 2, 1, "05,04"); },
     nullptr},
};

class BringBack : public ::testing::TestWithParam<BringBackCase> {};

TEST_P(BringBack, PlacesOrRefuses) {
  const BringBackCase& c = GetParam();
  Replacement t;
  Game& game = t.game;
  // Runs before the pick, so added counters are in place before the selection and the click.
  if (c.prepare != nullptr) c.prepare(t);
  // Slot 2 holds counter 6. On success, counter 7 closes up to slot 2 at Left 585.
  t.Pick(2);
  t.Click(c.col, c.row);
  const CounterRecord& counter = game.Counters[6];
  if (c.refusal != nullptr) {
    EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{c.refusal});
    EXPECT_TRUE(game.CounterSelected);
    EXPECT_EQ(game.SelCounter, 6);
    EXPECT_EQ(counter.Grid, "Rep");
    EXPECT_FALSE(counter.Replaced);
    EXPECT_EQ(t.Box(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(game.RepPoints[1], 2);
  } else {
    EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
    EXPECT_EQ(counter.Grid, MakeGrid(c.col, c.row));
    EXPECT_EQ(game.Hexes[c.col][c.row].Stack[1], 6);
    EXPECT_TRUE(counter.Replaced);
    EXPECT_EQ(t.Box(), (std::vector<int>{5, 7}));
    EXPECT_EQ(game.Main.Cnt[7].Left, 585.0);
    EXPECT_EQ(game.RepPoints[1], 1);
  }
  // Whatever the outcome, hex (4,4) ends with Visited false, so no mark is left on it.
  EXPECT_FALSE(game.Hexes[4][4].Visited);
  ExpectSound(game);
}

INSTANTIATE_TEST_SUITE_P(Replacement, BringBack, ::testing::ValuesIn(kBringBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An own city hex, main terrain 4 and second terrain 13, amid enemy hexes. Side 2 may bring a
// counter back there without a route, while side 1 is refused for lack of supply.
TEST(BringBackObjectiveCity, RussiansNeedNoPathThereGermansDo) {
  for (int side : {1, 2}) {
    TestGame t;
    Game& game = t.game;
    // 3 - side names the other side, 1 becoming 2 and 2 becoming 1, so the whole map belongs to
    // the enemy except the city.
    testing::FillSmallMap(game, 3 - side);
    game.ImagesFolder = testing::StubPicturesFolder();
    game.Phase = "Replacement";
    game.Owner = side;
    game.RepPoints[side] = 1;
    HexRecord& city = game.Hexes[7][5];
    city.Owner = side;
    city.MainTerrain = 4;
    city.SecondTerrain = 13;
    AddBoxedCounter(game, Box::Rep, 5, side);
    // x = 100 falls in slot 1, which holds counter 5.
    RepBoxMouseDown(game, side, 1, 0, 100.0, 100.0);
    game.CurCol = 7;
    game.CurRow = 5;
    PhaseReplacementControl(game);
    if (side == 2) {
      EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
      EXPECT_EQ(game.Counters[5].Grid, "07,05");
      EXPECT_EQ(game.Main.RepLabel[2].Caption, "Russian Replacements : 0");
    } else {
      EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"No valid supply route to this unit"});
      EXPECT_EQ(game.Counters[5].Grid, "Rep");
    }
  }
}

}  // namespace
}  // namespace veldor
