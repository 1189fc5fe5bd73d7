/*
 * Tests the counter strips of the Reinforcement and Replacement Boxes. A left press on the moving
 * side's strip picks the counter under the point, while a press outside the box's phase, with
 * another button or on another strip does nothing. A second pick is refused until the first is
 * deselected by pressing it again. The Boxes fixture fills both strips through BoxAppend, so the
 * lists, counts, picture places and scroll bar the tests read are all built by the code under
 * test. BoxTakeOut closes gaps, and RepAvailDisplay rewrites the replacement label of the moving
 * side.
 */
#include <gtest/gtest.h>

#include "map/side_panel.h"
#include "rules/reinforcement/box_strips.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::FillSmallMap;
using testing::TestGame;

// German Reinforcement phase with four German counters (ids 11-14) in the
// Reinforcement Box and two Russian ones (21, 22) in theirs.
struct Boxes : TestGame {
  // Owner 1 is the side to move, so strip 1 is the one a press may pick from; slots fill in append
  // order, giving slot k of strip 1 counter 10 + k.
  Boxes() {
    FillSmallMap(game);
    game.Phase = "Reinforcement";
    game.Owner = 1;
    for (int id : {11, 12, 13, 14}) Put(Box::Rnf, 1, id);
    for (int id : {21, 22}) Put(Box::Rnf, 2, id);
    // Counter 15, alone in the German Replacement Box, is what the Replacement tests pick from its
    // slot 1.
    Put(Box::Rep, 1, 15);
  }
  // Owner, grid text and picture existence are set before BoxAppend, which then places the picture
  // after the counters already in the strip.
  void Put(Box box, int side, int id) {
    game.Counters[id].Owner = side;
    game.Counters[id].Grid = box == Box::Rnf ? "Rnf" : "Rep";
    game.Main.Cnt[id].exists = true;
    BoxAppend(game, box, side, id);
  }
  // The y stays 100 throughout and only x is varied, so every case here turns on how x becomes a
  // slot.
  void Press(double x, int s = 1, int button = 1) { RnfBoxMouseDown(game, s, button, 0, x, 100); }
};

// The point is rounded half to even before the whole division by 585. So 584.5 rounds to 584,
// which divides to 0 and gives slot 1, while 1169.5 rounds to 1170, which divides to 2 and gives
// slot 3. 3 * 585 + 10 = 1765 divides to 3 and gives slot 4.
TEST(BoxStrips, TheSlotIsTheRoundedPointOverTheSlotWidth) {
  struct Case {
    double x;
    int slot;
  } cases[] = {{0, 1}, {584.5, 1}, {585, 2}, {2 * 585 - 0.5, 3}, {2 * 585 - 0.6, 2}, {3 * 585 + 10, 4},
               // The event's X is single precision: these two round as 584.5 and 1169.5.
               {584.50001, 1}, {2 * 585 - 0.50001, 3}};
  for (const Case& c : cases) {
    Boxes b;
    b.Press(c.x);
    EXPECT_EQ(b.game.RnfBoxSlot[1], c.slot) << c.x;
    // Slot k of strip 1 holds counter 10 + k, and the selection marker goes to that slot's left
    // edge, 585 * (k - 1).
    EXPECT_EQ(b.game.SelCounter, 10 + c.slot) << c.x;
    EXPECT_TRUE(b.game.CounterSelected);
    EXPECT_EQ(b.game.Main.IsSelect.container, Container::RnfBox);
    EXPECT_EQ(b.game.Main.IsSelect.side, 1);
    EXPECT_DOUBLE_EQ(b.game.Main.IsSelect.Left, 585.0 * (c.slot - 1));
    EXPECT_TRUE(b.game.Main.IsSelect.Visible);
  }
}

TEST(BoxStrips, PressesThatCountForNothing) {
  struct Case {
    const char* what;
    int strip;  // 1/2 Reinforcement of that side, 3 the German Replacement Box
    int button;
    const char* phase;
    double x;
  } cases[] = {
      {"the other side's strip", 2, 1, "Reinforcement", 10},
      {"the right button", 1, 2, "Reinforcement", 10},
      {"the Replacement Box in Reinforcement", 3, 1, "Reinforcement", 10},
      {"the Reinforcement Box in Replacement", 1, 1, "Replacement", 10},
      {"an empty slot", 1, 1, "Reinforcement", 4 * 585 + 10},
      {"beyond the last slot", 1, 1, "Reinforcement", 22 * 585 + 10},
  };
  // An empty slot is 4 * 585 + 10, slot 5 past the four counters, and beyond the last is slot 23;
  // every case must leave selection, both slot numbers and the message list untouched.
  for (const Case& c : cases) {
    Boxes b;
    b.game.Phase = c.phase;
    // Slot 9 matches no counter, so any press that wrote the slot at all would show here.
    b.game.RnfBoxSlot[1] = 9;
    if (c.strip == 3) {
      RepBoxMouseDown(b.game, 1, c.button, 0, c.x, 0);
    } else {
      b.Press(c.x, c.strip, c.button);
    }
    EXPECT_FALSE(b.game.CounterSelected) << c.what;
    EXPECT_EQ(b.game.SelCounter, 0) << c.what;
    EXPECT_EQ(b.game.RnfBoxSlot[1], 9) << c.what;
    EXPECT_EQ(b.game.RepBoxSlot[1], 0) << c.what;
    EXPECT_TRUE(b.ui.shown.empty()) << c.what;
  }
}

// With counter 12 picked from slot 2, a press on slot 3 or on the empty slot 6 (5 * 585 is exactly
// 5 widths) raises a critical message and keeps pick and slot. 585 + 500 = 1085 divides to 1, slot
// 2 again, which deselects without a message and leaves the slot number.
TEST(BoxStrips, ARefusedPressKeepsThePickAndItsSlotAndThePickedCounterDeselects) {
  Boxes b;
  b.Press(585 + 10);  // slot 2
  ASSERT_EQ(b.game.SelCounter, 12);
  for (double x : {2 * 585.0 + 10, 5 * 585.0}) {  // another counter, an empty slot
    b.Press(x);
    EXPECT_EQ(b.ui.LastText(), "You must deselect previous unit first");
    EXPECT_EQ(b.ui.shown.back().kind, MessageKind::Critical);
    EXPECT_EQ(b.game.RnfBoxSlot[1], 2);
    EXPECT_EQ(b.game.SelCounter, 12);
    EXPECT_TRUE(b.game.CounterSelected);
  }
  b.ui.Clear();
  b.Press(585 + 500);  // the picked counter again
  EXPECT_FALSE(b.game.CounterSelected);
  EXPECT_FALSE(b.game.Main.IsSelect.Visible);
  EXPECT_EQ(b.game.RnfBoxSlot[1], 2);
  EXPECT_TRUE(b.ui.shown.empty());

  // 3 * 585 = 1755 divides to 3, slot 4, counter 14.
  b.Press(3 * 585);  // picks normally again
  EXPECT_EQ(b.game.SelCounter, 14);
  EXPECT_EQ(b.game.RnfBoxSlot[1], 4);
}

TEST(BoxStrips, ReplacementBoxPicksInReplacementForTheSideToMove) {
  Boxes b;
  b.game.Phase = "Replacement";
  // x 300 divides to 0, slot 1 of the German Replacement Box, which holds counter 15.
  RepBoxMouseDown(b.game, 1, 1, 0, 300, 0);
  EXPECT_EQ(b.game.SelCounter, 15);
  EXPECT_EQ(b.game.RepBoxSlot[1], 1);
  EXPECT_EQ(b.game.Main.IsSelect.container, Container::RepBox);
}

TEST(BoxStrips, AppendPutsThePictureAtTheEndInFrontAndTakeOutClosesTheGap) {
  Boxes b;
  const MainWindowView& v = b.game.Main;
  EXPECT_EQ(b.game.RnfBoxCount[1], 4);
  EXPECT_EQ(b.game.RnfBoxList[1][4], 14);
  EXPECT_EQ(b.game.RnfBoxList[1][5], 0);
  for (int k = 1; k <= 4; ++k) {
    const CounterPicture& pic = v.Cnt[10 + k];
    EXPECT_EQ(pic.container, Container::RnfBox);
    EXPECT_EQ(pic.side, 1);
    EXPECT_DOUBLE_EQ(pic.Left, 585.0 * (k - 1));
    EXPECT_DOUBLE_EQ(pic.Top, 0);
    EXPECT_TRUE(pic.Visible);
  }
  // Each append brings its picture to the front, so the counter appended last lies over the
  // earlier ones.
  EXPECT_GT(v.Cnt[14].z, v.Cnt[13].z);
  EXPECT_EQ(v.Cnt[21].container, Container::RnfBox);
  EXPECT_EQ(v.Cnt[21].side, 2);
  EXPECT_EQ(v.Cnt[15].container, Container::RepBox);
  // Four counters give the strip's scroll bar a maximum of 1. After the take-out below, three give
  // 0 and disable it, and with the bar at 1 beforehand its value and the strip offset both fall
  // back to 0.
  EXPECT_EQ(v.HSRnfBox[1].Max, 1);
  EXPECT_TRUE(v.HSRnfBox[1].Enabled);

  HSRnfBoxSetValue(b.game, 1, 1);
  // Removing slot 2 shifts 13 and 14 one slot left and zeroes the freed end; the removed picture
  // keeps its place and container for the caller to move.
  BoxTakeOut(b.game, Box::Rnf, 1, 2);
  EXPECT_EQ(b.game.RnfBoxCount[1], 3);
  EXPECT_EQ((std::vector<int>(b.game.RnfBoxList[1].begin() + 1, b.game.RnfBoxList[1].begin() + 6)),
            (std::vector<int>{11, 13, 14, 0, 0}));
  EXPECT_DOUBLE_EQ(v.Cnt[11].Left, 0);
  EXPECT_DOUBLE_EQ(v.Cnt[13].Left, 585);
  EXPECT_DOUBLE_EQ(v.Cnt[14].Left, 1170);
  EXPECT_DOUBLE_EQ(v.Cnt[12].Left, 585) << "the removed picture is the caller's";
  EXPECT_EQ(v.Cnt[12].container, Container::RnfBox);
  EXPECT_EQ(v.HSRnfBox[1].Max, 0);
  EXPECT_EQ(v.HSRnfBox[1].Value, 0);
  EXPECT_DOUBLE_EQ(v.RnfBoxLeft[1], 0);
  EXPECT_FALSE(v.HSRnfBox[1].Enabled);

  // Taking out the last slot only zeroes it, so no picture moves.
  BoxTakeOut(b.game, Box::Rnf, 1, 3);  // the last slot
  EXPECT_EQ(b.game.RnfBoxCount[1], 2);
  EXPECT_EQ(b.game.RnfBoxList[1][3], 0);
  EXPECT_DOUBLE_EQ(v.Cnt[14].Left, 1170);

  // A counter taken from the map comes back at the end.
  b.game.Main.Cnt[12].container = Container::Map;
  b.game.Main.Cnt[12].Left = 3000;
  b.game.Main.Cnt[12].Visible = false;
  // Appending puts 12 in slot 3 at Left 585 * 2 = 1170, whatever container, place or visibility it
  // had, and in front of 22, the last counter appended before.
  BoxAppend(b.game, Box::Rnf, 1, 12);
  EXPECT_EQ(b.game.RnfBoxList[1][3], 12);
  EXPECT_EQ(v.Cnt[12].container, Container::RnfBox);
  EXPECT_DOUBLE_EQ(v.Cnt[12].Left, 1170);
  EXPECT_TRUE(v.Cnt[12].Visible);
  EXPECT_GT(v.Cnt[12].z, v.Cnt[22].z);
}

// Owner 1 writes the German label and owner 2 the Russian one, each with its side's points,
// negative points included; owner 0 writes neither, and an untouched label keeps its caption
// without a number.
TEST(RepAvailDisplay, RewritesOnlyTheLabelOfTheSideToMove) {
  struct Case {
    int owner, points;
    const char* german;
    const char* russian;
  } cases[] = {
      {1, 0, "German Replacements : 0", "Russian Replacements :"},
      {1, -2, "German Replacements : -2", "Russian Replacements :"},
      {2, 3, "German Replacements :", "Russian Replacements : 3"},
      {0, 3, "German Replacements :", "Russian Replacements :"},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.game.Owner = c.owner;
    t.game.RepPoints = {0, c.points, c.points};
    RepAvailDisplay(t.game);
    EXPECT_EQ(t.game.Main.RepLabel[1].Caption, c.german);
    EXPECT_EQ(t.game.Main.RepLabel[2].Caption, c.russian);
  }
}

}  // namespace
}  // namespace veldor
