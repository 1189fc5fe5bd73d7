/*
 * Tests GameOwnerInit, which starts a player turn. It hands the move to the other side, rolls snow
 * attrition, sets replacement points and the reinforcement flag from the turn chart, boxes the
 * counters due this turn and picks the first phase. The TurnStart fixture stops turn 5 just before
 * `side` moves. Scripted dice are checked afterwards, so the number and order of rolls and victim
 * picks are part of each test. Each case calls GameOwnerInit once, then compares the messages
 * shown, the box lists, the counter fields and the counter pictures.
 */
#include <gtest/gtest.h>

#include "data/text_fields.h"
#include "rules/turn/player_turn.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

// Turn 5 of a small game; `side` is about to start its player turn.
struct TurnStart : TestGame {
  // Owner starts as the other side because GameOwnerInit hands the move over. TurnChart[5] gives 2
  // replacement points to side 1 and 1 to side 2, with Rnf flag "N" for both; index 0 is unused.
  explicit TurnStart(int side, const std::string& weather = "Clear") {
    FillSmallMap(game);
    game.PanelTurn = 1;
    game.PanelPhase = 2;
    game.PanelHex = 3;
    game.PanelUnit = 4;
    game.Turn = 5;
    game.Owner = side == 1 ? 2 : 1;
    game.Weather = weather;
    game.TurnChart[5] = TurnRecord{weather, {0, 2, 1}, {"", "N", "N"}};
    // The images folder is not laid out here; its failure box is not the point.
    game.CounterPictureFailureShown = true;
  }
  // A counter that is not on the map: in a box or not yet arrived.
  void Offmap(int id, int owner, const std::string& grid, int arrival, int step = 1) {
    // The counter is rebuilt from scratch with Grid equal to StartGrid, a blank path and a picture
    // that exists, so only GameOwnerInit can put it in a box.
    CounterRecord& counter = game.Counters[id];
    counter = CounterRecord{};
    counter.Value = id;
    counter.Name = "Unit " + std::to_string(id);
    counter.OwnName = owner == 1 ? "Ge" : "Ru";
    counter.Owner = owner;
    counter.Type = 1;
    counter.Grid = grid;
    counter.StartGrid = grid;
    counter.Step = step;
    counter.MaxStep = 2;
    counter.Reinforcement = arrival;
    counter.CombatGrid = kBlank;
    for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
    game.Main.Cnt[id].exists = true;
  }
};

struct AttritionCase {
  int side;
  int die;
  bool strikes;
};

// A Snow start strikes when the die is below 6 for side 1 and below 3 for side 2: a 5 strikes the
// Germans, while a 3 spares the Russians.
TEST(GameOwnerInit, SnowAttritionStrikesGermansBelowSixAndRussiansBelowThree) {
  const AttritionCase cases[] = {
      {1, 1, true},  {1, 2, true},  {1, 5, true},  {1, 6, false}, {2, 1, true},
      {2, 2, true},  {2, 3, false}, {2, 4, false}, {2, 6, false},
  };
  for (const AttritionCase& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " die " + std::to_string(c.die));
    TurnStart t(c.side, "Snow");
    AddCounter(t.game, 12, c.side, 1, "03,07", "04 02", "04 04", 2, 2);
    // A counter of the other side is also on the map and keeps its Step 2, so only the moving side
    // is exposed.
    AddCounter(t.game, 30, 3 - c.side, 1, "09,07", "04 02", "04 04", 2, 2);
    t.dice.PushDie(c.die);
    // With one candidate the pick is 1 of 1; it is queued only when the die strikes, so the
    // empty-queue check below catches any draw too many or too few.
    if (c.strikes) t.dice.PushPick(1, 1);

    GameOwnerInit(t.game);

    EXPECT_EQ(t.game.Owner, c.side);
    EXPECT_TRUE(t.dice.values.empty());
    EXPECT_EQ(t.game.Counters[12].Step, c.strikes ? 1 : 2);
    EXPECT_EQ(t.game.Counters[30].Step, 2);
    const std::string name = t.game.Counters[12].Name;
    if (c.strikes) {
      EXPECT_EQ(t.ui.shown.size(), 1u);
      if (!t.ui.shown.empty()) {
        EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Information);
        // The grid 03,07 appears as (3,7), with the leading zeros dropped.
        EXPECT_EQ(t.ui.shown[0].text, name + " (3,7) has suffered from attrition.");
      }
      // It stays in its hex, with the picture of its new step.
      EXPECT_EQ(t.game.Counters[12].Grid, "03,07");
      // A two-step counter loses one step and stays first in its hex's stack.
      EXPECT_EQ(t.game.Hexes[3][7].Stack[1], 12);
    } else {
      EXPECT_TRUE(t.ui.shown.empty());
    }
  }
}

TEST(GameOwnerInit, NoAttritionRollOutsideSnow) {
  for (const char* weather : {"Clear", "Mud", "Rain"}) {
    SCOPED_TRACE(weather);
    TurnStart t(1, weather);
    AddCounter(t.game, 12, 1, 1, "03,07", "04 02", "04 04", 2, 2);
    GameOwnerInit(t.game);  // the scripted die fails the test if rolled
    EXPECT_EQ(t.game.Counters[12].Step, 2);
    EXPECT_TRUE(t.ui.shown.empty());
  }
}

TEST(GameOwnerInit, AttritionPicksAmongArrivedCountersOnTheMapInIdOrder) {
  TurnStart t(1, "Snow");
  t.Offmap(2, 1, "Rnf", 3);                                        // in a box
  AddCounter(t.game, 4, 1, 1, "02,02", "04 02", "04 04", 2, 2);    // candidate 1
  AddCounter(t.game, 6, 1, 1, "04,02", "04 02", "04 04", 2, 2);    // arrived this very turn
  // Reinforcement 5 equals the current turn, so counter 6 is not a candidate even though it is on
  // the map.
  t.game.Counters[6].Reinforcement = 5;
  AddCounter(t.game, 8, 1, 1, "10,03", "04 02", "04 04", 1, 2);    // candidate 2
  t.game.Counters[8].Reinforcement = 1;
  t.Offmap(9, 1, "Rep", 1);                                        // in a box
  t.Offmap(11, 1, "07,07", 9);                                     // not yet arrived
  AddCounter(t.game, 20, 2, 1, "12,03", "04 02", "04 04", 1, 2);   // other side
  // The Replacement Box already holds counter 9, so a one-step victim lands in slot 2.
  t.game.RepBoxList[1][1] = 9;
  t.game.RepBoxCount[1] = 1;
  t.game.DestroyedUnits = {0, 3, 4};
  // Die 5 strikes a German. The candidates in id order are 4 and 8, so pick 2 of 2 selects counter
  // 8.
  t.dice.PushDie(5);
  t.dice.PushPick(2, 2);

  GameOwnerInit(t.game);

  // A one-step victim goes to the end of the Replacement Box.
  const CounterRecord& victim = t.game.Counters[8];
  EXPECT_EQ(victim.Grid, "Rep");
  EXPECT_EQ(victim.StartGrid, "Rep");
  EXPECT_EQ(victim.Step, 1);
  EXPECT_EQ(t.game.RepBoxCount[1], 2);
  EXPECT_EQ(t.game.RepBoxList[1][2], 8);
  EXPECT_EQ(t.game.Hexes[10][3].StackCount, 0);
  EXPECT_EQ(t.game.Hexes[10][3].Stack[1], 0);
  EXPECT_EQ(t.game.Main.Cnt[8].container, Container::RepBox);
  EXPECT_EQ(t.game.Main.Cnt[8].side, 1);
  // Slot 2 of the strip sits one width of 585 from the left; the first slot is at 0.
  EXPECT_EQ(t.game.Main.Cnt[8].Left, 585.0);
  EXPECT_EQ(t.game.Main.Cnt[8].Top, 0.0);
  EXPECT_TRUE(t.game.Main.Cnt[8].Visible);
  // Attrition is no combat loss.
  EXPECT_EQ(t.game.DestroyedUnits[1], 3);
  EXPECT_EQ(t.game.DestroyedUnits[2], 4);
  ASSERT_EQ(t.ui.shown.size(), 1u);
  EXPECT_EQ(t.ui.shown[0].text, "Ge unit 8 (10,3) has suffered from attrition.");
  // The others are untouched.
  EXPECT_EQ(t.game.Counters[4].Step, 2);
  EXPECT_EQ(t.game.Counters[6].Step, 2);
}

TEST(GameOwnerInit, SnowWithoutCandidateRollsTheDieButChangesNothing) {
  // The die comes first, so it is rolled even when nobody can be struck;
  // the victim pick is never drawn.
  const AttritionCase cases[] = {{2, 1, true}, {2, 5, false}, {1, 3, true}};
  for (const AttritionCase& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " die " + std::to_string(c.die));
    TurnStart t(c.side, "Snow");
    // Counter 21 sits in a box and counter 22 arrives only on turn 7, so no counter qualifies.
    t.Offmap(21, c.side, "Rnf", 2);
    t.Offmap(22, c.side, "04,04", 7);
    t.game.RnfBoxList[c.side][1] = 21;
    t.game.RnfBoxCount[c.side] = 1;
    t.dice.PushDie(c.die);
    t.dice.PushPick(1, 1);  // must stay unused

    GameOwnerInit(t.game);

    // One value remains and it is the pick, which shows that the die is rolled before any victim
    // is looked for.
    EXPECT_EQ(t.dice.values.size(), 1u);
    EXPECT_TRUE(t.ui.shown.empty());
    EXPECT_EQ(t.game.RepBoxCount[c.side], 0);
    EXPECT_EQ(t.game.Counters[22].Grid, "04,04");
  }
}

TEST(GameOwnerInit, TurnChartGivesFlagAndPointsPlusRate) {
  struct Case {
    int side;
    int chart;
    int rate;
    int turn;
    int points;
  };
  // Points are the side's chart value plus its ValRep rate: 2 + 1 = 3 and 1 - 2 = -1. In turn 1
  // the German side gets 0 despite 3 + 2, while the Russian side gets 3 + 2 = 5.
  const Case cases[] = {
      {1, 2, 1, 5, 3},
      {2, 1, -2, 5, -1},
      {2, 0, 0, 1, 0},
      {1, 3, 2, 1, 0},  // the German player turn of turn 1 has no points
      {2, 3, 2, 1, 5},  // the Russian one has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " turn " + std::to_string(c.turn));
    TurnStart t(c.side);
    t.game.Turn = c.turn;
    // Rnf flags "N" for side 1 and "Y" for side 2 are copied into RnfDue.
    t.game.TurnChart[c.turn] = TurnRecord{"Clear", {0, 0, 0}, {"", "N", "Y"}};
    t.game.TurnChart[c.turn].Rep[c.side] = c.chart;
    t.game.ValRep[c.side] = c.rate;

    GameOwnerInit(t.game);

    EXPECT_EQ(t.game.RepPoints[c.side], c.points);
    EXPECT_EQ(t.game.RnfDue[c.side], c.side == 1 ? "N" : "Y");
    const std::string label = (c.side == 1 ? "German Replacements : " : "Russian Replacements : ") +
                              std::to_string(c.points);
    EXPECT_EQ(t.game.Main.RepLabel[c.side].Caption, label);
    // The other side's label keeps its text.
    EXPECT_EQ(t.game.Main.RepLabel[3 - c.side].Caption,
              c.side == 1 ? "Russian Replacements :" : "German Replacements :");
    // Side 2 has flag "Y" here but no counter is due or boxed, and the turn still opens in
    // Replacement.
    EXPECT_EQ(t.game.Phase, "Replacement");
    EXPECT_EQ(Panel(t.game, 2), c.side == 1 ? "German Replacement Phase" : "Russian Replacement Phase");
  }
}

TEST(GameOwnerInit, ArrivalsGoToTheirBoxesInIdOrderReplacementBoxAnnouncedFirst) {
  TurnStart t(2);
  t.game.TurnChart[5].Rnf[2] = "Y";
  t.Offmap(25, 2, "08,05", 5, 2);
  // Counters due on turn 5 with Grid "Rep" go to the Replacement Box; those with any other grid go
  // to the Reinforcement Box, appended after counter 33.
  t.Offmap(23, 2, "Rep", 5);
  t.Offmap(27, 2, "Rnf", 5);
  t.Offmap(29, 2, "09,09", 5);
  t.Offmap(31, 2, "09,09", 6);  // next turn
  t.Offmap(5, 1, "02,02", 5);   // the other side's
  // One Russian counter already waits from an earlier turn.
  t.Offmap(33, 2, "Rnf", 4);
  t.game.RnfBoxList[2][1] = 33;
  t.game.RnfBoxCount[2] = 1;

  GameOwnerInit(t.game);

  // Counter 33 stays first, then 25, 27 and 29 in id order. Counter 27 already read "Rnf" but was
  // not in the list, so it is added and counted.
  EXPECT_EQ(t.game.RnfBoxCount[2], 4);
  EXPECT_EQ(t.game.RnfBoxList[2][1], 33);
  EXPECT_EQ(t.game.RnfBoxList[2][2], 25);
  EXPECT_EQ(t.game.RnfBoxList[2][3], 27);
  EXPECT_EQ(t.game.RnfBoxList[2][4], 29);
  EXPECT_EQ(t.game.RepBoxCount[2], 1);
  EXPECT_EQ(t.game.RepBoxList[2][1], 23);
  for (int id : {25, 27, 29}) {
    EXPECT_EQ(t.game.Counters[id].Grid, "Rnf") << id;
    EXPECT_EQ(t.game.Counters[id].StartGrid, "Rnf") << id;
    EXPECT_EQ(t.game.Main.Cnt[id].container, Container::RnfBox) << id;
    EXPECT_TRUE(t.game.Main.Cnt[id].Visible) << id;
  }
  // The fourth slot is at 3 × 585.
  EXPECT_EQ(t.game.Main.Cnt[29].Left, 3 * 585.0);
  EXPECT_EQ(t.game.Counters[23].Grid, "Rep");
  EXPECT_EQ(t.game.Counters[23].StartGrid, "Rep");
  EXPECT_EQ(t.game.Main.Cnt[23].container, Container::RepBox);
  EXPECT_EQ(t.game.Counters[31].Grid, "09,09");
  EXPECT_EQ(t.game.RnfBoxCount[1], 0);
  // Scroll bars follow the counts.
  EXPECT_EQ(t.game.Main.HSRnfBox[2].Max, 1);
  EXPECT_EQ(t.game.Main.HSRepBox[2].Max, -2);
  // The Replacement Box message comes before the Reinforcement Box one, and each counts only the
  // counters added by this call.
  const std::vector<std::string> expected = {"1 units have been added to the Replacement Box",
                                             "3 units have been added to the Reinforcement Box"};
  EXPECT_EQ(t.ui.Texts(), expected);
  EXPECT_EQ(t.game.Phase, "Reinforcement");
  EXPECT_EQ(Panel(t.game, 2), "Russian Reinforcement Phase");
}

TEST(GameOwnerInit, CountersAlreadyBoxedAreNeitherAddedNorCounted) {
  TurnStart t(2);
  t.game.TurnChart[5].Rnf[2] = "Y";
  // A game start boxed both of them already.
  t.Offmap(24, 2, "Rnf", 5);
  t.Offmap(26, 2, "Rep", 5);
  t.game.RnfBoxList[2][1] = 24;
  t.game.RnfBoxCount[2] = 1;
  t.game.RepBoxList[2][1] = 26;
  t.game.RepBoxCount[2] = 1;

  GameOwnerInit(t.game);

  // Being in the list, not the counter's Grid, decides: both counters were already listed, so
  // nothing is appended or announced, and the phase is still Reinforcement.
  EXPECT_EQ(t.game.RnfBoxCount[2], 1);
  EXPECT_EQ(t.game.RepBoxCount[2], 1);
  EXPECT_EQ(t.game.RnfBoxList[2][2], 0);
  EXPECT_TRUE(t.ui.shown.empty());
  EXPECT_EQ(t.game.Phase, "Reinforcement");

  // With one more arrival the message counts only that one.
  TurnStart u(2);
  u.game.TurnChart[5].Rnf[2] = "Y";
  u.Offmap(24, 2, "Rnf", 5);
  u.Offmap(28, 2, "06,06", 5);
  u.game.RnfBoxList[2][1] = 24;
  u.game.RnfBoxCount[2] = 1;
  GameOwnerInit(u.game);
  EXPECT_EQ(u.game.RnfBoxCount[2], 2);
  // Counter 24 was already listed, so it is left out of the count.
  EXPECT_EQ(u.ui.Texts(), std::vector<std::string>{"1 units have been added to the Reinforcement Box"});
}

TEST(GameOwnerInit, NoArrivalWithoutTheTurnChartFlag) {
  TurnStart t(1);
  // With flag "N" a counter due this turn stays where it is and its picture stays hidden.
  t.game.TurnChart[5].Rnf[1] = "N";
  t.Offmap(5, 1, "02,02", 5);

  GameOwnerInit(t.game);

  EXPECT_EQ(t.game.RnfBoxCount[1], 0);
  EXPECT_EQ(t.game.Counters[5].Grid, "02,02");
  EXPECT_FALSE(t.game.Main.Cnt[5].Visible);
  EXPECT_TRUE(t.ui.shown.empty());
  EXPECT_EQ(t.game.Phase, "Replacement");
  EXPECT_EQ(Panel(t.game, 2), "German Replacement Phase");
}

}  // namespace
}  // namespace veldor
