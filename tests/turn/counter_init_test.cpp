/*
 * Tests the end-of-phase reset CounterInit on a map where every hex is Russian and the German side
 * is moving. Each case builds counters by hand and calls CounterInit once. It then checks the
 * hexes handed over along a counter's path, which counter and combat fields are cleared or kept,
 * and the selection state that is dropped.
 */
#include <gtest/gtest.h>

#include "data/text_fields.h"
#include "rules/turn/counter_init.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

// Every hex Russian; the German side ends a phase.
struct PhaseEnd : TestGame {
  // FillSmallMap with 2 makes every hex start Russian, so any hex that later reads Owner 1 was
  // handed over by CounterInit.
  PhaseEnd() {
    FillSmallMap(game, 2);
    game.Owner = 1;
  }
};

TEST(CounterInit, HexesEnteredPassToTheMovingSideAndTheStartHexKeepsItsOwner) {
  PhaseEnd t;
  // Moved from 03,04 through 04,04 to 05,04, still selected.
  AddCounter(t.game, 7, 1, 1, "05,04");
  CounterRecord& counter = t.game.Counters[7];
  counter.StartGrid = "03,04";
  counter.Path[1] = "04,04";
  counter.Path[2] = "05,04";
  // Hex 04,04 starts with no owner and no name, so the reset must write both fields rather than
  // leave them as they were.
  t.game.Hexes[4][4].Owner = 0;
  t.game.Hexes[4][4].OwnName = "";

  CounterInit(t.game);

  EXPECT_EQ(t.game.Hexes[4][4].Owner, 1);
  EXPECT_EQ(t.game.Hexes[4][4].OwnName, "Ge");
  EXPECT_EQ(t.game.Hexes[5][4].Owner, 1);
  EXPECT_EQ(t.game.Hexes[5][4].OwnName, "Ge");
  // The start hex 03,04 is not in Path, so it stays Russian: only the entered hexes change side.
  EXPECT_EQ(t.game.Hexes[3][4].Owner, 2);
  for (int k = 1; k <= kPathLength; ++k) EXPECT_EQ(counter.Path[k], kBlank) << k;
  EXPECT_EQ(counter.StartGrid, "05,04");
  EXPECT_EQ(counter.Grid, "05,04");
  // No other hex changed hands.
  int german = 0;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) german += t.game.Hexes[c][r].Owner == 1;
  }
  // Two German hexes match the two path entries, 04,04 and 05,04; a third would mean the start hex
  // or some unrelated hex was taken.
  EXPECT_EQ(german, 2);
}

TEST(CounterInit, ClearsMarksFlagsAndCombatFieldsButNotPositionsOrCombatMarkers) {
  PhaseEnd t;
  AddCounter(t.game, 3, 1, 2, "02,02", "04 02", "04 04", 1, 2);
  AddCounter(t.game, 4, 1, 1, "02,03");
  CounterRecord& moved = t.game.Counters[3];
  moved.Moved = true;
  moved.Replaced = true;
  moved.Step = 2;
  // StartGrid holds a box word here; the reset overwrites it with Grid, which is "02,02", while
  // Step 2 is kept.
  moved.StartGrid = "Rep";
  t.game.Main.IsMoved[3].exists = true;
  t.game.Main.IsMoved[3].Visible = true;
  CounterRecord& fighter = t.game.Counters[4];
  fighter.InAttack = true;
  fighter.InDefence = true;
  fighter.CombatGrid = "03,03";
  t.game.Main.IsCombat[4].exists = true;
  t.game.Main.IsCombat[4].Visible = true;
  t.game.SelCounter = 4;
  t.game.CounterSelected = true;
  t.game.CombatBuilding = true;
  t.game.CombatResolving = true;
  t.game.Main.IsSelect.Visible = true;

  CounterInit(t.game);

  EXPECT_FALSE(moved.Moved);
  EXPECT_FALSE(moved.Replaced);
  EXPECT_FALSE(t.game.Main.IsMoved[3].exists);
  EXPECT_FALSE(t.game.Main.IsMoved[3].Visible);
  EXPECT_EQ(moved.StartGrid, "02,02");
  EXPECT_EQ(moved.Step, 2);
  EXPECT_FALSE(fighter.InAttack);
  EXPECT_FALSE(fighter.InDefence);
  EXPECT_EQ(fighter.CombatGrid, kBlank);
  // The combat marker picture still exists, although the counter's combat flags and CombatGrid are
  // cleared.
  EXPECT_TRUE(t.game.Main.IsCombat[4].exists);
  EXPECT_EQ(t.game.Hexes[2][2].Stack[1], 3);
  EXPECT_EQ(t.game.Hexes[2][3].Stack[1], 4);
  EXPECT_EQ(t.game.SelCounter, 0);
  EXPECT_FALSE(t.game.CounterSelected);
  EXPECT_FALSE(t.game.CombatBuilding);
  EXPECT_FALSE(t.game.CombatResolving);
  EXPECT_FALSE(t.game.Main.IsSelect.Visible);
  // The reset shows no message box.
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST(CounterInit, SelectionOnABoxStripIsHiddenAndTheCounterStaysInItsBox) {
  PhaseEnd t;
  t.game.Counters[9].Value = 9;
  t.game.Counters[9].Owner = 1;
  t.game.Counters[9].Grid = "Rnf";
  t.game.Counters[9].StartGrid = "Rnf";
  t.game.RnfBoxList[1][1] = 9;
  t.game.RnfBoxCount[1] = 1;
  t.game.SelCounter = 9;
  t.game.CounterSelected = true;
  t.game.Main.IsSelect.container = Container::RnfBox;
  t.game.Main.IsSelect.side = 1;
  t.game.Main.IsSelect.Visible = true;

  CounterInit(t.game);

  EXPECT_FALSE(t.game.Main.IsSelect.Visible);
  EXPECT_FALSE(t.game.CounterSelected);
  // StartGrid is copied from Grid, so a boxed counter keeps "Rnf" in both fields and stays listed
  // in its strip.
  EXPECT_EQ(t.game.Counters[9].Grid, "Rnf");
  EXPECT_EQ(t.game.Counters[9].StartGrid, "Rnf");
  EXPECT_EQ(t.game.RnfBoxCount[1], 1);
  EXPECT_EQ(t.game.RnfBoxList[1][1], 9);
}

}  // namespace
}  // namespace veldor
