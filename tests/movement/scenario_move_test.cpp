// A move in the real new game, played through the map clicks and End Phase.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "app/toolbar.h"
#include "data/ui.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"
#include "support/fixture.h"
#include "support/invariants.h"

namespace veldor {
namespace {

using testing::CentreX;
using testing::CentreY;

TEST(ScenarioMove, EnteredHexesPassToTheMoverAtThePhaseEnd) {
  testing::TestGame t;
  Game& game = t.game;
  t.ui.defaultAnswer = kAnswerOk;
  const testing::TempFolder folder = testing::CopyProgramFolder();
  MDIMainLoad(game, folder.path);
  game.Main.open = false;  // no game window yet
  Toolbar1ButtonClick(game, "New");
  ASSERT_EQ(game.Phase, "Panzer");
  ASSERT_EQ(game.Owner, 1);
  ASSERT_EQ(game.Counters[1].Grid, "03,02");  // XLI Pz Korps, 6 points at step 3
  ASSERT_EQ(game.Hexes[4][2].Owner, 2);
  ASSERT_EQ(game.Hexes[4][3].Owner, 2);
  auto click = [&](int col, int row) { MapMouseDown(game, kLeftButton, 0, CentreX(col, row), CentreY(col, row)); };

  // Infantry may not move in the Panzer phase.
  t.ui.Clear();
  click(3, 1);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Only German Armors can move during this phase"});

  click(3, 2);
  EXPECT_EQ(game.Main.MovementInfo[0], "XLI Pz Korps");
  EXPECT_EQ(game.Main.MovementInfo[2], "6");
  click(4, 2);  // clear
  click(4, 3);  // city
  EXPECT_EQ(game.Main.MovementInfo[3], "4");
  click(4, 3);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_TRUE(testing::InvariantViolations(game).empty());
  EXPECT_EQ(game.Hexes[4][2].Owner, 2);  // only at the phase end

  t.ui.Clear();
  EndPhaseClick(game);
  EXPECT_EQ(t.ui.Texts().front(), "Ok to end German Panzer Movement Phase ?");
  EXPECT_EQ(game.Phase, "Combat");
  EXPECT_EQ(game.Hexes[4][2].Owner, 1);
  EXPECT_EQ(game.Hexes[4][3].Owner, 1);
  EXPECT_EQ(game.Hexes[3][2].Owner, 1);
  EXPECT_EQ(game.Counters[1].StartGrid, "04,03");
  EXPECT_FALSE(game.Counters[1].Moved);
  EXPECT_FALSE(game.Main.IsMoved[1].exists);
  EXPECT_TRUE(testing::InvariantViolations(game).empty());
}

}  // namespace
}  // namespace veldor
