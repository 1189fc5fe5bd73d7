/*
 * Tests the side panel. FrameDisplay picks the one frame and caption that match the phase. The
 * reinforcement and replacement strip scroll bars take their range from the box counts of each
 * side. The ComputeMax functions set Max and Enabled from the counts, and the SetValue functions
 * clamp a user move to that range and shift the strip only when the position actually changes.
 */
#include <gtest/gtest.h>

#include "map/side_panel.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

TEST(FrameDisplay, OneFrameByPhase) {
  struct Case {
    const char* phase;
    bool deploy, combat, movement;
    const char* caption;
  } cases[] = {
      {"Reinforcement", true, false, false, "Available Units"},
      {"Replacement", true, false, false, "Available Units"},
      {"Combat", false, true, false, "Combat Infos"},
      {"Panzer", false, false, true, "Movement Infos"},
      {"Rail", false, false, true, "Movement Infos"},
      {"Movement", false, false, true, "Movement Infos"},
  };
  // One TestGame serves every case, so each FrameDisplay call must also hide and disable the
  // frames the previous phase showed.
  TestGame t;
  for (const Case& c : cases) {
    t.game.Phase = c.phase;
    t.game.CombatStep = "Execute";
    FrameDisplay(t.game);
    const MainWindowView& v = t.game.Main;
    EXPECT_EQ(v.DeployFrame.Visible, c.deploy) << c.phase;
    EXPECT_EQ(v.CombatFrame.Visible, c.combat) << c.phase;
    EXPECT_EQ(v.MovementFrame.Visible, c.movement) << c.phase;
    EXPECT_EQ(v.DeployFrame.Enabled, c.deploy) << c.phase;
    EXPECT_EQ(v.CombatFrame.Enabled, c.combat) << c.phase;
    EXPECT_EQ(v.MovementFrame.Enabled, c.movement) << c.phase;
    EXPECT_EQ(v.InfoPanelCaption, c.caption) << c.phase;
  }
}

TEST(BoxScrollBars, RangeAndEnabledStateFollowTheCounts) {
  struct Case {
    int count, max;
    bool enabled;
  } cases[] = {{0, -3, false}, {3, 0, false}, {4, 1, true}, {22, 19, true}};
  for (const Case& c : cases) {
    TestGame t;
    // Index 0 is unused and indexes 1 and 2 are the two sides. Each box gets its count on a
    // different side, so the other side's bar keeps the zero-count values.
    t.game.RnfBoxCount = {0, c.count, 0};
    t.game.RepBoxCount = {0, 0, c.count};
    HSRnfBoxComputeMax(t.game);
    HSRepBoxComputeMax(t.game);
    const MainWindowView& v = t.game.Main;
    EXPECT_EQ(v.HSRnfBox[1].Max, c.max) << c.count;
    EXPECT_EQ(v.HSRnfBox[1].Enabled, c.enabled) << c.count;
    EXPECT_EQ(v.RnfLabel[1].Enabled, c.enabled) << c.count;
    EXPECT_EQ(v.HSRepBox[2].Max, c.max) << c.count;
    EXPECT_EQ(v.HSRepBox[2].Enabled, c.enabled) << c.count;
    EXPECT_TRUE(v.RepLabel[2].Enabled) << "replacement labels are never greyed";
    EXPECT_EQ(v.HSRnfBox[2].Max, -3);
    EXPECT_FALSE(v.RnfLabel[2].Enabled);
    EXPECT_EQ(v.HSRnfBox[1].Value, 0);
  }
}

TEST(BoxScrollBars, UserMovesAreClampedAndRunChangeOnlyWhenThePositionMoves) {
  TestGame t;
  t.game.RnfBoxCount = {0, 5, 0};
  HSRnfBoxComputeMax(t.game);
  // A count of 5 gives Max 2, so 7 clamps to 2 and the strip moves to -585 x 2 = -1170.
  HSRnfBoxSetValue(t.game, 1, 7);
  EXPECT_EQ(t.game.Main.HSRnfBox[1].Value, 2);
  EXPECT_DOUBLE_EQ(t.game.Main.RnfBoxLeft[1], -1170);

  t.game.Main.RnfBoxLeft[1] = 12345;  // shows whether Change runs
  // This is the same position as before, so Change must not run and the sentinel stays.
  HSRnfBoxSetValue(t.game, 1, 2);
  EXPECT_DOUBLE_EQ(t.game.Main.RnfBoxLeft[1], 12345);
  // -4 clamps to 0, which is a real move, so the strip returns to 0.
  HSRnfBoxSetValue(t.game, 1, -4);
  EXPECT_EQ(t.game.Main.HSRnfBox[1].Value, 0);
  EXPECT_DOUBLE_EQ(t.game.Main.RnfBoxLeft[1], 0);

  t.game.RepBoxCount = {0, 0, 4};
  HSRepBoxComputeMax(t.game);
  HSRepBoxSetValue(t.game, 2, 1);
  EXPECT_DOUBLE_EQ(t.game.Main.RepBoxLeft[2], -585);
  // Moving the side-2 replacement bar leaves side 1's strip alone.
  EXPECT_DOUBLE_EQ(t.game.Main.RepBoxLeft[1], 0);
}

TEST(BoxScrollBars, AShrinkingBoxPullsTheScrolledStripBack) {
  for (const bool rnf : {true, false}) {
    TestGame t;
    auto& counts = rnf ? t.game.RnfBoxCount : t.game.RepBoxCount;
    auto compute = rnf ? HSRnfBoxComputeMax : HSRepBoxComputeMax;
    auto setValue = rnf ? HSRnfBoxSetValue : HSRepBoxSetValue;
    // The references are bound once per iteration and stay valid because the TestGame lives for
    // the whole iteration.
    const ScrollBar& bar = rnf ? t.game.Main.HSRnfBox[1] : t.game.Main.HSRepBox[1];
    const double& left = rnf ? t.game.Main.RnfBoxLeft[1] : t.game.Main.RepBoxLeft[1];

    counts[1] = 5;
    compute(t.game);
    setValue(t.game, 1, 2);
    EXPECT_DOUBLE_EQ(left, -1170);
    counts[1] = 4;  // the range shrinks past the position
    // ComputeMax pulls Value down to the new Max of 1 and moves the strip to match, at -585.
    compute(t.game);
    EXPECT_EQ(bar.Value, 1);
    EXPECT_DOUBLE_EQ(left, -585);
    counts[1] = 3;
    compute(t.game);
    EXPECT_EQ(bar.Value, 0);
    EXPECT_DOUBLE_EQ(left, 0);
    EXPECT_FALSE(bar.Enabled);
  }
}

}  // namespace
}  // namespace veldor
