/*
 * Tests how MapMouseDown sends a press on the map according to its button. A right press turns the
 * stack on the hex and redraws its counters. A left press goes to the handler of the current
 * phase, whose first message shows where it went. Other buttons only move the current hex. Every
 * test starts from a filled small map and presses at hex centres.
 */
#include <gtest/gtest.h>

#include "rules/turn/click_dispatch.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::CentreX;
using testing::CentreY;
using testing::FillSmallMap;
using testing::TestGame;

struct OnMap : TestGame {
  OnMap() {
    FillSmallMap(game);
    game.CounterPictureFailureShown = true;
  }
  // Presses at the hex's centre in map units, with modifier 0.
  void Press(int button, int col, int row) { MapMouseDown(game, button, 0, CentreX(col, row), CentreY(col, row)); }
};

TEST(MapMouseDown, RightPressTurnsATwoCounterStackAndRedrawsIt) {
  OnMap t;
  // The label "02,01" places the counter on column 2, row 1, the hex pressed below.
  AddCounter(t.game, 3, 1, 1, "02,01");
  AddCounter(t.game, 4, 1, 2, "02,01");  // on top
  t.Press(kRightButton, 2, 1);
  const HexRecord& hex = t.game.Hexes[2][1];
  EXPECT_EQ(t.game.CurCol, 2);
  EXPECT_EQ(t.game.CurRow, 1);
  EXPECT_EQ(hex.Stack[1], 3);
  EXPECT_EQ(hex.Stack[2], 4);
  // The new top counter is drawn up and to the left, in front.
  EXPECT_EQ(t.game.Main.Cnt[4].Left, 944.0);
  EXPECT_EQ(t.game.Main.Cnt[4].Top, 568.0);
  EXPECT_EQ(t.game.Main.Cnt[3].Left, 865.5);
  EXPECT_EQ(t.game.Main.Cnt[3].Top, 430.5);
  EXPECT_GT(t.game.Main.Cnt[3].z, t.game.Main.Cnt[4].z);

  t.Press(kRightButton, 2, 1);
  EXPECT_EQ(hex.Stack[1], 4);
  EXPECT_EQ(hex.Stack[2], 3);
  // After a second turn counter 4 takes the place counter 3 had, so the two counters have swapped.
  EXPECT_EQ(t.game.Main.Cnt[4].Left, 865.5);
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST(MapMouseDown, RightPressLeavesTheSelectedTopCounterOnTop) {
  OnMap t;
  AddCounter(t.game, 3, 1, 1, "05,05");
  AddCounter(t.game, 4, 1, 2, "05,05");
  t.game.SelCounter = 4;
  t.game.CounterSelected = true;
  t.Press(kRightButton, 5, 5);
  // With the top counter selected, the press leaves the stack as it was.
  EXPECT_EQ(t.game.Hexes[5][5].Stack[1], 4);

  // Once deselected the same press turns the stack; a counter picked from a
  // box strip stands on no hex and blocks nothing.
  t.game.SelCounter = 9;
  t.Press(kRightButton, 5, 5);
  EXPECT_EQ(t.game.Hexes[5][5].Stack[1], 3);
}

TEST(MapMouseDown, RightPressOnAnEmptyHexOrOffTheMapDoesNothing) {
  OnMap t;
  AddCounter(t.game, 3, 1, 1, "05,05");
  const double left = t.game.Main.Cnt[3].Left;
  const long z = t.game.Main.Cnt[3].z;
  t.Press(kRightButton, 6, 6);
  EXPECT_EQ(t.game.CurCol, 6);
  // A point beyond the hexes gives no hex, and the current hex falls back to column 0, row 0,
  // which gains no counters.
  MapMouseDown(t.game, kRightButton, 0, 10700.0, 9050.0);
  EXPECT_EQ(t.game.CurCol, 0);
  EXPECT_EQ(t.game.CurRow, 0);
  EXPECT_EQ(t.game.Hexes[0][0].StackCount, 0);
  // A lone counter is redrawn in place.
  t.Press(kRightButton, 5, 5);
  EXPECT_EQ(t.game.Main.Cnt[3].Left, left);
  // Redrawing may raise the counter's z but never lower it.
  EXPECT_GE(t.game.Main.Cnt[3].z, z);
  EXPECT_TRUE(t.ui.shown.empty());
}

struct DispatchCase {
  const char* phase;
  const char* step;
  const char* firstMessage;  // what the phase's handler answers; nullptr none
};

TEST(MapMouseDown, LeftPressGoesToTheHandlerOfThePhase) {
  // A moved German infantry counter of a side without replacement points.
  const DispatchCase cases[] = {
      {"Reinforcement", "", "Abort unit deployment ?"},
      {"Replacement", "", nullptr},
      {"Panzer", "", "Only German Armors can move during this phase"},
      {"Rail", "", "Abort unit move ?"},
      {"Movement", "", "Abort unit move ?"},
      {"End", "", "Abort unit move ?"},
      {"Combat", "Declare", "Choose an enemy hex to attack"},
      {"Combat", "Execute", "Choose a Declared combat hex"},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " " + c.step);
    // A fresh game for each case, so nothing one handler changed carries into the next;
    // SCOPED_TRACE names the case in any failure.
    OnMap t;
    AddCounter(t.game, 5, 1, 1, "04,04");
    t.game.Counters[5].Moved = true;
    t.game.Main.IsMoved[5].exists = true;
    t.game.Phase = c.phase;
    t.game.CombatStep = c.step;
    // Each question is answered Cancel, so the handler stops after its first message.
    t.ui.defaultAnswer = kAnswerCancel;

    t.Press(kLeftButton, 4, 4);

    if (c.firstMessage != nullptr) {
      EXPECT_FALSE(t.ui.shown.empty());
      // Indexed only when a message exists, so an empty list fails the test without reading past
      // its end.
      if (!t.ui.shown.empty()) { EXPECT_EQ(t.ui.shown[0].text, c.firstMessage); }
    } else {
      EXPECT_TRUE(t.ui.shown.empty());
      // The Replacement handler shows no message; the label showing zero points is the sign that
      // it ran.
      EXPECT_EQ(t.game.Main.RepLabel[1].Caption, "German Replacements : 0");
    }
  }
}

TEST(MapMouseDown, LeftPressOffTheMapStillReachesTheHandler) {
  OnMap t;
  t.game.Phase = "Combat";
  t.game.CombatStep = "Declare";
  MapMouseDown(t.game, kLeftButton, 0, 10700.0, 9050.0);
  EXPECT_EQ(t.game.CurCol, 0);
  // The phase handler still runs, and its one message is the only one shown.
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Choose an enemy hex to attack"});
}

TEST(MapMouseDown, OtherButtonsOnlySetTheCurrentHex) {
  OnMap t;
  AddCounter(t.game, 3, 1, 1, "05,05");
  AddCounter(t.game, 4, 1, 2, "05,05");
  t.game.Phase = "Combat";
  t.game.CombatStep = "Declare";
  // Button 4 is neither the left nor the right button, so the stack keeps its order and no handler
  // speaks.
  t.Press(4, 5, 5);
  EXPECT_EQ(t.game.CurCol, 5);
  EXPECT_EQ(t.game.CurRow, 5);
  EXPECT_EQ(t.game.Hexes[5][5].Stack[1], 4);
  EXPECT_TRUE(t.ui.shown.empty());
}

}  // namespace
}  // namespace veldor
