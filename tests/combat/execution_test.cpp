// The execution step: dropping combats without odds, choosing, confirming
// and rolling a combat, and removing it.
#include <string>

#include "combat_fixture.h"
#include "data/text_fields.h"

namespace veldor::combat_test {
namespace {

// Uses the plain fixture: Russians 20 to 24 of value 4 face Germans 1 to 5 just below them, where
// 8 against 4 gives 2:1 and 1 against 4 gives 0.
TEST_F(CombatTest, StartDropsCombatsWithoutOddsSilently) {
  // Five defenders in row 2; the second and fourth face too weak an attack.
  const int columns[] = {2, 4, 6, 8, 10};
  for (int i = 0; i < 5; ++i) {
    const bool weak = i == 1 || i == 3;
    Russian(20 + i, {columns[i], 2}, "04");
    German(1 + i, {columns[i], 3}, weak ? "01" : "08");
  }
  for (int i = 0; i < 4; ++i) Declare({columns[i], 2}, {{columns[i], 3}});
  // The last declaration is still open when the step ends.
  Click({columns[4], 2});
  Click({columns[4], 3});
  ASSERT_TRUE(game.CombatBuilding);

  // Combats 2 and 4 are dropped and the later ones move down, including the one still open, which
  // ends up closed.
  StartExecution();
  EXPECT_TRUE(Texts().empty());
  ASSERT_EQ(game.CombatCount, 3);
  EXPECT_EQ(game.Combats[1].Defender.Grid, "02,02");
  EXPECT_EQ(game.Combats[2].Defender.Grid, "06,02");
  EXPECT_EQ(game.Combats[3].Defender.Grid, "10,02");
  EXPECT_EQ(game.Combats[4].Defender.Grid, "");
  EXPECT_EQ(game.Combats[3].AttackerCount, 1);
  for (int col : {4, 8}) {
    EXPECT_FALSE(At({col, 2}).CombatDeclared);
    EXPECT_TRUE(At({col + 2, 2}).CombatDeclared);
  }
  // Both sides of a dropped combat lose their grid and their markers.
  for (int id : {21, 23, 2, 4}) {
    EXPECT_EQ(game.Counters[id].CombatGrid, kBlank);
    EXPECT_FALSE(game.Main.IsCombat[id].exists);
  }
  // Only the declared hexes stay marked: attackers' markers are hidden.
  for (int id : {20, 22, 24}) EXPECT_TRUE(game.Main.IsCombat[id].Visible);
  for (int id : {1, 3, 5}) {
    EXPECT_TRUE(game.Main.IsCombat[id].exists);
    EXPECT_FALSE(game.Main.IsCombat[id].Visible);
  }
  EXPECT_FALSE(game.CombatBuilding);
  EXPECT_FALSE(game.CombatResolving);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_FALSE(game.Main.IsSelect.Visible);
  EXPECT_EQ(game.SelCounter, 0);
  EXPECT_EQ(game.Main.CombatInfo[6], "Select a combat");
}

// Combat 1 sets counter 1 at its second step, worth 9, plus counter 2, worth 9, against 2: that is
// 18 against 2, or 9:1. Combat 2 sets 4 against 2, or 2:1.
class ExecutionTest : public CombatTest {
 protected:
  ExecutionTest() {
    Russian(30, kDef, "02");
    German(1, kNorth, "09 09", 2);
    German(2, kNorthEast, "09");
    Russian(31, {12, 5}, "02");
    German(3, {12, 6}, "04");
    Declare(kDef, {kNorth, kNorthEast});
    Declare({12, 5}, {{12, 6}});
    StartExecution();
  }
};

TEST_F(ExecutionTest, OddsAboveSixShowUncappedAndResolveAtSix) {
  // Every cell but [6][3] holds DE, so the NE result proves that the 9:1 combat is looked up at
  // odds 6 with die 3.
  FillResults("DE");
  game.CombatResults[6][3] = "NE";
  Roll(kDef, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Resolve Attack at 6:1", "Die = 3 Result = NE"}));
  EXPECT_EQ(game.FinalOdd, 6);
  // A "NE" ends the combat at once: the list and the frame are cleared.
  EXPECT_EQ(game.CombatCount, 1);
  EXPECT_EQ(game.Combats[1].Defender.Grid, "12,05");
  EXPECT_FALSE(At(kDef).CombatDeclared);
  EXPECT_FALSE(game.CombatResolving);
  for (int id : {30, 1, 2}) {
    EXPECT_EQ(game.Counters[id].CombatGrid, kBlank);
    EXPECT_FALSE(game.Main.IsCombat[id].exists);
  }
  EXPECT_EQ(game.Counters[30].Grid, "06,05");
  EXPECT_EQ(game.Main.CombatInfo[6], "Select a combat");

  t.ui.Clear();
  Click(kDef);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Choose a Declared combat hex"});
}

// Though resolution is capped at 6, the frame and the stored final odds keep the uncapped 9.
TEST_F(ExecutionTest, TheFrameShowsTheStoredOddsWhileTheQuestionIsOpen) {
  FillResults("NE");
  t.ui.Answer({kAnswerCancel});
  Click(kDef);
  EXPECT_EQ(game.Main.CombatInfo[3], "9:1");
  EXPECT_EQ(game.Main.CombatInfo[4], "9:1");
  EXPECT_EQ(game.Combats[1].FinalOdd, 9);
}

TEST_F(ExecutionTest, CancelKeepsTheCombatForLater) {
  FillResults("NE");
  t.ui.Answer({kAnswerCancel});
  Click(kDef);  // nothing is rolled: the scripted die would fail the test
  EXPECT_EQ(game.CombatCount, 2);
  EXPECT_TRUE(At(kDef).CombatDeclared);
  EXPECT_FALSE(game.CombatResolving);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_FALSE(game.Main.IsSelect.Visible);
  // These are the markers of attackers 1 and 2, still shown after the cancel.
  EXPECT_TRUE(game.Main.IsCombat[1].Visible);
  EXPECT_TRUE(game.Main.IsCombat[2].Visible);
  EXPECT_EQ(game.Main.CombatInfo[0], "06,05");

  // The other combat is resolved while these attackers stay marked.
  game.CombatResults[2][4] = "NE";
  Roll({12, 5}, 4);
  EXPECT_EQ(game.CombatCount, 1);
  EXPECT_TRUE(game.Main.IsCombat[1].Visible);
  // Combat 1 was already first, so it keeps slot 1.
  EXPECT_EQ(game.Combats[1].Defender.Grid, "06,05");
}

TEST_F(ExecutionTest, OnlyDeclaredHexesCanBeChosen) {
  // kNorth holds an attacker and kSouth is empty; neither is a declared hex.
  for (Hex hex : {kNorth, kSouth, Hex{0, 0}}) {
    t.ui.Clear();
    Click(hex);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Choose a Declared combat hex"});
    EXPECT_FALSE(game.CombatResolving);
  }
}

TEST_F(ExecutionTest, AnUnknownResultEndsTheCombatWithoutEffect) {
  FillResults("XX");
  Roll(kDef, 2);
  // The unknown code is still reported together with the die.
  EXPECT_EQ(t.ui.LastText(), "Die = 2 Result = XX");
  EXPECT_EQ(game.CombatCount, 1);
  EXPECT_FALSE(game.CombatResolving);
  // The defender keeps its step and its hex keeps one counter.
  EXPECT_EQ(game.Counters[30].Step, 1);
  EXPECT_EQ(At(kDef).StackCount, 1);
}

TEST_F(ExecutionTest, WhileResolvingAClickOnAnotherDeclaredHexIsNoChoice) {
  // AL puts the combat into the Attacker Step Loss sub-phase, where clicks are read as the choice
  // of an attacking unit.
  FillResults("AL");
  Roll(kDef);
  t.ui.Clear();
  Click({12, 5});
  EXPECT_EQ(Texts(), std::vector<std::string>{"Choose an involved attacking unit for step loss"});
  // CurCombat stays on the combat being resolved.
  EXPECT_EQ(game.CurCombat, 1);
  EXPECT_TRUE(game.CombatResolving);
  EXPECT_EQ(game.SubPhase, "Attacker Step Loss");
}

}  // namespace
}  // namespace veldor::combat_test
