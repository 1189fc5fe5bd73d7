// A whole game of the real scenario, played through the real windows: the
// toolbar, the map, the box strips and the End Phase button are pressed with
// the mouse; the message boxes, the file dialog and the die follow a script.
//
// Hexes are "col,row"; even columns sit half a hex lower than odd ones. The
// western river runs between columns 5 and 6 (rows 1 to 5), so the Germans
// coming from the west attack across it; a combat against a hex across a
// river from every attacker loses one odds level.
#include <gtest/gtest.h>

#include <QPointer>
#include <cstdint>
#include <map>

#include "app/qt/game_window.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "dialogs/file_dialog.h"
#include "whole_game_player.h"

namespace veldor {
namespace {

using testing::Player;
using testing::Texts;

const char kPointsLeft[] = "They are still available replacement points. Continue anyway ?";
const char kSaveOffer[] = "Do you want to save the game ?";

const Texts kGermanPhases = {"German Replacement Phase", "German Panzer Phase", "German Combat Phase",
                             "German Movement Phase"};
const Texts kRussianPhases = {"Russian Replacement Phase", "Russian Rail Phase", "Russian Combat Phase",
                              "Russian Movement Phase"};

// The messages of a turn in which both sides only end their phases (each
// side keeps the replacement points it is given), with what the start of
// the Russian player turn and of the next German one told.
Texts QuietTurn(const Texts& atRussianStart = {}, const Texts& atNextGermanStart = {}) {
  Texts texts = {kPointsLeft,
                 "Ok to end German Panzer Movement Phase ?",
                 "Ok to end German Combat Designation Phase ?",
                 "German Movement Phase",
                 "Ok to end German Movement Phase ?",
                 kSaveOffer};
  texts.insert(texts.end(), atRussianStart.begin(), atRussianStart.end());
  for (const char* text : {kPointsLeft, "Ok to end Russian Rail Movement Phase ?",
                           "Ok to end Russian Combat Designation Phase ?", "Russian Movement Phase",
                           "Ok to end Russian Movement Phase ?", kSaveOffer}) {
    texts.push_back(text);
  }
  texts.insert(texts.end(), atNextGermanStart.begin(), atNextGermanStart.end());
  return texts;
}

// The same from the end of the German Movement phase on.
Texts QuietTurnFromGermanMovementEnd(const Texts& atNextGermanStart = {}) {
  Texts texts = QuietTurn({}, atNextGermanStart);
  texts.erase(texts.begin(), texts.begin() + 4);
  return texts;
}

// The combat frame, "Hex :" to "Sub Phase".
Texts CombatFrame(Player& p) {
  Texts texts;
  for (const char* name : {"CombatInfo0", "CombatInfo1", "CombatInfo2", "CombatInfo3", "CombatInfo4",
                           "CombatInfo5", "CombatInfo6"}) {
    texts.push_back(p.Label(name));
  }
  return texts;
}
const Texts kNoCombatShown = {"##,##", "#", "#", "#", "#", "---", "Select a combat"};

// The movement frame; the unit's name as the game writes it (its label may
// cut a long name to the label's width).
Texts MovementFrame(Player& p) {
  return {p.game.Main.MovementInfo[0], p.Label("MovementInfo1"), p.Label("MovementInfo2"),
          p.Label("MovementInfo3")};
}
const Texts kNoMoveShown = {" ", " ", " ", " "};

// Opens a combat against `defender`, adds `attackers` and returns the frame
// as it shows the odds; then closes the declaration.
Texts Declare(Player& p, testing::Hex defender, std::initializer_list<testing::Hex> attackers) {
  p.ClickHex(defender.col, defender.row);
  p.ClickPath(attackers);
  const Texts shown = CombatFrame(p);
  p.ClickHex(defender.col, defender.row);
  EXPECT_EQ(CombatFrame(p), kNoCombatShown);
  return shown;
}

// What a save and a reload must bring back, as far as the player sees it.
struct Position {
  std::map<int, std::pair<std::string, int>> counters;  // id: where, steps
  std::map<std::string, int> owners;                     // hex key: owner
  std::array<std::array<int, kBoxSlots + 1>, 3> rnf{}, rep{};
  std::array<int, 3> destroyed{};
  std::string turn, phase, germanPoints;

  static Position Of(Player& p) {
    Position position;
    for (int id = 1; id <= 34; ++id) position.counters[id] = {p.Where(id), p.game.Counters[id].Step};
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) position.owners[MakeGrid(c, r)] = p.game.Hexes[c][r].Owner;
    }
    position.rnf = p.game.RnfBoxList;
    position.rep = p.game.RepBoxList;
    position.destroyed = p.game.DestroyedUnits;
    position.turn = p.PanelText(1);
    position.phase = p.PanelText(2);
    position.germanPoints = p.Label("RepLabel1");
    return position;
  }
  bool operator==(const Position&) const = default;
};

class WholeGame : public ::testing::Test {
 protected:
  int Owner(int col, int row) { return p.game.Hexes[col][row].Owner; }
  std::array<int, 3> Stack(int col, int row) { return p.game.Hexes[col][row].Stack; }

  // Both player turns of `turn` with nothing but End Phase; returns the
  // messages shown.
  Texts PassTurn(int turn, const std::string& weather) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    EXPECT_EQ(p.PanelText(1), "Turn " + std::to_string(turn) + " / " + weather);
    EXPECT_EQ(p.PassPlayerTurn(), kGermanPhases);
    EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
    return p.Messages();
  }

  // End of a Movement phase without saving.
  void EndMovementPhase() {
    ASSERT_EQ(p.game.Phase, "Movement");
    p.ui.Answer({kAnswerOk, kAnswerCancel});
    p.EndPhase();
  }

  void NewGame();
  void Turn1();
  void Turn2();
  void Turn3();
  void Turn4AndTheSave();
  void OpenTheSave();
  void Turn5();
  void Turn6();
  void Turns7To12InTheSnow();
  void Turn13();
  void Turn14AndTheEnd();

  Player p;
};

void WholeGame::NewGame() {
  p.ui.Answer({kAnswerOk});  // "Standart German Set-Up ?"
  p.Toolbar("New");
  ASSERT_NE(p.frame().gameWindow(), nullptr);
  EXPECT_EQ(p.Messages(), (Texts{"Standart German Set-Up ?", "German Panzer Phase"}));
  EXPECT_EQ(p.PanelText(1), "Turn 1 / Clear");
  EXPECT_EQ(p.PanelText(2), "German Panzer Phase");
  EXPECT_EQ(p.PanelText(3), "Hex: 0,0");
  EXPECT_TRUE(p.FrameShown("MovementFrame"));
  EXPECT_FALSE(p.FrameShown("CombatFrame"));
  EXPECT_EQ(p.Where(1), "03,02");
  EXPECT_EQ(p.Where(16), "06,03");
  p.HoverHex(6, 3);
  EXPECT_EQ(p.PanelText(3), "Hex: 6,3      Russian      Clear . ");
  EXPECT_EQ(p.PanelText(4), "3rd Army      Russian      Steps = 2");
}

// Turn 1 (clear): two panzer corps close up to the river and push the 3rd
// Army out of 06,03; the Russians come forward by rail.
void WholeGame::Turn1() {
  // German Panzer: armour only.
  p.Refused(3, 1, "Only German Armors can move during this phase");
  p.ClickHex(3, 2);  // XLI Pz Korps: 6 movement points
  EXPECT_EQ(MovementFrame(p), (Texts{"XLI Pz Korps", "3", "6", "6"}));
  p.ClickHex(4, 2);
  EXPECT_EQ(MovementFrame(p), (Texts{"XLI Pz Korps", "3", "6", "5"}));
  p.ClickHex(5, 3);  // next to the 3rd Army: the zone of control ends the move
  EXPECT_EQ(MovementFrame(p), kNoMoveShown);
  EXPECT_TRUE(p.game.Counters[1].Moved);
  p.ClickPath({{3, 3}, {4, 3}, {5, 4}});  // XLVI Pz Korps through the city of 04,03
  EXPECT_EQ(p.Where(1), "05,03");
  EXPECT_EQ(p.Where(2), "05,04");
  EXPECT_EQ(p.game.Hexes[3][2].StackCount, 0);
  EXPECT_EQ(Owner(4, 3), 2);  // hexes change hands when the phase ends
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end German Panzer Movement Phase ?"});
  EXPECT_EQ(Owner(4, 3), 1);
  EXPECT_EQ(Owner(5, 4), 1);
  EXPECT_FALSE(p.game.Counters[1].Moved);

  // German Combat: both corps against the 3rd Army, 14 against 4, both across
  // the river: 3:1 less one level.
  EXPECT_EQ(p.PanelText(2), "German Combat Phase");
  EXPECT_TRUE(p.FrameShown("CombatFrame"));
  p.Toolbar("CRT");  // a look at the table first
  EXPECT_EQ(p.ui.chartsShown, std::vector<Chart>{Chart::CRT});
  p.ClickHex(6, 3);  // a combat against the 3rd Army, no attacker yet
  EXPECT_EQ(CombatFrame(p), (Texts{"06,03", "4", "0", "0:1", "0:1", "---", "Select a combat"}));
  p.ClickHex(6, 3);  // closed too early ...
  p.ui.Answer({kAnswerCancel});
  p.ClickHex(6, 3);  // ... and not aborted but opened again
  EXPECT_EQ(p.Messages(), Texts{"Abort current combat ?"});
  p.ClickPath({{5, 3}, {5, 4}});
  EXPECT_EQ(CombatFrame(p), (Texts{"06,03", "4", "14", "3:1", "2:1", "---", "Select a combat"}));
  p.ClickHex(6, 3);
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end German Combat Designation Phase ?"});
  EXPECT_EQ(p.game.CombatStep, "Execute");

  // Die 1 at 2:1: the 3rd Army retreats two hexes east, behind the forest.
  p.dice.PushDie(1);
  p.ClickHex(6, 3);
  EXPECT_EQ(p.Messages(), (Texts{"Resolve Attack at 2:1", "Die = 1 Result = DR"}));
  EXPECT_EQ(CombatFrame(p), (Texts{"06,03", "4", "14", "3:1", "2:1", "DR", "Defender Retreat"}));
  p.ClickHex(6, 3);  // the 3rd Army ...
  p.ClickHex(7, 3);  // ... still next to its old hex: it must go on ...
  EXPECT_EQ(p.Where(16), "07,03");
  p.ClickHex(8, 3);  // ... and with the last combat done the phase moves on
  EXPECT_EQ(p.Where(16), "08,03");
  EXPECT_EQ(p.game.Hexes[6][3].StackCount, 0);
  EXPECT_EQ(Owner(6, 3), 2);  // nobody advances after combat
  EXPECT_EQ(p.Messages(), Texts{"German Movement Phase"});
  EXPECT_EQ(p.PanelText(2), "German Movement Phase");
  EXPECT_EQ(CombatFrame(p), kNoCombatShown);

  // German Movement: nothing more. The Russian player turn starts with one
  // replacement point and nothing to spend it on.
  EndMovementPhase();
  EXPECT_EQ(p.PanelText(1), "Turn 1 / Clear");
  EXPECT_EQ(p.PanelText(2), "Russian Replacement Phase");
  EXPECT_EQ(p.Label("RepLabel2"), "Russian Replacements : 1");
  p.EndPhase();
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end German Movement Phase ?", kSaveOffer, kPointsLeft}));

  // Russian Rail: infantry along roads only. The 21st Army takes the highway
  // west to the river; the 6th Mech Corps goes across country into the hex
  // the 3rd Army left. Both stop in the German zones of control.
  EXPECT_EQ(p.PanelText(2), "Russian Rail Phase");
  p.ClickHex(9, 4);  // 20th Army: no road towards 08,04
  p.Refused(8, 4, "Only road movement allowed during this phase for Infantry units");
  p.ClickHex(9, 4);  // deselected where it stands
  EXPECT_EQ(p.Where(23), "09,04");
  EXPECT_FALSE(p.game.Counters[23].Moved);
  p.ClickPath({{7, 5}, {6, 4}});
  EXPECT_EQ(p.Where(24), "06,04");
  p.ClickPath({{7, 4}, {6, 3}});
  EXPECT_EQ(p.Where(29), "06,03");
  EXPECT_TRUE(p.game.Counters[29].Moved);
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end Russian Rail Movement Phase ?"});
  EXPECT_EQ(p.PassPlayerTurn(), (Texts{"Russian Combat Phase", "Russian Movement Phase"}));
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end Russian Combat Designation Phase ?", "Russian Movement Phase",
                                 "Ok to end Russian Movement Phase ?", kSaveOffer}));
}

// Turn 2 (clear): the Germans destroy the 6th Mech Corps and trade steps with
// the 10th Army; the Russians bring the 6th Mech Corps back and attack.
void WholeGame::Turn2() {
  EXPECT_EQ(p.PanelText(1), "Turn 2 / Clear");
  EXPECT_EQ(p.PanelText(2), "German Replacement Phase");
  EXPECT_EQ(p.Label("RepLabel1"), "German Replacements : 1");
  p.EndPhase();

  // German Panzer: four corps around the 6th Mech Corps at 06,03 and the 10th
  // Army at 06,05.
  p.ClickPath({{5, 3}, {6, 2}});          // XLI Pz Korps over the river
  p.ClickPath({{3, 4}, {4, 3}, {5, 3}});  // XLVII Pz Korps into the hex XLI left
  p.ClickPath({{3, 6}, {4, 5}, {5, 5}});  // LVI Pz Korps into the forest of 05,05
  p.ClickPath({{3, 7}, {4, 6}, {5, 6}});  // XXIV Pz Korps through the forest of 04,06
  EXPECT_EQ(p.Where(1), "06,02");
  EXPECT_EQ(p.Where(3), "05,03");
  EXPECT_EQ(p.Where(4), "05,05");
  EXPECT_EQ(p.Where(5), "05,06");
  p.EndPhase();
  EXPECT_EQ(p.Messages(), (Texts{kPointsLeft, "Ok to end German Panzer Movement Phase ?"}));

  // German Combat: three corps against the 6th Mech Corps, 21 against 5, one
  // of them not across the river: 4:1. Two across the river against the
  // 10th Army: 14 against 4, 3:1 less one level.
  EXPECT_EQ(Declare(p, {6, 3}, {{6, 2}, {5, 3}, {5, 4}}),
            (Texts{"06,03", "5", "21", "4:1", "4:1", "---", "Select a combat"}));
  EXPECT_EQ(Declare(p, {6, 5}, {{5, 5}, {5, 6}}), (Texts{"06,05", "4", "14", "3:1", "2:1", "---", "Select a combat"}));
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end German Combat Designation Phase ?"});

  // Die 6 at 4:1: the 6th Mech Corps is eliminated into the Russian
  // Replacement Box and counts for the Germans.
  p.dice.PushDie(6);
  p.ClickHex(6, 3);
  EXPECT_EQ(p.Messages(), (Texts{"Resolve Attack at 4:1", "Die = 6 Result = DE"}));
  EXPECT_EQ(p.Where(29), "Rep");
  EXPECT_EQ(p.game.RepBoxCount[2], 1);
  EXPECT_EQ(p.game.RepBoxList[2][1], 29);
  EXPECT_EQ(p.game.Counters[29].Step, 1);
  EXPECT_EQ(p.game.DestroyedUnits[2], 1);
  EXPECT_EQ(p.game.Hexes[6][3].StackCount, 0);
  EXPECT_EQ(Owner(6, 3), 2);

  // Die 3 at 2:1: an exchange. The 10th Army loses a step worth 4, LVI Pz
  // Korps one worth 7, which is enough, and the 10th Army retreats.
  p.dice.PushDie(3);
  p.ClickHex(6, 5);
  EXPECT_EQ(p.Messages(), (Texts{"Resolve Attack at 2:1", "Die = 3 Result = EX"}));
  EXPECT_EQ(p.Label("CombatInfo6"), "Defender Step Loss");
  p.Refused(5, 5, "Choose an involved defending unit for step loss");
  p.ClickHex(6, 5);
  EXPECT_EQ(p.game.Counters[19].Step, 1);
  EXPECT_EQ(p.game.Main.Cnt[19].bitmap, p.game.ImagesFolder + "Ru19-1.bmp");
  EXPECT_EQ(p.Label("CombatInfo6"), "Attacker Step Loss");
  p.ClickHex(5, 5);
  EXPECT_EQ(p.game.Counters[4].Step, 2);
  EXPECT_EQ(p.game.Main.Cnt[4].bitmap, p.game.ImagesFolder + "Ge4-2.bmp");
  EXPECT_EQ(p.Label("CombatInfo5"), "EX");
  EXPECT_EQ(p.Label("CombatInfo6"), "Defender Retreat");
  p.ClickPath({{6, 5}, {7, 5}, {8, 5}});
  EXPECT_EQ(p.Where(19), "08,05");
  EXPECT_EQ(p.Messages(), Texts{"German Movement Phase"});

  // German Movement: XLVI Pz Korps crosses into the empty 06,03, VI Korps
  // follows into 05,04; both stop next to the 21st Army.
  p.ClickPath({{5, 4}, {6, 3}});
  p.ClickPath({{3, 5}, {4, 4}, {5, 4}});
  EXPECT_EQ(p.Where(2), "06,03");
  EXPECT_EQ(p.Where(8), "05,04");
  EndMovementPhase();
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end German Movement Phase ?", kSaveOffer}));
  EXPECT_EQ(Owner(6, 3), 1);

  // The ownership overlay marks every hex still Russian: 110 at the start,
  // less the eleven the Germans have entered.
  p.Toolbar("Hex");
  EXPECT_EQ(p.game.Main.RussianHexCount, 99);
  p.Toolbar("Hex");
  EXPECT_EQ(p.game.Main.RussianHexCount, 0);

  // Russian Replacement: the 6th Mech Corps comes back from the Replacement
  // Box onto the city of 12,02, for the one point.
  EXPECT_EQ(p.PanelText(2), "Russian Replacement Phase");
  EXPECT_TRUE(p.FrameShown("DeployFrame"));
  EXPECT_EQ(p.Label("RepLabel2"), "Russian Replacements : 1");
  p.PickFromStrip(Box::Rep, 2, 1);
  EXPECT_EQ(p.game.SelCounter, 29);
  EXPECT_TRUE(p.game.CounterSelected);
  p.Refused(11, 2, "Choose a valid replacement hex");
  p.ClickHex(12, 2);
  EXPECT_EQ(p.Where(29), "12,02");
  EXPECT_EQ(p.game.Counters[29].Step, 1);
  EXPECT_TRUE(p.game.Counters[29].Replaced);
  EXPECT_EQ(p.game.RepBoxCount[2], 0);
  EXPECT_EQ(p.game.RepBoxList[2][1], 0);
  EXPECT_EQ(p.Label("RepLabel2"), "Russian Replacements : 0");
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end Russian Replacement Phase ?"});

  // Russian Rail: the 6th Mech Corps by road to 08,02, through two hexes held
  // by its own armies, then across country to 07,02, next to XLI Pz Korps:
  // five points, all it has at one step.
  p.ClickPath({{12, 2}, {11, 2}, {10, 2}, {9, 2}, {8, 2}});
  EXPECT_EQ(MovementFrame(p), (Texts{"6th Mech Corps", "1", "5", "1"}));
  EXPECT_EQ(Stack(8, 2), (std::array<int, 3>{0, 29, 27}));
  p.ClickHex(7, 2);
  EXPECT_EQ(p.Where(29), "07,02");
  EXPECT_EQ(p.Where(22), "09,02");
  EXPECT_EQ(p.Where(27), "08,02");
  p.EndPhase();

  // Russian Combat: the 22nd Army and the 6th Mech Corps against XLI Pz
  // Korps, 7 against 7. Die 6 at 1:1: the attacker loses a step.
  EXPECT_EQ(Declare(p, {6, 2}, {{6, 1}, {7, 2}}), (Texts{"06,02", "7", "7", "1:1", "1:1", "---", "Select a combat"}));
  p.EndPhase();
  p.dice.PushDie(6);
  p.ClickHex(6, 2);
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end Russian Rail Movement Phase ?",
                                 "Ok to end Russian Combat Designation Phase ?", "Resolve Attack at 1:1",
                                 "Die = 6 Result = AL"}));
  p.Refused(6, 2, "Choose an involved attacking unit for step loss");
  p.ClickHex(6, 1);  // the 22nd Army gives the step
  EXPECT_EQ(p.game.Counters[25].Step, 1);
  EXPECT_EQ(p.Where(25), "06,01");
  EXPECT_EQ(p.Where(29), "07,02");
  EXPECT_EQ(p.game.Counters[1].Step, 3);
  EXPECT_EQ(p.Messages(), Texts{"Russian Movement Phase"});
  EndMovementPhase();
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end Russian Movement Phase ?", kSaveOffer}));
}

// Turn 3 (mud): both sides mend a step; a German attack in the mud has no
// effect.
void WholeGame::Turn3() {
  EXPECT_EQ(p.PanelText(1), "Turn 3 / Mud");
  EXPECT_EQ(p.PanelText(2), "German Replacement Phase");

  // German Replacement: LVI Pz Korps gets its step back; its supply path
  // runs west through 05,06.
  p.ClickHex(5, 5);
  EXPECT_EQ(p.game.Counters[4].Step, 3);
  EXPECT_TRUE(p.game.Counters[4].Replaced);
  EXPECT_EQ(p.game.Main.Cnt[4].bitmap, p.game.ImagesFolder + "Ge4-3.bmp");
  EXPECT_EQ(p.Label("RepLabel1"), "German Replacements : 0");
  p.EndPhase();
  p.EndPhase();  // no Panzer movement in the mud
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end German Replacement Phase ?", "Ok to end German Panzer Movement Phase ?"}));

  // German Combat: XLI Pz Korps alone against the weakened 22nd Army. The mud
  // halves its 7 to 4 (a half goes to the even number): 2:1. Die 5: nothing.
  EXPECT_EQ(Declare(p, {6, 1}, {{6, 2}}), (Texts{"06,01", "2", "4", "2:1", "2:1", "---", "Select a combat"}));
  p.EndPhase();
  p.dice.PushDie(5);
  p.ClickHex(6, 1);
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end German Combat Designation Phase ?", "Resolve Attack at 2:1",
                                 "Die = 5 Result = NE", "German Movement Phase"}));
  EXPECT_EQ(p.Where(25), "06,01");
  EXPECT_EQ(p.Where(1), "06,02");
  EXPECT_EQ(p.game.Counters[25].Step, 1);
  EndMovementPhase();

  // Russian Replacement: the 22nd Army gets its step back.
  p.ClickHex(6, 1);
  EXPECT_EQ(p.game.Counters[25].Step, 2);
  EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
  EXPECT_EQ(p.Messages(), (Texts{"Ok to end German Movement Phase ?", kSaveOffer,
                                 "Ok to end Russian Replacement Phase ?", "Ok to end Russian Rail Movement Phase ?",
                                 "Ok to end Russian Combat Designation Phase ?", "Russian Movement Phase",
                                 "Ok to end Russian Movement Phase ?", kSaveOffer}));
}

// Turn 4 (mud): the Germans wait; the 1st Shock Army arrives and deploys on
// the eastern edge, beside the reserve standing there since the start. The
// game is saved at the end of the turn.
void WholeGame::Turn4AndTheSave() {
  EXPECT_EQ(p.PanelText(1), "Turn 4 / Mud");
  EXPECT_EQ(p.PassPlayerTurn(), kGermanPhases);
  EXPECT_EQ(p.Messages(), (Texts{kPointsLeft, "Ok to end German Panzer Movement Phase ?",
                                 "Ok to end German Combat Designation Phase ?", "German Movement Phase",
                                 "Ok to end German Movement Phase ?", kSaveOffer,
                                 "1 units have been added to the Reinforcement Box"}));
  EXPECT_EQ(p.PanelText(2), "Russian Reinforcement Phase");
  EXPECT_TRUE(p.FrameShown("DeployFrame"));
  ASSERT_EQ(p.game.RnfBoxCount[2], 1);
  EXPECT_EQ(p.Where(31), "Rnf");
  EXPECT_EQ(p.Where(32), "14,03");
  EXPECT_EQ(p.Where(33), "14,02");

  // Russian Reinforcement: from the strip onto a set-up hex of the eastern
  // edge.
  p.PickFromStrip(Box::Rnf, 2, 1);
  p.Refused(13, 5, "Choose a Setup hex");
  p.ClickHex(14, 5);
  EXPECT_EQ(p.Where(31), "14,05");
  EXPECT_EQ(p.game.RnfBoxList[2][1], 0);
  EXPECT_EQ(p.game.RnfBoxCount[2], 0);
  p.EndPhase();
  EXPECT_EQ(p.Messages(), Texts{"Ok to end Russian Reinforcement Phase ?"});

  // The rest of the Russian player turn; at its end the game is saved.
  for (int phase = 0; phase < 3; ++phase) p.EndPhase();
  EXPECT_EQ(p.PanelText(2), "Russian Movement Phase");
  p.ui.Answer({kAnswerOk, kAnswerOk});
  p.ui.SaveAs("middle.mdb");
  p.EndPhase();
  EXPECT_EQ(p.Messages(), (Texts{kPointsLeft, "Ok to end Russian Rail Movement Phase ?",
                                 "Ok to end Russian Combat Designation Phase ?", "Russian Movement Phase",
                                 "Ok to end Russian Movement Phase ?", kSaveOffer}));
  EXPECT_EQ(p.PanelText(1), "Turn 5 / Clear");
  EXPECT_EQ(p.PanelText(2), "German Replacement Phase");

  // The saved file holds the end of the Russian player turn of turn 4.
  sql::Database db(p.game.SaveFolder + "middle.mdb", sql::OpenMode::ReadOnly);
  sql::Statement parameters =
      db.Prepare("SELECT Turn, Owner, Weather, VeldorIsGerman, ValRep, DestroyedUnits FROM Parameters");
  ASSERT_TRUE(parameters.Step());
  EXPECT_EQ(parameters.Int(0), 4);
  EXPECT_EQ(parameters.Int(1), 2);
  EXPECT_EQ(parameters.Text(2), "Mud");
  EXPECT_EQ(parameters.Int(3), 0);
  EXPECT_EQ(parameters.Text(4), "00,00");
  EXPECT_EQ(parameters.Text(5), "00,01");
  EXPECT_FALSE(parameters.Step());
  const struct {
    int id;
    const char* grid;
    int step;
  } counters[] = {{1, "06,02", 3}, {2, "06,03", 3}, {4, "05,05", 3}, {16, "08,03", 2}, {19, "08,05", 1},
                  {25, "06,01", 2}, {29, "07,02", 1}, {31, "14,05", 3}, {34, "Rnf", 2}};
  for (const auto& c : counters) {
    sql::Statement row = db.Prepare("SELECT Grid, Step FROM Counters WHERE Value = ?");
    row.Bind(1, std::int64_t{c.id});
    const bool found = row.Step();
    EXPECT_TRUE(found) << c.id;
    if (!found) continue;
    EXPECT_EQ(row.Text(0), c.grid) << c.id;
    EXPECT_EQ(row.Int(1), c.step) << c.id;
  }
  const struct {
    const char* grid;
    int owner;
    const char* name;
  } hexes[] = {{"04,03", 1, "Ge"}, {"06,03", 1, "Ge"}, {"06,02", 1, "Ge"}, {"07,03", 2, "Ru"},
               {"12,02", 2, "Ru"}, {"02,02", 1, "Ge"}};
  for (const auto& h : hexes) {
    sql::Statement row = db.Prepare("SELECT Owner, OwnName FROM Hexes WHERE Grid = ?");
    row.Bind(1, std::string(h.grid));
    const bool found = row.Step();
    EXPECT_TRUE(found) << h.grid;
    if (!found) continue;
    EXPECT_EQ(row.Int(0), h.owner) << h.grid;
    EXPECT_EQ(row.Text(1), h.name) << h.grid;
  }
}

// The running game is abandoned and the saved one opened from the toolbar:
// the same position comes back in a new game window.
void WholeGame::OpenTheSave() {
  const Position beforeOpen = Position::Of(p);
  const QPointer<qt::GameWindow> oldWindow = p.frame().gameWindow();
  p.ui.Answer({kAnswerOk});  // "Abort current game ?"
  p.ui.fileActions.push_back({testing::ScriptedUi::FileAction::Confirm, "middle.mdb"});
  p.Toolbar("Open");
  EXPECT_EQ(p.Messages(), (Texts{"Abort current game ?", "German Replacement Phase"}));
  EXPECT_EQ(p.ui.fileDialogsShown, 2);
  EXPECT_EQ(p.game.FileMode, "Open");
  EXPECT_TRUE(oldWindow.isNull());
  ASSERT_NE(p.frame().gameWindow(), nullptr);
  EXPECT_EQ(p.ui.gameWindowOpened, 2);
  EXPECT_EQ(p.ui.gameWindowClosed, 1);
  EXPECT_EQ(Position::Of(p), beforeOpen);
  EXPECT_EQ(p.game.Turn, 5);
  EXPECT_EQ(p.game.Owner, 1);
}

// Turn 5 (clear): XLVI and LVI Pz Korps push the 21st Army off the river.
void WholeGame::Turn5() {
  p.EndPhase();
  p.EndPhase();
  // 14 against 4, and not every attacker across the river: 3:1.
  EXPECT_EQ(Declare(p, {6, 4}, {{6, 3}, {5, 5}}), (Texts{"06,04", "4", "14", "3:1", "3:1", "---", "Select a combat"}));
  p.EndPhase();
  // Die 6 at 3:1: the 21st Army loses a step and retreats through the
  // central city; the hexes next to 06,03 are in the German zone of control.
  p.dice.PushDie(6);
  p.ClickHex(6, 4);
  EXPECT_EQ(p.Messages(), (Texts{kPointsLeft, "Ok to end German Panzer Movement Phase ?",
                                 "Ok to end German Combat Designation Phase ?", "Resolve Attack at 3:1",
                                 "Die = 6 Result = DRL"}));
  p.ClickHex(6, 4);
  EXPECT_EQ(p.game.Counters[24].Step, 1);
  EXPECT_EQ(p.Label("CombatInfo6"), "Defender Retreat");
  p.ClickPath({{6, 4}, {7, 5}, {8, 4}});
  EXPECT_EQ(p.Where(24), "08,04");
  EXPECT_EQ(p.game.Hexes[6][4].StackCount, 0);
  EXPECT_EQ(p.Messages(), Texts{"German Movement Phase"});

  EndMovementPhase();
  EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
  EXPECT_EQ(p.Messages(), QuietTurnFromGermanMovementEnd());
}

// Turn 6 (clear), German Movement: VI Korps crosses into 06,03, where XLVI Pz
// Korps stands. Two German counters in one hex hold up the end of the phase;
// the player turns the stack to look, then takes the move back.
void WholeGame::Turn6() {
  EXPECT_EQ(p.PanelText(1), "Turn 6 / Clear");
  for (int phase = 0; phase < 3; ++phase) p.EndPhase();
  EXPECT_EQ(p.PanelText(2), "German Movement Phase");
  p.ClickPath({{5, 4}, {6, 3}});  // no Russian next to 06,03 any more: the move goes on ...
  EXPECT_EQ(MovementFrame(p), (Texts{"VI Korps", "3", "4", "3"}));
  p.ClickHex(6, 3);  // ... until the player ends it there
  EXPECT_EQ(Stack(6, 3), (std::array<int, 3>{0, 8, 2}));
  const auto [left, top] = testing::AloneOn(6, 3);
  EXPECT_EQ(std::make_pair(p.game.Main.Cnt[2].Left, p.game.Main.Cnt[2].Top), std::make_pair(left, top));
  EXPECT_EQ(std::make_pair(p.game.Main.Cnt[8].Left, p.game.Main.Cnt[8].Top),
            std::make_pair(left - 78.5, top - 137.5));
  p.EndPhase();
  EXPECT_EQ(p.Messages(), (Texts{kPointsLeft, "Ok to end German Panzer Movement Phase ?",
                                 "Ok to end German Combat Designation Phase ?", "German Movement Phase",
                                 "There are overstacked units"}));
  EXPECT_EQ(p.PanelText(2), "German Movement Phase");

  p.RightClickHex(6, 3);
  EXPECT_EQ(Stack(6, 3), (std::array<int, 3>{0, 2, 8}));
  EXPECT_EQ(std::make_pair(p.game.Main.Cnt[2].Left, p.game.Main.Cnt[2].Top),
            std::make_pair(left - 78.5, top - 137.5));
  p.HoverHex(6, 3);
  EXPECT_EQ(p.PanelText(3), "Hex: 6,3      German      Clear . ");
  EXPECT_EQ(p.PanelText(4), "XLVI Pz Korps      German      Steps = 3");
  p.RightClickHex(6, 3);
  p.ClickHex(6, 3);  // the moved VI Korps on top again: "Abort unit move ?"
  EXPECT_EQ(p.Where(8), "05,04");
  EXPECT_EQ(p.Where(2), "06,03");
  EXPECT_FALSE(p.game.Counters[8].Moved);
  EndMovementPhase();
  EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
  Texts turn6 = QuietTurnFromGermanMovementEnd();
  turn6.insert(turn6.begin(), "Abort unit move ?");
  EXPECT_EQ(p.Messages(), turn6);
}

// Turns 7 to 12: both sides hold their lines. Snow in turns 8 to 12: every
// player turn there starts with an attrition die (the Germans are struck on
// 1 to 5, the Russians on 1 and 2), and a pick of the victim when it strikes.
void WholeGame::Turns7To12InTheSnow() {
  p.dice.PushDie(6);       // 8 German
  p.dice.PushDie(3);       // 8 Russian
  p.dice.PushDie(5);       // 9 German: struck ...
  p.dice.PushPick(1, 15);  // ... the first of the 15 German corps on the map
  p.dice.PushDie(6);       // 9 Russian
  p.dice.PushDie(6);       // 10 German
  p.dice.PushDie(4);       // 10 Russian
  p.dice.PushDie(6);       // 11 German
  p.dice.PushDie(2);       // 11 Russian: struck ...
  p.dice.PushPick(4, 18);  // ... the fourth of the 18 Russian counters on the map
  p.dice.PushDie(6);       // 12 German
  p.dice.PushDie(3);       // 12 Russian
  EXPECT_EQ(PassTurn(7, "Clear"), QuietTurn());
  EXPECT_EQ(PassTurn(8, "Snow"), QuietTurn({}, {"XLI Pz Korps (6,2) has suffered from attrition."}));
  EXPECT_EQ(p.game.Counters[1].Step, 2);
  EXPECT_EQ(p.game.Main.Cnt[1].bitmap, p.game.ImagesFolder + "Ge1-2.bmp");
  EXPECT_EQ(p.Where(1), "06,02");
  EXPECT_EQ(PassTurn(9, "Snow"), QuietTurn());
  EXPECT_EQ(PassTurn(10, "Snow"), QuietTurn());
  // The 10th Army, at one step since the exchange of turn 2, dies of the
  // cold: into the Replacement Box, but not counted as destroyed.
  EXPECT_EQ(PassTurn(11, "Snow"), QuietTurn({"10th Army (8,5) has suffered from attrition."}));
  EXPECT_EQ(p.Where(19), "Rep");
  EXPECT_EQ(p.game.RepBoxCount[2], 1);
  EXPECT_EQ(p.game.Hexes[8][5].StackCount, 0);
  EXPECT_EQ(p.game.DestroyedUnits[2], 1);
  EXPECT_EQ(PassTurn(12, "Snow"), QuietTurn());
}

// Turn 13 (clear): the 25th Tank Corps arrives and deploys on 14,06.
void WholeGame::Turn13() {
  EXPECT_EQ(p.PanelText(1), "Turn 13 / Clear");
  EXPECT_EQ(p.PassPlayerTurn(), kGermanPhases);
  EXPECT_EQ(p.PanelText(2), "Russian Reinforcement Phase");
  EXPECT_EQ(p.Where(34), "Rnf");
  p.PickFromStrip(Box::Rnf, 2, 1);
  p.ClickHex(14, 6);
  EXPECT_EQ(p.Where(34), "14,06");
  EXPECT_EQ(p.game.RnfBoxCount[2], 0);
  p.EndPhase();
  EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
  EXPECT_EQ(p.Messages(), QuietTurn({"1 units have been added to the Reinforcement Box",
                                     "Ok to end Russian Reinforcement Phase ?"}));
}

// Turn 14 (clear), the last: after the Russian player turn the points are
// counted. Germans: the city of 04,03 (5) and the 6th Mech Corps destroyed
// in combat (1); Russians: the six other cities (30) and Veldor (20).
void WholeGame::Turn14AndTheEnd() {
  EXPECT_EQ(p.PanelText(1), "Turn 14 / Clear");
  EXPECT_EQ(p.PassPlayerTurn(), kGermanPhases);
  EXPECT_EQ(p.PassPlayerTurn(), kRussianPhases);
  EXPECT_EQ(p.Messages(), QuietTurn({}, {"Russian Victory (50/6)"}));
  EXPECT_EQ(p.game.Phase, "End");
  EXPECT_EQ(p.frame().gameWindow(), nullptr);
  EXPECT_TRUE(p.frame().isVisible());
  EXPECT_EQ(p.ui.gameWindowClosed, 2);
  EXPECT_EQ(p.PanelText(1), "Turn 14 / Clear");
  EXPECT_EQ(p.PanelText(2), "Russian Movement Phase");
  EXPECT_TRUE(p.dice.values.empty());
  EXPECT_EQ(ListGameFiles(p.game.SaveFolder), (Texts{"middle.mdb", "Veldor.mdb"}));
}

TEST_F(WholeGame, FourteenTurnsOfMovesCombatsArrivalsAndReplacementsWithASaveInTheMiddle) {
  ASSERT_NO_FATAL_FAILURE(NewGame());
  ASSERT_NO_FATAL_FAILURE(Turn1());
  ASSERT_NO_FATAL_FAILURE(Turn2());
  ASSERT_NO_FATAL_FAILURE(Turn3());
  ASSERT_NO_FATAL_FAILURE(Turn4AndTheSave());
  ASSERT_NO_FATAL_FAILURE(OpenTheSave());
  ASSERT_NO_FATAL_FAILURE(Turn5());
  ASSERT_NO_FATAL_FAILURE(Turn6());
  ASSERT_NO_FATAL_FAILURE(Turns7To12InTheSnow());
  ASSERT_NO_FATAL_FAILURE(Turn13());
  ASSERT_NO_FATAL_FAILURE(Turn14AndTheEnd());
}

}  // namespace
}  // namespace veldor
