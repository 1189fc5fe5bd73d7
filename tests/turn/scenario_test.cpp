// Whole games of the real scenario, started from the toolbar and played
// through End Phase with scripted answers and dice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "app/toolbar.h"
#include "data/game_file.h"
#include "data/game_save.h"
#include "dialogs/file_dialog.h"
#include "data/text_fields.h"
#include "rules/turn/phase_machine.h"
#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "rules/reinforcement/box_strips.h"
#include "support/files.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

const char kPointsLeft[] = "They are still available replacement points. Continue anyway ?";
const char kUnitsLeft[] = "They are still units in the Reinforcement Box. Continue anyway ?";
const char kSaveOffer[] = "Do you want to save the game ?";

// The frame window of a copied program folder, with no game window yet.
struct Scenario : testing::TestGame {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  Scenario() {
    game.Main = MainWindowView{};  // the frame starts without a game window
    MDIMainLoad(game, folder);
    ui.Clear();
  }

  void NewGame(int setUpAnswer = kAnswerOk) {
    ui.Answer({setUpAnswer});
    Toolbar1ButtonClick(game, "New");
  }
  void OpenGame(const std::string& name) {
    ui.fileActions.push_back({testing::ScriptedUi::FileAction::Confirm, name});
    Toolbar1ButtonClick(game, "Open");
  }
  // Clicks End Phase with OK to every question until the side to move
  // changes or the game is over; offers to save are declined in the dialog.
  void FinishPlayerTurn() {
    const int side = game.Owner;
    for (int clicks = 0; clicks < 10 && game.Owner == side && game.Main.open; ++clicks) EndPhaseClick(game);
  }
  // Plays on until `side` has to move in `turn`.
  void PlayUntil(int turn, int side) {
    while (game.Main.open && (game.Turn != turn || game.Owner != side)) FinishPlayerTurn();
  }
  // Ends the current player turn, saving it under `name` at its end.
  void FinishPlayerTurnSavingAs(const std::string& name) {
    for (int clicks = 0; clicks < 10 && game.Phase != "Movement"; ++clicks) EndPhaseClick(game);
    ui.SaveAs(name);
    EndPhaseClick(game);
  }
  std::string Text(int panel) { return Panel(game, panel); }
  std::string Image(const std::string& name) const { return game.ImagesFolder + name; }
};

// The place of a counter standing alone on (col, row).
std::pair<double, double> OnHex(int col, int row) {
  const double top = col % 2 == 0 ? 860.0 * row - 292.0 : 860.0 * row - 722.0;
  return {742.0 * col - 540.0, top};
}

TEST(GameStart, NewWithStandardSetUpStartsInTheGermanPanzerPhase) {
  Scenario s;
  s.NewGame(kAnswerOk);

  EXPECT_EQ(s.ui.Texts(), (Texts{"Standart German Set-Up ?", "German Panzer Phase"}));
  EXPECT_EQ(s.ui.shown[1].kind, MessageKind::Information);
  EXPECT_TRUE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowOpened, 1);
  EXPECT_EQ(s.game.Turn, 1);
  EXPECT_EQ(s.game.Owner, 1);
  EXPECT_EQ(s.game.Weather, "Clear");
  EXPECT_EQ(s.game.Phase, "Panzer");
  EXPECT_EQ(s.Text(1), "Turn 1 / Clear");
  EXPECT_EQ(s.Text(2), "German Panzer Phase");
  EXPECT_EQ(s.Text(3), "Hex: 0,0");
  EXPECT_EQ(s.Text(4), " ");
  EXPECT_EQ(s.game.Main.InfoPanelCaption, "Movement Infos");
  EXPECT_EQ(s.game.Main.Icon, s.game.IconsFolder + "Clear.ico");
  EXPECT_EQ(s.game.RepPoints[1], 0);
  EXPECT_EQ(s.game.Main.RepLabel[1].Caption, "German Replacements : 0");
  EXPECT_EQ(s.game.GameDb, nullptr);

  // Both sides' counters of turns 0 and 1 stand alone on their hexes.
  for (int id = 1; id <= 33; ++id) {
    if (id == 31) continue;  // arrives on turn 4
    SCOPED_TRACE(id);
    const CounterRecord& counter = s.game.Counters[id];
    const int col = GridColumn(counter.Grid);
    const int row = GridRow(counter.Grid);
    EXPECT_GE(col, 1) << counter.Grid;
    if (col < 1) continue;
    EXPECT_EQ(counter.StartGrid, counter.Grid);
    EXPECT_EQ(s.game.Hexes[col][row].Stack[1], id);
    EXPECT_EQ(s.game.Hexes[col][row].StackCount, 1);
    const CounterPicture& picture = s.game.Main.Cnt[id];
    EXPECT_TRUE(picture.exists);
    EXPECT_TRUE(picture.Visible);
    EXPECT_EQ(picture.container, Container::Map);
    EXPECT_EQ(std::make_pair(picture.Left, picture.Top), OnHex(col, row));
    EXPECT_EQ(picture.bitmap, s.Image(counter.OwnName + std::to_string(id) + "-" + std::to_string(counter.Step) + ".bmp"));
  }
  EXPECT_EQ(s.game.Counters[1].Reinforcement, 0);
  EXPECT_EQ(s.game.Counters[1].Grid, "03,02");
  // The later Russian arrivals wait out of sight.
  for (int id : {31, 34}) {
    EXPECT_TRUE(s.game.Main.Cnt[id].exists) << id;
    EXPECT_FALSE(s.game.Main.Cnt[id].Visible) << id;
    EXPECT_EQ(s.game.Counters[id].Grid, "Rnf") << id;
  }
  EXPECT_FALSE(s.game.Main.Cnt[35].exists);
  EXPECT_EQ(s.game.RnfBoxCount[1] + s.game.RnfBoxCount[2] + s.game.RepBoxCount[1] + s.game.RepBoxCount[2], 0);
}

TEST(GameStart, NewWithoutStandardSetUpBoxesTheGermanCorps) {
  Scenario s;
  s.NewGame(kAnswerCancel);

  EXPECT_EQ(s.ui.Texts(), (Texts{"Standart German Set-Up ?", "German Reinforcement Phase"}));
  EXPECT_EQ(s.game.Phase, "Reinforcement");
  EXPECT_EQ(s.Text(2), "German Reinforcement Phase");
  EXPECT_EQ(s.game.Main.InfoPanelCaption, "Available Units");
  ASSERT_EQ(s.game.RnfBoxCount[1], 15);
  for (int id = 1; id <= 15; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(s.game.RnfBoxList[1][id], id);
    EXPECT_EQ(s.game.Counters[id].Grid, "Rnf");
    EXPECT_EQ(s.game.Counters[id].StartGrid, "Rnf");
    EXPECT_EQ(s.game.Counters[id].Reinforcement, 1);
    EXPECT_EQ(s.game.Main.Cnt[id].container, Container::RnfBox);
    EXPECT_EQ(s.game.Main.Cnt[id].Left, 585.0 * (id - 1));
    EXPECT_TRUE(s.game.Main.Cnt[id].Visible);
  }
  EXPECT_EQ(s.game.Hexes[3][2].StackCount, 0);
  EXPECT_EQ(s.game.Main.HSRnfBox[1].Max, 12);
  EXPECT_TRUE(s.game.Main.HSRnfBox[1].Enabled);
  EXPECT_EQ(s.game.RnfBoxCount[2], 0);
}

TEST(GameStart, OpeningTheNewGameFileGivesTheStandardSetUpInTheReplacementPhase) {
  Scenario s;
  s.OpenGame(kNewGameFile);
  EXPECT_EQ(s.ui.Texts(), Texts{"German Replacement Phase"});
  EXPECT_EQ(s.game.Phase, "Replacement");
  EXPECT_EQ(s.game.Hexes[3][2].Stack[1], 1);
  EXPECT_EQ(s.game.RnfBoxCount[1], 0);
}

TEST(GameStart, ASecondGameShowsNothingOfTheFirst) {
  Scenario s;
  s.NewGame(kAnswerCancel);
  s.game.SelCounter = 3;
  s.game.CounterSelected = true;
  s.game.Main.IsSelect.Visible = true;
  Toolbar1ButtonClick(s.game, "Hex");
  ASSERT_GT(s.game.Main.RussianHexCount, 0);
  s.ui.Clear();
  s.ui.Answer({kAnswerOk, kAnswerOk});

  Toolbar1ButtonClick(s.game, "New");

  EXPECT_EQ(s.ui.Texts(), (Texts{"Abort current game ?", "Standart German Set-Up ?", "German Panzer Phase"}));
  EXPECT_EQ(s.ui.gameWindowClosed, 1);
  EXPECT_EQ(s.ui.gameWindowOpened, 2);
  EXPECT_EQ(s.game.RnfBoxCount[1], 0);
  EXPECT_EQ(s.game.Main.Cnt[1].container, Container::Map);
  EXPECT_EQ(s.game.Hexes[3][2].Stack[1], 1);
  EXPECT_EQ(s.game.SelCounter, 0);
  EXPECT_FALSE(s.game.CounterSelected);
  EXPECT_FALSE(s.game.Main.IsSelect.Visible);
  EXPECT_EQ(s.game.Main.RussianHexCount, 0);
  // The first "Hex" of the new game switches its overlay on.
  Toolbar1ButtonClick(s.game, "Hex");
  EXPECT_GT(s.game.Main.RussianHexCount, 0);
}

TEST(Toolbar, CancelToAbortCurrentGameChangesNothing) {
  for (const char* key : {"New", "Open"}) {
    SCOPED_TRACE(key);
    Scenario s;
    s.NewGame();
    EndPhaseClick(s.game);  // into the combat declaration
    s.game.SelCounter = 5;
    s.game.CounterSelected = true;
    const std::string fileMode = s.game.FileMode;
    const std::string fileName = s.game.GameFileName;
    const CounterPicture picture = s.game.Main.Cnt[5];
    s.ui.Clear();
    s.ui.Answer({kAnswerCancel});

    Toolbar1ButtonClick(s.game, key);

    EXPECT_EQ(s.ui.Texts(), Texts{"Abort current game ?"});
    EXPECT_EQ(s.ui.fileDialogsShown, 0);
    EXPECT_TRUE(s.game.Main.open);
    EXPECT_EQ(s.ui.gameWindowOpened, 1);
    EXPECT_EQ(s.ui.gameWindowClosed, 0);
    EXPECT_EQ(s.game.Phase, "Combat");
    EXPECT_EQ(s.game.CombatStep, "Declare");
    EXPECT_EQ(s.game.SelCounter, 5);
    EXPECT_TRUE(s.game.CounterSelected);
    EXPECT_EQ(s.game.FileMode, fileMode);
    EXPECT_EQ(s.game.GameFileName, fileName);
    EXPECT_EQ(s.game.Main.Cnt[5].Left, picture.Left);
    EXPECT_EQ(s.Text(2), "German Combat Phase");
  }
}

TEST(Toolbar, OpenCancelledInTheDialogAfterAbortingLeavesNoGameWindow) {
  Scenario s;
  s.NewGame();
  s.ui.Clear();
  s.ui.Answer({kAnswerOk});
  s.ui.CancelDialog();

  Toolbar1ButtonClick(s.game, "Open");

  EXPECT_EQ(s.ui.Texts(), Texts{"Abort current game ?"});
  EXPECT_EQ(s.ui.fileDialogsShown, 1);
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowClosed, 1);
  EXPECT_EQ(s.ui.gameWindowOpened, 1);

  // Without a game window nothing is asked, and a cancelled dialog opens nothing.
  s.ui.CancelDialog();
  Toolbar1ButtonClick(s.game, "Open");
  EXPECT_EQ(s.ui.Texts(), Texts{"Abort current game ?"});
  EXPECT_EQ(s.ui.fileDialogsShown, 2);
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowOpened, 1);
}

TEST(Toolbar, ChartsPreferencesAndOverlayCommands) {
  Scenario s;
  for (const char* key : {"TEC", "CRT", "TRC", "Config", "Hex", "Nothing", ""}) Toolbar1ButtonClick(s.game, key);
  EXPECT_EQ(s.ui.chartsShown, (std::vector<Chart>{Chart::TEC, Chart::CRT, Chart::TRC}));
  EXPECT_EQ(s.ui.preferencesShown, 1);
  EXPECT_EQ(s.game.Main.RussianHexCount, 0);  // "Hex" without a game: nothing
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_TRUE(s.ui.shown.empty());

  s.NewGame();
  Toolbar1ButtonClick(s.game, "Hex");
  EXPECT_GT(s.game.Main.RussianHexCount, 0);
  Toolbar1ButtonClick(s.game, "Hex");
  EXPECT_EQ(s.game.Main.RussianHexCount, 0);
  Toolbar1ButtonClick(s.game, "TRC");
  EXPECT_EQ(s.ui.chartsShown.size(), 4u);
}

TEST(GameStart, AFileTheGameCannotReadClosesTheWindowAgain) {
  Scenario s;
  { std::ofstream(s.game.SaveFolder + "broken.mdb") << "not a game"; }
  s.OpenGame("broken.mdb");
  ASSERT_EQ(s.ui.shown.size(), 1u);
  EXPECT_EQ(s.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowOpened, 1);
  EXPECT_EQ(s.ui.gameWindowClosed, 1);
  EXPECT_EQ(s.Text(1), "Turn / Weather");
}

// The whole game, every phase ended with OK, nobody moving: phase texts in
// order, the turn advance, attrition in the snow turns, the Russian arrivals
// of turns 4 and 13, and the scores of the starting map.
TEST(FullGame, FourteenTurnsWithoutMovesEndInARussianVictory) {
  Scenario s;
  // Snow in turns 8 to 12: one die for each player-turn start, in order.
  s.dice.PushDie(6);    // 8 German: no attrition
  s.dice.PushDie(3);    // 8 Russian: none
  s.dice.PushDie(1);    // 9 German: strikes ...
  s.dice.PushPick(1, 15);  // ... the first of the 15 corps
  s.dice.PushDie(6);    // 9 Russian
  s.dice.PushDie(6);    // 10 German
  s.dice.PushDie(2);    // 10 Russian: strikes ...
  s.dice.PushPick(4, 17);  // ... the 10th Army, two steps
  s.dice.PushDie(6);    // 11 German
  s.dice.PushDie(1);    // 11 Russian: the 10th Army again, now eliminated
  s.dice.PushPick(4, 17);
  s.dice.PushDie(6);    // 12 German
  s.dice.PushDie(4);    // 12 Russian
  s.NewGame();
  ASSERT_EQ(s.game.Phase, "Panzer");

  // Cancel leaves the phase as it is.
  s.ui.Clear();
  s.ui.Answer({kAnswerCancel});
  EndPhaseClick(s.game);
  EXPECT_EQ(s.ui.Texts(), Texts{"Ok to end German Panzer Movement Phase ?"});
  EXPECT_EQ(s.game.Phase, "Panzer");

  auto click = [&](const std::string& status, const Texts& messages) {
    SCOPED_TRACE(status);
    EXPECT_EQ(s.Text(2), status);
    s.ui.Clear();
    EndPhaseClick(s.game);
    EXPECT_EQ(s.ui.Texts(), messages);
  };
  const std::vector<std::string> weather = {"",      "Clear", "Clear", "Mud",  "Mud",  "Clear", "Clear", "Clear",
                                            "Snow",  "Snow",  "Snow",  "Snow", "Snow", "Clear", "Clear"};

  for (int turn = 1; turn <= kLastTurn; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    EXPECT_EQ(s.game.Turn, turn);
    EXPECT_EQ(s.game.Weather, weather[turn]);
    EXPECT_EQ(s.Text(1), "Turn " + std::to_string(turn) + " / " + weather[turn]);
    EXPECT_EQ(s.game.Main.Icon, s.game.IconsFolder + weather[turn] + ".ico");

    if (turn > 1) click("German Replacement Phase", {kPointsLeft});
    click("German Panzer Phase", {"Ok to end German Panzer Movement Phase ?"});
    click("German Combat Phase", {"Ok to end German Combat Designation Phase ?", "German Movement Phase"});
    Texts russianStart = {"Ok to end German Movement Phase ?", kSaveOffer};
    if (turn == 4) russianStart.push_back("1 units have been added to the Reinforcement Box");
    if (turn == 10) russianStart.push_back("10th Army (6,5) has suffered from attrition.");
    if (turn == 11) russianStart.push_back("10th Army (6,5) has suffered from attrition.");
    if (turn == 13) russianStart.push_back("1 units have been added to the Reinforcement Box");
    click("German Movement Phase", russianStart);
    EXPECT_EQ(s.game.Owner, 2);
    EXPECT_EQ(s.game.Turn, turn);

    if (turn >= 4) click("Russian Reinforcement Phase", {kUnitsLeft});
    click("Russian Replacement Phase", {kPointsLeft});
    click("Russian Rail Phase", {"Ok to end Russian Rail Movement Phase ?"});
    click("Russian Combat Phase", {"Ok to end Russian Combat Designation Phase ?", "Russian Movement Phase"});
    Texts germanStart = {"Ok to end Russian Movement Phase ?", kSaveOffer};
    if (turn == 8) germanStart.push_back("XLI Pz Korps (3,2) has suffered from attrition.");
    if (turn == kLastTurn) germanStart.push_back("Russian Victory (55/0)");
    click("Russian Movement Phase", germanStart);

    // What the turn brought.
    if (turn == 4) {
      EXPECT_EQ(s.game.RnfBoxCount[2], 1);
    }
    if (turn == 9) {
      EXPECT_EQ(s.game.Counters[1].Step, 2);
      EXPECT_EQ(s.game.Main.Cnt[1].bitmap, s.Image("Ge1-2.bmp"));
    }
    if (turn == 10) {
      EXPECT_EQ(s.game.Counters[19].Step, 1);
    }
    if (turn == 11) {
      EXPECT_EQ(s.game.Counters[19].Grid, "Rep");
      EXPECT_EQ(s.game.RepBoxList[2][1], 19);
      EXPECT_EQ(s.game.Hexes[6][5].StackCount, 0);
      EXPECT_EQ(s.game.Hexes[6][5].Owner, 2);
    }
  }

  EXPECT_TRUE(s.dice.values.empty());
  EXPECT_EQ(s.game.Phase, "End");
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowClosed, 1);
  EXPECT_EQ(s.game.RnfBoxCount[2], 2);
  EXPECT_EQ(s.game.RnfBoxList[2][2], 34);
  EXPECT_EQ(s.game.DestroyedUnits[1] + s.game.DestroyedUnits[2], 0);
  // Nothing was saved along the way.
  EXPECT_EQ(ListGameFiles(s.game.SaveFolder), Texts{kNewGameFile});
}

// Everything of a running game that a save and a reload must bring back.
void ExpectSameGame(const Game& a, const Game& b) {
  EXPECT_EQ(a.Turn, b.Turn);
  EXPECT_EQ(a.Owner, b.Owner);
  EXPECT_EQ(a.Weather, b.Weather);
  EXPECT_EQ(a.Phase, b.Phase);
  EXPECT_EQ(a.Panels[1], b.Panels[1]);
  EXPECT_EQ(a.Panels[2], b.Panels[2]);
  EXPECT_EQ(a.ValRep, b.ValRep);
  EXPECT_EQ(a.DestroyedUnits, b.DestroyedUnits);
  EXPECT_EQ(a.VeldorIsGerman, b.VeldorIsGerman);
  EXPECT_EQ(a.RepPoints[a.Owner], b.RepPoints[b.Owner]);
  EXPECT_EQ(a.RnfDue[a.Owner], b.RnfDue[b.Owner]);
  EXPECT_EQ(a.RnfBoxList, b.RnfBoxList);
  EXPECT_EQ(a.RnfBoxCount, b.RnfBoxCount);
  EXPECT_EQ(a.RepBoxList, b.RepBoxList);
  EXPECT_EQ(a.RepBoxCount, b.RepBoxCount);
  for (int id = 1; id <= kMaxCounter; ++id) {
    SCOPED_TRACE("counter " + std::to_string(id));
    const CounterRecord& x = a.Counters[id];
    const CounterRecord& y = b.Counters[id];
    EXPECT_EQ(x.Grid, y.Grid);
    EXPECT_EQ(x.StartGrid, y.StartGrid);
    EXPECT_EQ(x.Step, y.Step);
    EXPECT_EQ(x.Reinforcement, y.Reinforcement);
    const CounterPicture& p = a.Main.Cnt[id];
    const CounterPicture& q = b.Main.Cnt[id];
    EXPECT_EQ(p.exists, q.exists);
    EXPECT_EQ(p.Visible, q.Visible);
    EXPECT_EQ(p.container, q.container);
    EXPECT_EQ(p.Left, q.Left);
    EXPECT_EQ(p.Top, q.Top);
    EXPECT_EQ(fs::path(p.bitmap).filename(), fs::path(q.bitmap).filename());
  }
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      SCOPED_TRACE("hex " + MakeGrid(c, r));
      EXPECT_EQ(a.Hexes[c][r].Owner, b.Hexes[c][r].Owner);
      EXPECT_EQ(a.Hexes[c][r].OwnName, b.Hexes[c][r].OwnName);
      EXPECT_EQ(a.Hexes[c][r].Stack, b.Hexes[c][r].Stack);
      EXPECT_EQ(a.Hexes[c][r].StackCount, b.Hexes[c][r].StackCount);
    }
  }
}

TEST(SavedGame, SavedAfterTheGermanPlayerTurnReopensWithTheRussianPlayerTurn) {
  Scenario played;
  played.NewGame();
  played.PlayUntil(5, 1);
  // What five turns of play could have left behind: rates, scores, a corps
  // moved from 03,01 into Russian 04,01, one reduced, one eliminated.
  played.game.ValRep = {0, -1, 2};
  played.game.DestroyedUnits = {0, 2, 3};
  played.game.VeldorIsGerman = true;
  Game& g = played.game;
  HexUpdateOld(g, 3, 1);
  g.SelCounter = 7;
  HexUpdateNew(g, 4, 1);
  g.SelCounter = 0;
  g.Counters[7].Grid = "04,01";
  g.Counters[7].Path[1] = "04,01";
  g.CurCol = 4;
  g.CurRow = 1;
  HexDisplay(g);
  g.Counters[2].Step = 1;
  CounterLoadPicture(g, 2, 1);
  HexUpdateOld(g, 2, 8);
  g.Counters[15].Grid = "Rep";
  g.Counters[15].StartGrid = "Rep";
  g.Counters[15].Step = 1;
  CounterLoadPicture(g, 15, 1);
  BoxAppend(g, Box::Rep, 1, 15);
  ASSERT_EQ(g.Hexes[4][1].Owner, 2);

  played.FinishPlayerTurnSavingAs("turn5.mdb");
  ASSERT_EQ(g.Owner, 2);
  ASSERT_EQ(g.Hexes[4][1].Owner, 1);  // entered in the last phase: German before the save
  ASSERT_TRUE(fs::exists(g.SaveFolder + "turn5.mdb"));

  Scenario reopened;
  fs::copy_file(g.SaveFolder + "turn5.mdb", reopened.game.SaveFolder + "turn5.mdb");
  reopened.OpenGame("turn5.mdb");

  EXPECT_EQ(reopened.ui.Texts(), Texts{"Russian Reinforcement Phase"});
  EXPECT_EQ(reopened.game.Turn, 5);
  EXPECT_EQ(reopened.game.Owner, 2);
  EXPECT_EQ(reopened.game.RepPoints[2], 3);
  EXPECT_EQ(reopened.game.Main.Icon, "");  // the window's own icon until the next turn advance
  EXPECT_EQ(reopened.game.Main.InfoPanelCaption, "Available Units");
  ExpectSameGame(g, reopened.game);
}

TEST(SavedGame, CountersDueInTheLoadedTurnAreBoxedOnce) {
  Scenario s;
  s.NewGame();
  s.PlayUntil(3, 2);
  s.FinishPlayerTurnSavingAs("turn3.mdb");
  s.ui.Clear();
  s.ui.Answer({kAnswerOk});

  s.OpenGame("turn3.mdb");

  // German player turn of turn 4, the Russian arrivals of turn 4 already boxed.
  EXPECT_EQ(s.ui.Texts(), (Texts{"Abort current game ?", "German Replacement Phase"}));
  EXPECT_EQ(s.game.Turn, 4);
  EXPECT_EQ(s.game.Owner, 1);
  EXPECT_EQ(s.Text(1), "Turn 4 / Mud");
  ASSERT_EQ(s.game.RnfBoxCount[2], 1);
  EXPECT_EQ(s.game.RnfBoxList[2][1], 31);
  EXPECT_EQ(s.game.Main.Cnt[31].container, Container::RnfBox);
  EXPECT_EQ(s.game.Main.Cnt[31].side, 2);
  EXPECT_TRUE(s.game.Main.Cnt[31].Visible);
  EXPECT_FALSE(s.game.Main.Cnt[34].Visible);

  s.ui.Clear();
  s.FinishPlayerTurn();

  for (const std::string& text : s.ui.Texts()) EXPECT_EQ(text.find("units have been added"), std::string::npos) << text;
  EXPECT_EQ(s.game.RnfBoxCount[2], 1);
  EXPECT_EQ(s.game.RnfBoxList[2][2], 0);
  EXPECT_EQ(s.game.Phase, "Reinforcement");
  EXPECT_EQ(s.Text(2), "Russian Reinforcement Phase");
}

TEST(SavedGame, FileSavedAfterTheLastTurnOnlyAnnouncesTheVictory) {
  Scenario s;
  for (int snowStarts = 0; snowStarts < 10; ++snowStarts) s.dice.PushDie(6);
  s.NewGame();
  s.PlayUntil(14, 2);
  s.FinishPlayerTurnSavingAs("over.mdb");
  ASSERT_EQ(s.ui.LastText(), "Russian Victory (55/0)");
  ASSERT_FALSE(s.game.Main.open);
  s.ui.Clear();

  s.OpenGame("over.mdb");

  EXPECT_EQ(s.ui.Texts(), Texts{"Russian Victory (55/0)"});
  EXPECT_EQ(s.game.Phase, "End");
  EXPECT_FALSE(s.game.Main.open);
  EXPECT_EQ(s.ui.gameWindowOpened, 2);
  EXPECT_EQ(s.ui.gameWindowClosed, 2);
  EXPECT_EQ(s.game.GameDb, nullptr);

  // The frame is ready for the next game.
  s.ui.Clear();
  s.NewGame();
  EXPECT_EQ(s.ui.Texts(), (Texts{"Standart German Set-Up ?", "German Panzer Phase"}));
  EXPECT_TRUE(s.game.Main.open);
  EXPECT_EQ(s.game.Turn, 1);
  EXPECT_TRUE(s.dice.values.empty());
}

// A save refused at the end of a player turn is offered again at once; the
// next player turn, or after the last one the victory, comes only once the
// game is saved or the player declines. The refusal: a log of another
// program, holding changes, beside the file first chosen.
TEST(SavedGame, ARefusedSaveIsOfferedAgainBeforeTheGameGoesOn) {
  const std::string refused =
      "Cannot save game file save/held.mdb: the file is in use by another program or was not closed properly: "
      "save/held.mdb-wal stands beside it";
  const struct {
    const char* name;
    int turn;
    int side;
    const char* again;  // the name chosen at the second offer; nullptr: Cancel at it
    Texts next;         // what the game shows once the offer is over
    int ownerAfter;
    const char* phaseAfter;
    Texts files;
  } cases[] = {
      {"German turn 4, then Cancel", 4, 1, nullptr, {"1 units have been added to the Reinforcement Box"}, 2,
       "Reinforcement", {"held.mdb", kNewGameFile}},
      {"Russian turn 14, then another name", 14, 2, "won.mdb", {"Russian Victory (55/0)"}, 2, "End",
       {"held.mdb", kNewGameFile, "won.mdb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    for (int snowStarts = 0; snowStarts < 10; ++snowStarts) s.dice.PushDie(6);
    s.NewGame();
    s.PlayUntil(c.turn, c.side);
    for (int clicks = 0; clicks < 10 && s.game.Phase != "Movement"; ++clicks) EndPhaseClick(s.game);
    ASSERT_EQ(s.game.Phase, "Movement");
    const std::string held = s.game.SaveFolder + "held.mdb";
    fs::copy_file(s.game.SaveFolder + kNewGameFile, held);
    std::ofstream(held + "-wal", std::ios::binary) << std::string(4096, 'w');
    const std::string heldBytes = testing::ReadWholeFile(held);
    s.ui.Clear();
    s.ui.fileDialogsShown = 0;
    // OK to end the phase, to the offer and to overwriting held.mdb; then
    // the answer to the second offer.
    s.ui.Answer({kAnswerOk, kAnswerOk, kAnswerOk, c.again ? kAnswerOk : kAnswerCancel});
    s.ui.SaveAs("held.mdb");
    if (c.again) s.ui.SaveAs(c.again);

    EndPhaseClick(s.game);

    Texts expected = {std::string("Ok to end ") + (c.side == 1 ? "German" : "Russian") + " Movement Phase ?",
                      kSaveOffer, "This file already exists. Overwrite ?", refused, kSaveOffer};
    expected.insert(expected.end(), c.next.begin(), c.next.end());
    EXPECT_EQ(s.ui.Texts(), expected);
    EXPECT_EQ(s.ui.fileDialogsShown, c.again ? 2 : 1);
    EXPECT_EQ(s.game.Owner, c.ownerAfter);
    EXPECT_EQ(s.game.Phase, c.phaseAfter);
    EXPECT_EQ(testing::ReadWholeFile(held), heldBytes);
    EXPECT_EQ(ListGameFiles(s.game.SaveFolder), c.files);
  }
}

TEST(SavedGame, ACounterInTheReplacementBoxIsLoadedWithOneStep) {
  Scenario s;
  s.NewGame();
  // A file written by hand or by an older game, with a full-strength counter
  // in the Replacement Box.
  HexUpdateOld(s.game, 2, 5);
  s.game.Counters[13].Grid = "Rep";
  s.game.Counters[13].Step = 2;
  std::string error;
  ASSERT_EQ(GameWrite(s.game, "rep.mdb", error), SaveOutcome::Saved) << error;
  s.ui.Clear();
  s.ui.Answer({kAnswerOk});

  s.OpenGame("rep.mdb");

  EXPECT_EQ(s.game.Counters[13].Step, 1);
  EXPECT_EQ(s.game.Counters[13].Grid, "Rep");
  EXPECT_EQ(s.game.Counters[13].StartGrid, "Rep");
  EXPECT_EQ(s.game.RepBoxCount[1], 1);
  EXPECT_EQ(s.game.RepBoxList[1][1], 13);
  EXPECT_EQ(s.game.Main.Cnt[13].container, Container::RepBox);
  EXPECT_EQ(s.game.Main.Cnt[13].bitmap, s.Image("Ge13-1.bmp"));
  EXPECT_EQ(s.game.Hexes[2][5].StackCount, 0);
}

}  // namespace
}  // namespace veldor
