// Values and odds of a declared combat, as the combat frame shows them.
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "data/text_fields.h"

namespace veldor::combat_test {
namespace {

// One attacking group: its hex, its combat string and the two codes set on its hexside towards
// kDef.
struct Attacker {
  Hex hex;
  std::string combat;
  int code1 = 0;  // first hexside code (a river when not 0)
  int code2 = 0;  // second hexside code (a road)
};

// A combat weight written into TerrainEffects[side][type][terrain].Cbt before the counters are
// placed.
struct Modifier {
  int side;
  int type;
  int terrain;
  float cbt;
};

// One parameterised case: att, initial and final are the expected AttValue, InitialOdd and
// FinalOdd once every attacker is added.
struct OddsCase {
  const char* name;
  int mover;  // the attacking side; the defender belongs to the other one
  int defType;
  std::string defCombat;
  std::vector<Attacker> attackers;
  std::string weather;
  // Stored as the SecondTerrain of kDef.
  int secondTerrain;
  std::vector<Modifier> modifiers;
  int att;
  int initial;
  int final;
};

// Lets gtest print a case by its name.
void PrintTo(const OddsCase& c, std::ostream* os) { *os << c.name; }

// The same weights in every row, so that only the row picked decides.
const std::vector<Modifier> kClearByRow = {
    {2, 1, 1, 1.0f}, {2, 2, 1, 2.0f}, {1, 1, 1, 3.0f}, {1, 2, 1, -0.5f}};

// The expectations follow these rules. Initial odds are attack over defence rounded down (7
// against 2 gives 3). The weights are then taken off, and the result is rounded to nearest with
// halves to even: 2.5 gives 2, 3.5 and 4.5 give 4, and -0.5 gives 0. The final odds may fall below
// 0. Mud halves the attack the same way, so 1, 3, 5 and 9 give 0, 2, 2 and 4.
const OddsCase kCases[] = {
    {"MudOneGivesZero", 1, 1, "01", {{kNorth, "01"}}, "Mud", 0, {}, 0, 0, 0},
    {"MudThreeGivesTwo", 1, 1, "01", {{kNorth, "03"}}, "Mud", 0, {}, 2, 2, 2},
    {"MudFiveGivesTwo", 1, 1, "01", {{kNorth, "05"}}, "Mud", 0, {}, 2, 2, 2},
    {"MudSevenGivesFour", 1, 1, "01", {{kNorth, "04"}, {kNorthEast, "03"}}, "Mud", 0, {}, 4, 4, 4},
    {"MudNineGivesFour", 1, 1, "01", {{kNorth, "09"}}, "Mud", 0, {}, 4, 4, 4},
    {"SevenAgainstTwo", 1, 1, "02", {{kNorth, "04"}, {kNorthEast, "03"}}, "Clear", 0, {}, 7, 3, 3},
    {"ThreeAgainstFour", 1, 1, "04", {{kNorth, "03"}}, "Clear", 0, {}, 3, 0, 0},
    {"ThreeAgainstFourWithTerrain", 1, 1, "04", {{kNorth, "03"}}, "Clear", 0, {{2, 1, 1, 1.0f}}, 3, 0, -1},
    {"ThreeAgainstFourRaisedByTerrain", 1, 1, "04", {{kNorth, "03"}}, "Clear", 0, {{2, 1, 1, -1.0f}}, 3, 0, 1},
    {"PartlyAcrossRiver", 1, 1, "02", {{kNorth, "04", 5}, {kNorthEast, "04"}}, "Clear", 0, {{2, 1, 21, 1.0f}}, 8, 4, 4},
    {"AllAcrossRiver", 1, 1, "02", {{kNorth, "04", 5}, {kNorthEast, "04", 5}}, "Clear", 0, {{2, 1, 21, 1.0f}}, 8, 4, 3},
    {"RussianInfantryRow", 1, 1, "02", {{kNorth, "08"}}, "Clear", 0, kClearByRow, 8, 4, 3},
    {"RussianArmourRow", 1, 2, "02", {{kNorth, "08"}}, "Clear", 0, kClearByRow, 8, 4, 2},
    {"GermanInfantryRow", 2, 1, "02", {{kNorth, "08"}}, "Clear", 0, kClearByRow, 8, 4, 1},
    {"GermanArmourRow", 2, 2, "02", {{kNorth, "08"}}, "Clear", 0, kClearByRow, 8, 4, 4},
    {"SecondTerrain", 1, 1, "02", {{kNorth, "08"}}, "Clear", 11, {{2, 1, 11, 1.0f}}, 8, 4, 3},
    {"RoadOfLastGroup", 1, 1, "02", {{kNorth, "04"}, {kNorthEast, "04", 0, 7}}, "Clear", 0, {{2, 1, 7, 1.0f}}, 8, 4, 3},
    {"RoadOfEarlierGroupOnly", 1, 1, "02", {{kNorth, "04", 0, 7}, {kNorthEast, "04"}}, "Clear", 0, {{2, 1, 7, 1.0f}}, 8, 4, 4},
    {"TerrainZeroLookedUp", 1, 1, "02", {{kNorth, "08"}}, "Clear", 0, {{2, 1, 0, 0.5f}}, 8, 4, 2},
    {"TwoAndAHalfGivesTwo", 1, 1, "02", {{kNorth, "06"}}, "Clear", 0, {{2, 1, 1, 0.5f}}, 6, 3, 2},
    {"ThreeAndAHalfGivesFour", 1, 1, "02", {{kNorth, "06"}}, "Clear", 0, {{2, 1, 1, -0.5f}}, 6, 3, 4},
    {"MinusAHalfGivesZero", 1, 1, "02", {{kNorth, "02"}}, "Clear", 0, {{2, 1, 1, 1.5f}}, 2, 1, 0},
    // 2 - 0.1 - 0.1 - 0.3 is exactly 1.5 in single precision (rounded to 2),
    // just below it in double precision.
    {"SinglePrecision", 1, 1, "02", {{kNorth, "04", 5}}, "Clear", 11,
     {{2, 1, 1, 0.1f}, {2, 1, 11, 0.1f}, {2, 1, 21, 0.3f}}, 4, 2, 2},
};

class OddsTest : public CombatTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(OddsTest, ValuesAndOddsAreStoredAndShown) {
  const OddsCase& c = GetParam();
  // The mover decides which side defends, and so which TerrainEffects row applies: kClearByRow
  // gives 1, 2, 3 or -0.5 for a Russian infantry, Russian armour, German infantry or German armour
  // defender.
  game.Owner = c.mover;
  game.Weather = c.weather;
  At(kDef).SecondTerrain = c.secondTerrain;
  for (const Modifier& m : c.modifiers) game.TerrainEffects[m.side][m.type][m.terrain].Cbt = m.cbt;
  const int defender = 30;
  if (c.mover == 1) {
    Russian(defender, kDef, c.defCombat, 1, c.defType);
  } else {
    // kDef is German ground already, so a German defender needs no change of owner.
    veldor::testing::AddCounter(game, defender, 1, c.defType, MakeGrid(kDef.col, kDef.row), c.defCombat);
  }
  int id = 1;
  for (const Attacker& a : c.attackers) {
    if (c.mover == 1) {
      German(id, a.hex, a.combat);
    } else {
      // A Russian attacker makes its own hex Russian.
      Russian(id, a.hex, a.combat);
    }
    // As the river and road cases expect, the river weight counts only when every group attacks
    // across a river, while the road weight is taken from the last group added.
    veldor::testing::SetHexside(game, a.hex.col, a.hex.row, kDef.col, kDef.row, a.code1, a.code2);
    ++id;
  }

  // The combat is left open; values and odds are checked right after the last attacker is added.
  Click(kDef);
  for (const Attacker& a : c.attackers) Click(a.hex);

  const CombatRecord& combat = game.Combats[1];
  EXPECT_EQ(combat.AttValue, c.att);
  EXPECT_EQ(combat.InitialOdd, c.initial);
  EXPECT_EQ(combat.FinalOdd, c.final);
  EXPECT_EQ(game.FinalOdd, c.final);
  const auto& info = game.Main.CombatInfo;
  EXPECT_EQ(info[0], "06,05");
  // DefValue is not part of the case; the frame must show whatever was stored.
  EXPECT_EQ(info[1], std::to_string(combat.DefValue));
  EXPECT_EQ(info[2], std::to_string(c.att));
  EXPECT_EQ(info[3], std::to_string(c.initial) + ":1");
  EXPECT_EQ(info[4], std::to_string(c.final) + ":1");
  EXPECT_TRUE(Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Odds, OddsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A step-2 defender uses the second number of "05 02", giving 2. Then 9 + 9 = 18 against it gives
// 9:1, shown without the cap at 6.
TEST_F(CombatTest, OddsFollowTheDefendersStepAndShowUncappedOdds) {
  Russian(30, kDef, "05 02", 2);
  German(1, kNorth, "09 09");
  German(2, kNorthEast, "09");
  Click(kDef);
  Click(kNorth);
  Click(kNorthEast);
  EXPECT_EQ(game.Combats[1].DefValue, 2);
  EXPECT_EQ(game.Combats[1].FinalOdd, 9);
  EXPECT_EQ(game.Main.CombatInfo[4], "9:1");
}

}  // namespace
}  // namespace veldor::combat_test
