// Carrying out each result code, click by click.
#include <string>

#include "combat_fixture.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "rules/turn/phase_machine.h"

namespace veldor::combat_test {
namespace {

// A second combat stays declared far away, so that finishing the first one
// never ends the phase.
class ResultTest : public CombatTest {
 protected:
  // Russian counter 39 at (13,9) and German counter 19 at (13,10) make the far combat; Start
  // declares it second, after the combat under test, so it is the one that Ended expects still to
  // be counted.
  ResultTest() {
    Russian(39, {13, 9}, "01");
    German(19, {13, 10}, "04");
  }

  // The tested combat is declared first and the far one second, then execution starts, the results
  // are filled with `code` and the tested hex is rolled, so that its combat resolves with `code`.
  // Clearing the UI afterwards leaves each test's text checks seeing only what its own clicks
  // show.
  void Start(const std::string& code, std::vector<Hex> attackers) {
    Declare(kDef, attackers);
    Declare({13, 9}, {{13, 10}});
    StartExecution();
    FillResults(code);
    Roll(kDef);
    t.ui.Clear();
  }

  // Checks every record an eliminated counter leaves: its own grid and start grid set to "Rep",
  // its step put back to 1 and its combat links cleared, its id in the side's box list at `slot`,
  // and its on-screen counter moved to the box with the step-1 picture and its combat marker
  // hidden. Slots count from 1, in the order counters are eliminated.
  void ExpectInReplacementBox(int id, int side, int slot) {
    const CounterRecord& counter = game.Counters[id];
    EXPECT_EQ(counter.Grid, "Rep");
    EXPECT_EQ(counter.StartGrid, "Rep");
    EXPECT_EQ(counter.Step, 1);
    EXPECT_EQ(counter.CombatGrid, kBlank);
    EXPECT_FALSE(counter.InAttack || counter.InDefence);
    EXPECT_EQ(game.RepBoxList[side][slot], id);
    EXPECT_EQ(game.Main.Cnt[id].container, Container::RepBox);
    EXPECT_EQ(game.Main.Cnt[id].side, side);
    EXPECT_EQ(game.Main.Cnt[id].bitmap, CounterBitmapFile(game, id, 1));
    EXPECT_FALSE(game.Main.IsCombat[id].Visible);
  }

  // The tested combat is over when only the far combat is still counted and no result is being
  // carried out.
  bool Ended() const { return game.CombatCount == 1 && !game.CombatResolving; }
};

TEST_F(ResultTest, AttackerLossTakesAStepFromTheChosenAttacker) {
  German(1, kNorth, "04 03", 2);
  German(2, kNorthEast, "04 03", 2);
  Russian(30, kDef, "02");
  Start("AL", {kNorth, kNorthEast});
  EXPECT_EQ(game.SubPhase, "Attacker Step Loss");
  EXPECT_EQ(game.Main.CombatInfo[5], "AL");
  EXPECT_EQ(game.Main.CombatInfo[6], "Attacker Step Loss");

  // Clicks on the defender, an uninvolved hex, the far combat's attacker and hex (0,0) are each
  // refused with the same prompt, and the result stays pending.
  for (Hex hex : {kDef, kSouth, Hex{13, 10}, Hex{0, 0}}) {
    Click(hex);
    EXPECT_EQ(t.ui.LastText(), "Choose an involved attacking unit for step loss");
    EXPECT_TRUE(game.CombatResolving);
  }
  Click(kNorthEast);
  // Only the chosen counter loses a step, from 2 to 1, and its picture changes to the step-1 one;
  // the other attacker keeps both steps.
  EXPECT_EQ(game.Counters[2].Step, 1);
  EXPECT_EQ(game.Counters[1].Step, 2);
  EXPECT_EQ(game.Main.Cnt[2].bitmap, CounterBitmapFile(game, 2, 1));
  EXPECT_EQ(game.AttLossSteps, 0);
  // A lost step adds minus its own entry in the Combat text: counter 2 loses its second step,
  // whose entry in "04 03" is 03, so the value is -3.
  EXPECT_EQ(game.AttLossValue, -3);
  EXPECT_TRUE(Ended());
}

// An attacker with one step left has no step to lose and is eliminated: it goes into the German
// box at slot 1, and only the German count of destroyed units goes up.
TEST_F(ResultTest, AttackerLossAtStepOneEliminates) {
  German(1, kNorth, "04");
  Russian(30, kDef, "02");
  Start("AL", {kNorth});
  Click(kNorth);
  ExpectInReplacementBox(1, 1, 1);
  EXPECT_EQ(game.RepBoxCount[1], 1);
  EXPECT_EQ(game.DestroyedUnits[1], 1);
  EXPECT_EQ(game.DestroyedUnits[2], 0);
  EXPECT_EQ(At(kNorth).StackCount, 0);
  EXPECT_TRUE(Ended());
}

// DE needs no click: the defender goes at once, even with two steps, yet the emptied hex stays
// Russian and its combat marker is gone.
TEST_F(ResultTest, DefenderEliminatedWhateverItsSteps) {
  German(1, kNorth, "09");
  Russian(30, kDef, "04 02", 2);
  Start("DE", {kNorth});
  EXPECT_TRUE(Ended());
  ExpectInReplacementBox(30, 2, 1);
  EXPECT_EQ(game.DestroyedUnits[2], 1);
  EXPECT_EQ(At(kDef).StackCount, 0);
  EXPECT_EQ(At(kDef).Stack[1], 0);
  EXPECT_EQ(At(kDef).Owner, 2);
  EXPECT_FALSE(game.Main.IsCombat[30].exists);
}

// The step loss eliminates the single-step defender, so no retreat follows and the combat ends; a
// click on the attacker is refused first.
TEST_F(ResultTest, StepLossAtStepOneLeavesNoRetreat) {
  German(1, kNorth, "09");
  Russian(30, kDef, "02");
  Start("DRL", {kNorth});
  EXPECT_EQ(game.SubPhase, "Defender Step Loss");
  Click(kNorth);
  EXPECT_EQ(t.ui.LastText(), "Choose an involved defending unit for step loss");
  Click(kDef);
  ExpectInReplacementBox(30, 2, 1);
  EXPECT_EQ(game.DestroyedUnits[2], 1);
  EXPECT_TRUE(Ended());
}

TEST_F(ResultTest, StepLossThenRetreatThroughAFriendIntoEnemyGround) {
  German(1, kNorth, "09");
  Russian(30, kDef, "04 02", 2);
  Russian(31, {6, 7}, "02");
  Start("DRL", {kNorth});
  Click(kDef);
  EXPECT_EQ(game.Counters[30].Step, 1);
  EXPECT_EQ(game.Main.Cnt[30].bitmap, CounterBitmapFile(game, 30, 1));
  EXPECT_EQ(game.DefLossValue, -2);
  EXPECT_EQ(game.SubPhase, "Defender Retreat");
  EXPECT_EQ(game.Main.CombatInfo[5], "DRL");
  EXPECT_EQ(game.Main.CombatInfo[6], "Defender Retreat");

  t.ui.Clear();
  // A hex clicked before any counter is chosen for the retreat is refused.
  Click(kSouth);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Choose a valid defending unit for retreat"});
  Click(kDef);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_EQ(game.SelCounter, 30);

  t.ui.Clear();
  // A hex that is not next to the counter, the counter's own hex and hex (0,0) are each refused,
  // and the counter stays at "06,05".
  for (Hex hex : {Hex{6, 7}, kDef, Hex{0, 0}}) {
    Click(hex);
    EXPECT_EQ(t.ui.LastText(), "Choose an adjacent hex to retreat into");
  }
  EXPECT_EQ(game.Counters[30].Grid, "06,05");

  // Into empty German ground next to the defender hex: it changes hands at
  // once, and the counter must go on.
  Click(kSouth);
  EXPECT_EQ(game.Counters[30].Grid, "06,06");
  EXPECT_EQ(At(kSouth).Owner, 2);
  EXPECT_EQ(At(kSouth).OwnName, "Ru");
  EXPECT_EQ(At(kSouth).Stack[1], 30);
  EXPECT_EQ(At(kDef).StackCount, 0);
  EXPECT_TRUE(game.CounterSelected);
  // The selection frame and the combat marker follow the counter's picture to each new hex.
  EXPECT_EQ(game.Main.IsSelect.Left, game.Main.Cnt[30].Left);
  EXPECT_EQ(game.Main.IsCombat[30].Left, game.Main.Cnt[30].Left);

  // Through a hex holding a friend.
  Click({6, 7});
  EXPECT_EQ(At({6, 7}).StackCount, 2);
  EXPECT_EQ(At({6, 7}).Stack[1], 30);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_TRUE(game.CombatResolving);

  // The move to (6,8) ends the retreat: 31 is on top of (6,7) again, the new hex turns Russian,
  // and nothing is destroyed.
  Click({6, 8});
  EXPECT_EQ(At({6, 8}).Stack[1], 30);
  EXPECT_EQ(At({6, 7}).Stack[1], 31);
  EXPECT_EQ(At({6, 8}).Owner, 2);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(At(kDef).Owner, 2);
  EXPECT_EQ(game.Counters[30].CombatGrid, kBlank);
  EXPECT_FALSE(game.Main.IsCombat[30].exists);
  // With the result carried out, the info line goes back to asking for a combat.
  EXPECT_EQ(game.Main.CombatInfo[6], "Select a combat");
  EXPECT_EQ(game.DestroyedUnits[2], 0);
}

// kSouth already holds Russians 31 and 32, so the retreat into it is refused with the overstack
// text, and the counter stays at the defender hex, still selected.
TEST_F(ResultTest, RetreatRefusedIntoAFullHex) {
  German(1, kNorth, "09");
  Russian(30, kDef, "02");
  Russian(31, kSouth, "02");
  Russian(32, kSouth, "02");
  Start("DR", {kNorth});
  EXPECT_EQ(game.SubPhase, "Defender Retreat");
  Click(kDef);
  Click(kSouth);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Running Overstack in hex"});
  EXPECT_EQ(game.Counters[30].Grid, "06,05");
  EXPECT_TRUE(game.CounterSelected);
}

// One target hex that the retreat may not enter, and whether a German counter is placed in it
// before the combat starts.
struct EnemyGroundCase {
  const char* name;
  Hex target;
  bool germanInside;  // a German counter stands in the target
};

// Gives gtest the case name to print when a parameter is shown in a failure.
void PrintTo(const EnemyGroundCase& c, std::ostream* os) { *os << c.name; }

class EnemyGroundTest : public ResultTest, public ::testing::WithParamInterface<EnemyGroundCase> {};

// Cancel on the question leaves the counter where it was and still selected; OK eliminates it
// instead of moving it, so in neither answer does the target change hands.
TEST_P(EnemyGroundTest, OkEliminatesCancelKeepsTheCounterSelected) {
  const EnemyGroundCase& c = GetParam();
  German(1, kNorth, "09");
  Russian(30, kDef, "02");
  if (c.germanInside) German(5, c.target, "01");
  Start("DR", {kNorth});
  Click(kDef);

  t.ui.Answer({kAnswerCancel});
  Click(c.target);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Eliminate unit for retreating in enemy ZOC ?"});
  EXPECT_EQ(game.Counters[30].Grid, "06,05");
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_TRUE(game.CombatResolving);
  EXPECT_EQ(At(c.target).Owner, 1);

  t.ui.Answer({kAnswerOk});
  Click(c.target);
  ExpectInReplacementBox(30, 2, 1);
  EXPECT_EQ(game.DestroyedUnits[2], 1);
  EXPECT_EQ(At(kDef).StackCount, 0);
  EXPECT_EQ(At(c.target).Owner, 1);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(Ended());
}

// Each instance is named after its case, through the last argument.
INSTANTIATE_TEST_SUITE_P(Retreat, EnemyGroundTest,
                         ::testing::Values(
                             // (5,5) borders the attacker at (6,4).
                             EnemyGroundCase{"ZoneOfControl", kNorthWest, false},
                             // (7,6) has no German neighbour but holds one.
                             EnemyGroundCase{"OccupiedEnemyHex", kSouthEast, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// EX takes a step from the defender first: Russian 30 at step 2 loses the 04 entry of "02 04", so
// the attackers owe at least 4.
TEST_F(ResultTest, ExchangeNeedsASecondAttackerStep) {
  Russian(30, kDef, "02 04", 2);
  German(1, kNorth, "03");
  German(2, kNorthEast, "02");
  Start("EX", {kNorth, kNorthEast});
  EXPECT_EQ(game.SubPhase, "Defender Step Loss");
  Click(kDef);
  EXPECT_EQ(game.DefLossValue, -4);
  EXPECT_EQ(game.SubPhase, "Attacker Step Loss");

  // German 1 pays only 3, less than the 4 owed, so a second attacker step is still needed, and a
  // click on the defender is refused.
  Click(kNorth);
  EXPECT_EQ(game.AttLossValue, -3);
  EXPECT_EQ(game.AttLossSteps, 0);
  EXPECT_EQ(game.SubPhase, "Attacker Step Loss");
  t.ui.Clear();
  Click(kDef);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Choose an involved attacking unit for step loss"});

  // German 2 brings the total to -5, past the -4 owed; both attackers had one step, so they fill
  // German box slots 1 and 2 in the order they fell. The defender, now at step 1, must still
  // retreat.
  Click(kNorthEast);
  EXPECT_EQ(game.AttLossValue, -5);
  EXPECT_EQ(game.AttLossSteps, -1);
  EXPECT_EQ(game.DestroyedUnits[1], 2);
  ExpectInReplacementBox(1, 1, 1);
  ExpectInReplacementBox(2, 1, 2);
  EXPECT_EQ(game.SubPhase, "Defender Retreat");
  EXPECT_EQ(game.Main.CombatInfo[5], "EX");
  EXPECT_EQ(game.Main.CombatInfo[6], "Defender Retreat");
  EXPECT_TRUE(game.CombatResolving);
}

TEST_F(ResultTest, ExchangeAgainstAWorthlessStepCostsOneAttackerStep) {
  Russian(30, kDef, "03 03", 2);
  German(1, kNorth, "04 03", 2);
  German(2, kNorthEast, "04 03", 2);
  Start("EX", {kNorth, kNorthEast});
  // The step about to be lost is worth nothing; stored odds are never recomputed.
  game.Counters[30].Combat = "03 00";
  // A lost step worth 0 still costs one attacker step: counter 1 drops from 2 to 1 and counter 2
  // is untouched.
  Click(kDef);
  EXPECT_EQ(game.DefLossValue, 0);
  Click(kNorth);
  EXPECT_EQ(game.SubPhase, "Defender Retreat");
  EXPECT_EQ(game.AttLossSteps, 0);
  EXPECT_EQ(game.Counters[1].Step, 1);
  EXPECT_EQ(game.Counters[2].Step, 2);
}

TEST_F(ResultTest, ExchangeEndsWhenNoAttackerIsLeft) {
  // Terrain raises 2 against 6 to 1:1; the only attacker cannot pay 6.
  game.TerrainEffects[2][1][veldor::testing::kClear].Cbt = -1.0f;
  Russian(30, kDef, "05 06", 2);
  German(1, kNorth, "02");
  Start("EX", {kNorth});
  Click(kDef);
  Click(kNorth);
  // The only attacker paid 2 of the 6 owed and nothing is left to pay with, so the result moves on
  // to the retreat anyway.
  EXPECT_EQ(game.AttLossValue, -2);
  EXPECT_EQ(game.DefLossValue, -6);
  EXPECT_EQ(game.SubPhase, "Defender Retreat");
  EXPECT_TRUE(game.CombatResolving);
}

// The defender's single step eliminates it, which empties its hex, yet the attacker still loses a
// step; with no defender left there is no retreat, and the combat ends.
TEST_F(ResultTest, ExchangeWithTheDefenderGoneStillCostsTheAttacker) {
  Russian(30, kDef, "02");
  German(1, kNorth, "04 03", 2);
  Start("EX", {kNorth});
  Click(kDef);
  EXPECT_EQ(At(kDef).StackCount, 0);
  EXPECT_EQ(game.SubPhase, "Attacker Step Loss");
  Click(kNorth);
  EXPECT_EQ(game.Counters[1].Step, 1);
  EXPECT_TRUE(Ended());
}

TEST_F(ResultTest, ARetreatBackIntoTheDefenderHexStartsAnew) {
  // The exchange removes the only attacker, so nothing holds the defender hex
  // in a zone of control any more.
  Russian(30, kDef, "04 02", 2);
  German(1, kNorth, "03");
  Start("EX", {kNorth});
  // The defender's lost step is worth 2; the single attacker pays 3 and is eliminated, leaving the
  // retreat.
  Click(kDef);
  Click(kNorth);
  ASSERT_EQ(game.SubPhase, "Defender Retreat");

  // Going back into the defender hex puts the counter at "06,05" again and deselects it, with the
  // retreat still pending, so it must be chosen and moved again.
  Click(kDef);
  Click(kSouth);
  Click(kDef);
  EXPECT_EQ(game.Counters[30].Grid, "06,05");
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(game.CombatResolving);
  EXPECT_EQ(game.SubPhase, "Defender Retreat");

  // The second attempt goes through kSouth to (6,7) and ends the combat there.
  Click(kDef);
  Click(kSouth);
  Click({6, 7});
  EXPECT_EQ(game.Counters[30].Grid, "06,07");
  EXPECT_TRUE(Ended());
}

// A plain CombatTest has no far combat, so finishing the only combat ends the phase. OK on the
// end-phase question starts execution; German 04 against Russian 02 is shown as 2:1, and after DE
// the next phase is announced and the combat count drops to 0.
TEST_F(CombatTest, TheLastCombatEndsThePhase) {
  Russian(30, kDef, "02");
  German(1, kNorth, "04");
  Declare(kDef, {kNorth});
  t.ui.Answer({kAnswerOk});
  EndPhaseClick(game);
  ASSERT_EQ(game.CombatStep, "Execute");
  FillResults("DE");
  t.ui.Clear();
  Roll(kDef);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Resolve Attack at 2:1", "Die = 1 Result = DE",
                                                "German Movement Phase"}));
  EXPECT_EQ(game.Phase, "Movement");
  EXPECT_EQ(game.CombatCount, 0);
  EXPECT_FALSE(game.CombatResolving);
}

}  // namespace
}  // namespace veldor::combat_test
