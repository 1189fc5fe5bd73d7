// Declaring combats: opening, adding and taking out attackers, closing,
// aborting, reopening and the limit of twenty.
#include <string>

#include "combat_fixture.h"
#include "data/text_fields.h"

namespace veldor::combat_test {
namespace {

// Every test here starts with a Russian defender of value 2 on kDef. German attackers of 4, 3 and
// 5 stand on its north, north-east and south-east neighbours, with ids 1 to 3.
class DeclarationTest : public CombatTest {
 protected:
  DeclarationTest() {
    Russian(30, kDef, "02");
    German(1, kNorth, "04");
    German(2, kNorthEast, "03");
    German(3, kSouthEast, "05");
  }

  // An attacking counter carries the defender's grid "06,05" as its CombatGrid and shows a combat
  // marker; a counter that is not attacking has a blank grid and no marker at all.
  void ExpectAttacking(int id, bool attacking) {
    const CounterRecord& counter = game.Counters[id];
    EXPECT_EQ(counter.InAttack, attacking) << "counter " << id;
    EXPECT_EQ(counter.CombatGrid, attacking ? std::string("06,05") : kBlank) << "counter " << id;
    EXPECT_EQ(game.Main.IsCombat[id].exists, attacking) << "counter " << id;
    EXPECT_EQ(game.Main.IsCombat[id].Visible, attacking) << "counter " << id;
  }
};

TEST_F(DeclarationTest, OpenAddTakeOutAndClose) {
  Click(kDef);
  EXPECT_TRUE(game.CombatBuilding);
  EXPECT_EQ(game.CombatCount, 1);
  EXPECT_EQ(game.CurCombat, 1);
  EXPECT_TRUE(At(kDef).CombatDeclared);
  EXPECT_EQ(game.Combats[1].Defender.Grid, "06,05");
  EXPECT_EQ(game.Combats[1].Defender.UnitCount, 1);
  EXPECT_EQ(game.Combats[1].Defender.Units[1], 30);
  EXPECT_TRUE(game.Counters[30].InDefence);
  EXPECT_EQ(game.Counters[30].CombatGrid, "06,05");
  EXPECT_TRUE(game.Main.IsCombat[30].Visible);
  // The defender is marked, but nothing counts as selected.
  EXPECT_TRUE(game.Main.IsSelect.Visible);
  EXPECT_EQ(game.Main.IsSelect.Left, game.Main.Cnt[30].Left);
  EXPECT_FALSE(game.CounterSelected);
  // With no attacker yet, the attack value is 0 and both odds read 0:1.
  EXPECT_EQ(game.Main.CombatInfo, (std::array<std::string, 7>{"06,05", "2", "0", "0:1", "0:1", "---",
                                                               "Select a combat"}));

  Click(kNorth);
  Click(kNorthEast);
  Click(kSouthEast);
  const CombatRecord& combat = game.Combats[1];
  ASSERT_EQ(combat.AttackerCount, 3);
  EXPECT_EQ(combat.Attackers[1].Grid, "06,04");
  EXPECT_EQ(combat.Attackers[2].Grid, "07,05");
  EXPECT_EQ(combat.Attackers[3].Grid, "07,06");
  EXPECT_EQ(combat.Attackers[2].Units[1], 2);
  for (int id : {1, 2, 3}) ExpectAttacking(id, true);
  // 4 + 3 + 5 gives 12 against 2, so 6:1.
  EXPECT_EQ(game.Main.CombatInfo[2], "12");
  EXPECT_EQ(game.Main.CombatInfo[3], "6:1");
  // SelCounter follows the last attacker added, counter 3.
  EXPECT_EQ(game.SelCounter, 3);

  // Taking out the middle group closes the list up.
  Click(kNorthEast);
  ASSERT_EQ(combat.AttackerCount, 2);
  EXPECT_EQ(combat.Attackers[1].Grid, "06,04");
  EXPECT_EQ(combat.Attackers[2].Grid, "07,06");
  EXPECT_EQ(combat.Attackers[3].Grid, "");
  EXPECT_EQ(combat.Attackers[3].UnitCount, 0);
  ExpectAttacking(2, false);
  // Without counter 2 the attack is 4 + 5 = 9; 9 against 2 is 4.5, shown as 4:1.
  EXPECT_EQ(combat.AttValue, 9);
  EXPECT_EQ(game.Main.CombatInfo[3], "4:1");

  // A second click on the defender closes the declaration; the frame goes back to placeholders,
  // but the combat keeps its attackers and its final odds.
  Click(kDef);
  EXPECT_FALSE(game.CombatBuilding);
  EXPECT_FALSE(game.Main.IsSelect.Visible);
  EXPECT_EQ(game.Main.CombatInfo, (std::array<std::string, 7>{"##,##", "#", "#", "#", "#", "---",
                                                               "Select a combat"}));
  EXPECT_EQ(combat.AttackerCount, 2);
  EXPECT_EQ(combat.FinalOdd, 4);
  ExpectAttacking(1, true);
  ExpectAttacking(3, true);
  EXPECT_TRUE(Texts().empty());
}

// With one attacker already in, each refused click only repeats the attacker prompt and changes
// neither the combat nor the count.
TEST_F(DeclarationTest, RefusalsLeaveEverythingAsItWas) {
  Russian(31, {9, 5});
  German(4, {10, 9});
  Click(kDef);
  Click(kNorth);
  const std::string open = "Choose friendly adjacent units to include in attack";
  const struct {
    Hex hex;
    std::string text;
  } refused[] = {
      {{9, 5}, open},   // another enemy hex
      {{10, 9}, open},  // an own hex away from the defender
      {kSouth, open},   // an empty own hex beside it
      {{0, 0}, open},   // beside the map
  };
  for (const auto& r : refused) {
    // Clearing first leaves Texts with only the message of this click.
    t.ui.Clear();
    Click(r.hex);
    EXPECT_EQ(Texts(), std::vector<std::string>{r.text}) << r.hex.col << "," << r.hex.row;
    EXPECT_EQ(game.Combats[1].AttackerCount, 1);
    EXPECT_EQ(game.CombatCount, 1);
    EXPECT_TRUE(game.CombatBuilding);
  }
  Click(kDef);

  // Once the combat is closed, own hexes, empty hexes and off-map clicks all ask for an enemy hex;
  // kNorth is refused even though it attacks in combat 1.
  for (Hex hex : {kNorth, kSouth, Hex{0, 0}}) {
    t.ui.Clear();
    Click(hex);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Choose an enemy hex to attack"});
    EXPECT_EQ(game.CombatCount, 1);
    EXPECT_FALSE(game.CombatBuilding);
  }
}

TEST_F(DeclarationTest, AnAttackerOfAnotherCombatJoinsNothing) {
  // (5,5) borders both the defender and (4,5).
  German(5, kNorthWest, "04");
  Russian(31, {4, 5});
  Declare(kDef, {kNorthWest});
  // This opens combat 2 and leaves it open, so the next click tries to add the north-west counter
  // to it.
  Click({4, 5});
  Click(kNorthWest);
  EXPECT_EQ(Texts(), std::vector<std::string>{"This unit is already involved in another attack"});
  EXPECT_EQ(game.Combats[2].AttackerCount, 0);
  EXPECT_EQ(game.Counters[5].CombatGrid, "06,05");
}

TEST_F(DeclarationTest, AbortRemovesTheCombatWithEveryMarker) {
  Russian(31, {9, 5});
  German(4, {9, 6});
  Russian(32, {12, 5});
  German(6, {12, 6});
  // Three combats are declared; the first one, on kDef, is the one aborted below.
  Declare(kDef, {kNorth, kNorthEast});
  Declare({9, 5}, {{9, 6}});
  Declare({12, 5}, {{12, 6}});

  // The OK answer is queued before the click that asks whether to abort.
  t.ui.Answer({kAnswerOk});
  Click(kDef);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Abort current combat ?"});
  // The later combats move down one place and the freed last slot is emptied.
  ASSERT_EQ(game.CombatCount, 2);
  EXPECT_EQ(game.Combats[1].Defender.Grid, "09,05");
  EXPECT_EQ(game.Combats[2].Defender.Grid, "12,05");
  EXPECT_EQ(game.Combats[3].Defender.Grid, "");
  EXPECT_EQ(game.Combats[3].AttackerCount, 0);
  EXPECT_FALSE(At(kDef).CombatDeclared);
  EXPECT_FALSE(game.CombatBuilding);
  for (int id : {30, 1, 2}) {
    EXPECT_EQ(game.Counters[id].CombatGrid, kBlank);
    EXPECT_FALSE(game.Counters[id].InAttack || game.Counters[id].InDefence);
    EXPECT_FALSE(game.Main.IsCombat[id].exists);
  }
  // Counter 4 attacks in the remaining combat on (9,5), so its marker stays.
  EXPECT_TRUE(game.Main.IsCombat[4].Visible);

  // The hex and its attackers are free again; the new combat goes last.
  Declare(kDef, {kNorth});
  EXPECT_EQ(game.CombatCount, 3);
  EXPECT_EQ(game.Combats[3].Defender.Grid, "06,05");
  EXPECT_EQ(game.Combats[3].Attackers[1].Units[1], 1);
}

TEST_F(DeclarationTest, CancelReopensWithTheSameOdds) {
  // Gives the north-east hexside road code 7, worth 1 against a Russian infantry defender, while
  // code 9 is set to be worth 3.
  veldor::testing::SetHexside(game, kNorthEast.col, kNorthEast.row, kDef.col, kDef.row, 0, 7);
  game.TerrainEffects[2][1][7].Cbt = 1.0f;
  game.TerrainEffects[2][1][9].Cbt = 3.0f;
  Declare(kDef, {kNorth, kNorthEast});
  EXPECT_EQ(game.Combats[1].FinalOdd, 2);  // 7 against 2, less the road

  // A later adjacency test elsewhere leaves another road code behind.
  game.SideCode2 = 9;
  // Cancelling the abort question reopens the combat instead of removing it.
  t.ui.Answer({kAnswerCancel});
  Click(kDef);
  EXPECT_TRUE(game.CombatBuilding);
  EXPECT_EQ(game.CurCombat, 1);
  EXPECT_EQ(game.CombatCount, 1);
  EXPECT_TRUE(At(kDef).CombatDeclared);
  EXPECT_TRUE(game.Main.IsSelect.Visible);
  EXPECT_FALSE(game.CounterSelected);
  // Still 2: road code 9, worth 3, is not applied on reopening.
  EXPECT_EQ(game.Combats[1].FinalOdd, 2);
  EXPECT_EQ(game.Main.CombatInfo[4], "2:1");

  Click(kSouthEast);
  EXPECT_EQ(game.Combats[1].AttackerCount, 3);
  // The reopened combat takes new attackers: 4 + 3 + 5 = 12.
  EXPECT_EQ(game.Combats[1].AttValue, 12);
}

// Runs on the plain fixture: ids 10 to 29 defend the twenty hexes and id 30 the twenty-first, on
// (12,9).
TEST_F(CombatTest, TwentyCombatsAtMost) {
  // Twenty Russian hexes in columns 1-10, rows 1 and 3.
  std::vector<Hex> defenders;
  for (int row : {1, 3}) {
    for (int col = 1; col <= 10; ++col) defenders.push_back({col, row});
  }
  int id = 10;
  for (Hex hex : defenders) Russian(id++, hex);
  Russian(id, {12, 9});
  // Each combat is opened and closed at once, with no attackers.
  for (Hex hex : defenders) Declare(hex, {});
  ASSERT_EQ(game.CombatCount, 20);
  EXPECT_TRUE(Texts().empty());

  Click({12, 9});
  EXPECT_EQ(Texts(), std::vector<std::string>{"Game Limit : You've reached the maximum allowed combats"});
  EXPECT_EQ(game.CombatCount, 20);
  EXPECT_FALSE(At({12, 9}).CombatDeclared);

  // A declared hex can still be aborted at the limit, which frees a place.
  t.ui.Answer({kAnswerOk});
  Click(defenders[0]);
  ASSERT_EQ(game.CombatCount, 19);
  for (int i = 1; i <= 19; ++i) {
    // Aborting the first combat shifts the rest down, so slot i now holds defenders[i].
    EXPECT_EQ(game.Combats[i].Defender.Grid, MakeGrid(defenders[i].col, defenders[i].row));
  }
  EXPECT_EQ(game.Combats[20].Defender.Grid, "");
  // The freed place goes to (12,9) as combat 20, which stays open.
  Click({12, 9});
  EXPECT_EQ(game.CombatCount, 20);
  EXPECT_EQ(game.Combats[20].Defender.Grid, "12,09");
}

}  // namespace
}  // namespace veldor::combat_test
