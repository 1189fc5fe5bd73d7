// The Reinforcement and Replacement phases of the real new game, played
// through the map and box clicks and End Phase.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/toolbar.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"
#include "reinforcement/box_fixture.h"

namespace veldor {
namespace {

using testing::CentreX;
using testing::CentreY;
using testing::ExpectSound;

struct ScenarioGame : testing::TestGame {
  const testing::TempFolder folder = testing::CopyProgramFolder();
  explicit ScenarioGame(bool standardSetUp) {
    MDIMainLoad(game, folder.path);
    game.Main.open = false;  // no game window yet
    ui.Answer({standardSetUp ? kAnswerOk : kAnswerCancel});
    Toolbar1ButtonClick(game, "New");
  }
  void Click(int col, int row) { MapMouseDown(game, kLeftButton, 0, CentreX(col, row), CentreY(col, row)); }
  void PickRnf(int slot) { RnfBoxMouseDown(game, game.Owner, 1, 0, (slot - 1) * 585.0 + 100.0, 100.0); }
  void PickRep(int slot) { RepBoxMouseDown(game, game.Owner, 1, 0, (slot - 1) * 585.0 + 100.0, 100.0); }
};

TEST(ScenarioPhases, GermanSetUpByHandThroughTheReinforcementPhase) {
  ScenarioGame s(false);
  Game& game = s.game;
  ASSERT_EQ(game.Phase, "Reinforcement");
  ASSERT_EQ(game.RnfBoxCount[1], 15);
  ASSERT_EQ(game.RnfBoxList[1][1], 1);

  s.PickRnf(1);
  s.Click(4, 3);  // a Russian victory hex
  EXPECT_EQ(s.ui.LastText(), "Choose a Setup hex");
  s.Click(3, 2);
  s.PickRnf(1);   // counter 2 has moved up to slot 1
  s.Click(3, 2);  // on top of counter 1
  s.PickRnf(1);
  s.Click(2, 2);  // a set-up and replacement hex
  EXPECT_EQ(game.Hexes[3][2].StackCount, 2);
  EXPECT_EQ(game.RnfBoxCount[1], 12);
  ExpectSound(game);

  s.ui.Answer({kAnswerOk});
  s.Click(3, 2);  // counter 2 goes back to the end of the box
  EXPECT_EQ(s.ui.LastText(), "Abort unit deployment ?");
  EXPECT_EQ(game.RnfBoxCount[1], 13);
  EXPECT_EQ(game.RnfBoxList[1][13], 2);
  EXPECT_EQ(game.Hexes[3][2].Stack[1], 1);
  ExpectSound(game);

  s.ui.Answer({kAnswerOk});
  EndPhaseClick(game);
  EXPECT_EQ(s.ui.LastText(), "They are still units in the Reinforcement Box. Continue anyway ?");
  ASSERT_EQ(game.Phase, "Replacement");
  EXPECT_EQ(game.Counters[1].StartGrid, "03,02");
  EXPECT_EQ(game.Counters[3].StartGrid, "02,02");
  EXPECT_EQ(game.Counters[2].StartGrid, "Rnf");

  // No deployment can be taken back now, and with no points nothing is asked.
  s.ui.Clear();
  s.Click(3, 2);
  s.Click(2, 2);
  EXPECT_TRUE(s.ui.shown.empty()) << s.ui.LastText();
  EXPECT_EQ(game.Main.RepLabel[1].Caption, "German Replacements : 0");
  ExpectSound(game);
}

// What a combat elimination does to counter id: off its hex, into its side's
// Replacement Box at step 1.
void Eliminate(Game& game, int id) {
  CounterRecord& counter = game.Counters[id];
  HexUpdateOld(game, GridColumn(counter.Grid), GridRow(counter.Grid));
  counter.Grid = "Rep";
  counter.StartGrid = "Rep";
  counter.Step = 1;
  CounterLoadPicture(game, id, 1);
  BoxAppend(game, Box::Rep, counter.Owner, id);
}

TEST(ScenarioPhases, RussianReplacementPhaseSpendsTakesBackAndEnds) {
  ScenarioGame s(true);
  Game& game = s.game;
  ASSERT_EQ(game.Phase, "Panzer");
  // As if the German turn had cost the Russians a step and a counter.
  constexpr int kReduced = 23;  // 20th Army on 09,04, 2 steps
  constexpr int kEliminated = 16;
  ASSERT_EQ(game.Counters[kReduced].Grid, "09,04");
  game.Counters[kReduced].Step = 1;
  CounterLoadPicture(game, kReduced, 1);
  Eliminate(game, kEliminated);
  game.ValRep[2] = 1;
  s.ui.defaultAnswer = kAnswerOk;
  for (int ends = 0; ends < 8 && !(game.Owner == 2 && game.Phase == "Replacement"); ++ends) EndPhaseClick(game);
  ASSERT_EQ(game.Owner, 2);
  ASSERT_EQ(game.Phase, "Replacement");
  ASSERT_EQ(game.RepPoints[2], 2);
  ExpectSound(game);

  s.ui.Clear();
  s.Click(9, 4);
  EXPECT_EQ(game.Counters[kReduced].Step, 2);
  s.PickRep(1);
  s.Click(12, 2);  // a Russian replacement hex
  EXPECT_EQ(game.Counters[kEliminated].Grid, "12,02");
  EXPECT_EQ(game.RepBoxCount[2], 0);
  EXPECT_EQ(game.Main.RepLabel[2].Caption, "Russian Replacements : 0");
  EXPECT_TRUE(s.ui.shown.empty()) << s.ui.LastText();

  s.Click(9, 4);  // taken back, the point refunded ...
  EXPECT_EQ(s.ui.LastText(), "Abort unit replacement ?");
  EXPECT_EQ(game.Counters[kReduced].Step, 1);
  EXPECT_EQ(game.RepPoints[2], 1);
  s.Click(9, 4);  // ... and spent again
  EXPECT_EQ(game.Counters[kReduced].Step, 2);
  EXPECT_EQ(game.Main.Cnt[kReduced].bitmap, CounterBitmapFile(game, kReduced, 2));
  ExpectSound(game);

  s.ui.Clear();
  EndPhaseClick(game);
  EXPECT_EQ(s.ui.Texts().front(), "Ok to end Russian Replacement Phase ?");
  EXPECT_EQ(game.Phase, "Rail");
  EXPECT_EQ(game.Counters[kEliminated].StartGrid, "12,02");
  EXPECT_FALSE(game.Counters[kEliminated].Replaced);
  EXPECT_FALSE(game.Counters[kReduced].Moved);
  // In the Rail phase a click on the brought-back counter selects it for a move.
  s.Click(12, 2);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_EQ(game.SelCounter, kEliminated);
  ExpectSound(game);
}

}  // namespace
}  // namespace veldor
