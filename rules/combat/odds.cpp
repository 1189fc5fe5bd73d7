/*
 * Computes the strength totals and odds of the combat at CurCombat and fills the combat frame.
 * Each unit contributes the step value of its Combat rating at its current step. The attack total
 * is halved in Mud, and attack is divided by defence in integer arithmetic. The defender's combat
 * modifiers are then subtracted for the hex's two terrains, the coded-hexside rule and the road
 * code of the last attacking group. The results go into both Game and the CombatRecord, so later
 * steps read the stored values. CurCombat, DefGrid, DefCol and DefRow must already name the
 * defender.
 */
#include "rules/combat/odds.h"

#include <string>

#include "data/model.h"
#include "data/text_fields.h"
#include "map/neighbours.h"

namespace veldor {

namespace {

// The terrain value an attack made entirely across coded hexsides looks up.
inline constexpr int kAllAcrossCodedHexsides = 21;

// Reads the Cbt field of TerrainEffects, indexed by side, unit type and terrain value.
float CombatModifier(const Game& game, int side, int type, int terrain) {
  // Out-of-range values come only from a broken game file; they weigh nothing.
  if (side < 0 || side > 2 || type < 0 || type > 2 || terrain < 0 || terrain > kMaxTerrain) return 0.0f;
  return game.TerrainEffects[side][type][terrain].Cbt;
}

// An id outside 1..kMaxCounter, such as an empty slot 0, adds nothing to a total.
int CombatValue(const Game& game, int id) {
  if (id < 1 || id > kMaxCounter) return 0;
  const CounterRecord& counter = game.Counters[id];
  return StepValue(counter.Combat, counter.Step);
}

}  // namespace

void CombatOddCompute(Game& game) {
  CombatRecord& combat = game.Combats[game.CurCombat];
  game.DefValue = 0;
  game.AttValue = 0;
  for (int k = 1; k <= combat.Defender.UnitCount; ++k) game.DefValue += CombatValue(game, combat.Defender.Units[k]);

  int acrossCoded = 0;
  // The road code of the hexside crossed by the group that joined last: taken
  // from the combat itself so that a reopened combat keeps its odds.
  int lastRoadCode = 0;
  for (int g = 1; g <= combat.AttackerCount; ++g) {
    const HexGroup& group = combat.Attackers[g];
    for (int k = 1; k <= group.UnitCount; ++k) game.AttValue += CombatValue(game, group.Units[k]);
    // HexSideEntryFor gives the entry of the hexside between the group's hex and the defender's
    // hex. A null entry neither counts as coded nor sets the road code.
    const std::string* entry = HexSideEntryFor(game, GridColumn(group.Grid), GridRow(group.Grid), game.DefGrid);
    if (entry == nullptr) continue;
    // An entry shorter than 8 characters never counts as coded; a longer one counts when its two
    // characters from position 6 are not "00".
    if (entry->size() >= 8 && entry->compare(6, 2, "00") != 0) ++acrossCoded;
    if (g == combat.AttackerCount) lastRoadCode = NumberAt(*entry, 10, 2);
  }

  if (game.Weather == "Mud") game.AttValue = RoundHalfEven(game.AttValue / 2.0);
  // For example, three groups all attacking across coded hexsides look up value 21. If any one
  // group is not across a coded hexside, or there are no attackers, value 0 is looked up.
  const int hexsideRule = (acrossCoded == combat.AttackerCount && acrossCoded > 0) ? kAllAcrossCodedHexsides : 0;

  // A zero total on either side gives 0:1, which CombatExecuteInit later drops.
  if (game.AttValue == 0 || game.DefValue == 0) {
    game.InitialOdd = 0;
    game.FinalOdd = 0;
  } else {
    // Integer division: 7 against 3 gives 2, and 2 against 3 gives 0 before any modifier.
    game.InitialOdd = game.AttValue / game.DefValue;
    const HexRecord& hex = game.Hexes[game.DefCol][game.DefRow];
    // The modifiers use the defender hex's owner and the type of its top counter.
    const int side = hex.Owner;
    const int type = game.Counters[hex.Stack[1]].Type;
    float odds = static_cast<float>(game.InitialOdd);
    odds -= CombatModifier(game, side, type, hex.MainTerrain);
    odds -= CombatModifier(game, side, type, hex.SecondTerrain);
    odds -= CombatModifier(game, side, type, hexsideRule);
    odds -= CombatModifier(game, side, type, lastRoadCode);
    // For example, InitialOdd 3 with modifiers totalling 1.0 gives 2.0, stored as 2.
    game.FinalOdd = RoundHalfEven(odds);
  }

  // Storing into the record lets CombatExecuteSelect and the frame use these odds after other
  // combats have been computed.
  combat.DefValue = game.DefValue;
  combat.AttValue = game.AttValue;
  combat.InitialOdd = game.InitialOdd;
  combat.FinalOdd = game.FinalOdd;
  CombatInfoDisplay(game, 0);
}

// Any Show value other than 0, 1 or 2 leaves the frame as it is.
void CombatInfoDisplay(Game& game, int Show) {
  auto& info = game.Main.CombatInfo;
  switch (Show) {
    case 0: {
      const CombatRecord& combat = game.Combats[game.CurCombat];
      info[0] = combat.Defender.Grid;
      info[1] = std::to_string(combat.DefValue);
      info[2] = std::to_string(combat.AttValue);
      info[3] = std::to_string(combat.InitialOdd) + ":1";
      info[4] = std::to_string(combat.FinalOdd) + ":1";
      break;
    }
    case 1:
      info[5] = game.CombatResult;
      info[6] = game.SubPhase;
      break;
    case 2:
      info[0] = "##,##";
      info[1] = "#";
      info[2] = "#";
      info[3] = "#";
      info[4] = "#";
      info[5] = "---";
      info[6] = "Select a combat";
      break;
    default:
      break;
  }
}

}  // namespace veldor
