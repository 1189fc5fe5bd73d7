/*
 * Tests GameTurnInit at the end of a player turn. Ending a German turn only hands play to the
 * Russians. Ending a Russian turn advances the turn and its TurnChart weather and loads that
 * weather's icon, and after turn 14 the game ends with a score message instead. Each test builds a
 * TurnEnd, sets Turn and Owner, calls GameTurnInit and checks the game fields, both panels and the
 * messages recorded in t.ui.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rules/turn/turn_advance.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::FillSmallMap;
using testing::TestGame;

// A small game at the end of a player turn, with an icons folder holding
// only the icons named in `icons`.
struct TurnEnd : TestGame {
  // Each fixture works on its own copy of the program folder. copy must stay declared before
  // folder, because members start in declaration order and folder reads copy.path.
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const fs::path folder = copy.path;
  explicit TurnEnd(std::initializer_list<const char*> icons = {"Clear", "Snow"}) {
    FillSmallMap(game, 0);
    // Emptying and recreating the icons folder leaves exactly the icons named in the argument. The
    // default has no Mud icon.
    fs::remove_all(folder / "icones");
    fs::create_directories(folder / "icones");
    for (const char* weather : icons) std::ofstream(folder / "icones" / (std::string(weather) + ".ico")) << "icon";
    testing::UseFolders(game, folder.string());
    game.PanelTurn = 1;
    game.PanelPhase = 2;
    // Turns 12 to kLastTurn are Snow, other multiples of 3 are Mud and the rest are Clear: turns 3
    // and 6 give Mud, 4 gives Clear and 14 gives Snow.
    for (int turn = 1; turn <= kLastTurn; ++turn) {
      game.TurnChart[turn] = TurnRecord{turn >= 12 ? "Snow" : (turn % 3 == 0 ? "Mud" : "Clear"), {0, 1, 1}, {"", "N", "N"}};
    }
    // The panels and the main icon start with texts GameTurnInit would not write here, so a test
    // can tell whether each was rewritten.
    Panel(game, 1) = "Turn 13 / Snow";
    Panel(game, 2) = "Russian Movement Phase";
    game.Main.Icon = "own icon";
  }
};

TEST(GameTurnInit, AfterTheGermanPlayerTurnOnlyTheSideChanges) {
  TurnEnd t;
  t.game.Turn = 5;
  t.game.Owner = 1;
  t.game.Weather = "Rain";  // kept, whatever the chart says

  GameTurnInit(t.game);

  EXPECT_EQ(t.game.Turn, 5);
  EXPECT_EQ(t.game.Weather, "Rain");
  EXPECT_EQ(t.game.Owner, 2);
  EXPECT_EQ(Panel(t.game, 1), "Turn 13 / Snow");
  EXPECT_EQ(t.game.Main.Icon, "own icon");
  EXPECT_EQ(t.game.Phase, "Replacement");
  EXPECT_EQ(Panel(t.game, 2), "Russian Replacement Phase");
}

TEST(GameTurnInit, AfterTheRussianPlayerTurnTheTurnAndWeatherAdvance) {
  TurnEnd t;
  t.game.Turn = 13;
  t.game.Owner = 2;
  t.game.Weather = "Snow";
  t.dice.PushDie(6);  // turn 14 is a snow turn: the German attrition roll misses

  GameTurnInit(t.game);

  EXPECT_EQ(t.game.Turn, 14);
  EXPECT_EQ(t.game.Weather, "Snow");
  EXPECT_EQ(t.game.Owner, 1);
  EXPECT_EQ(Panel(t.game, 1), "Turn 14 / Snow");
  EXPECT_EQ(t.game.Main.Icon, t.game.IconsFolder + "Snow.ico");
  EXPECT_EQ(t.game.Phase, "Replacement");
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST(GameTurnInit, MissingWeatherIconKeepsTheIconAndIsToldOncePerGame) {
  TurnEnd t({"Clear"});
  t.game.Turn = 2;
  t.game.Owner = 2;

  GameTurnInit(t.game);  // turn 3: Mud, no icon

  EXPECT_EQ(t.game.Turn, 3);
  EXPECT_EQ(Panel(t.game, 1), "Turn 3 / Mud");
  EXPECT_EQ(t.game.Main.Icon, "own icon");
  // ASSERT stops the test before shown[0] is read when no message was recorded.
  ASSERT_EQ(t.ui.shown.size(), 1u);
  EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_EQ(t.ui.shown[0].text, "Cannot load weather icon " + t.game.IconsFolder + "Mud.ico");

  // Owner goes back to 2 before each call, so every call again ends a Russian player turn and
  // moves the turn on: 3 to 4, then 5 to 6.
  t.game.Owner = 2;
  GameTurnInit(t.game);  // turn 4: Clear
  EXPECT_EQ(t.game.Main.Icon, t.game.IconsFolder + "Clear.ico");
  t.game.Owner = 2;
  t.game.Turn = 5;
  GameTurnInit(t.game);  // turn 6: Mud again, already told
  // Turn 6 is Mud like turn 3, yet there is still one message, so the second failed load is not
  // reported.
  EXPECT_EQ(t.game.Main.Icon, t.game.IconsFolder + "Clear.ico");
  EXPECT_EQ(t.ui.shown.size(), 1u);
}

// Victory hexes of the small map: 03,03 the objective city, 05,05 and 07,07
// plain victory hexes.
struct VictoryCase {
  const char* name;
  int cityOwner;
  int hex5Owner;
  int hex7Owner;
  bool veldorIsGerman;
  int destroyedGerman;
  int destroyedRussian;
  const char* message;
};

// The expected texts fit 20 for the city, 5 for each other victory hex, 10 more for the Germans
// when VeldorIsGerman is set and one point per eliminated enemy counter, with the winner's score
// first. In the second case the Germans get 5 + 5 + 10 against the city's 20, and the tie goes to
// the Russians.
const VictoryCase kVictoryCases[] = {
    {"city decides", 1, 2, 2, false, 0, 0, "German Victory (20/10)"},
    {"equal scores go to the Russians", 2, 1, 1, false, 0, 10, "Russian Victory (20/20)"},
    {"city counted German by the flag", 2, 1, 1, true, 0, 0, "Russian Victory (20/20)"},
    {"unowned hexes count for nobody", 0, 0, 2, true, 0, 0, "German Victory (10/5)"},
    {"eliminated counters", 0, 0, 0, false, 3, 2, "Russian Victory (3/2)"},
    {"flag and eliminations", 0, 1, 0, true, 1, 0, "German Victory (15/1)"},
};

TEST(GameTurnInit, AfterTurnFourteenTheGameEndsWithTheScores) {
  for (const VictoryCase& c : kVictoryCases) {
    SCOPED_TRACE(c.name);
    TurnEnd t;
    t.game.Hexes[3][3].MainTerrain = 4;
    t.game.Hexes[3][3].SecondTerrain = 11;
    t.game.Hexes[3][3].Owner = c.cityOwner;
    t.game.Hexes[5][5].SecondTerrain = 11;
    t.game.Hexes[5][5].Owner = c.hex5Owner;
    t.game.Hexes[7][7].SecondTerrain = 11;
    t.game.Hexes[7][7].Owner = c.hex7Owner;
    // Held hexes that are no victory hexes, and a city that is no victory hex.
    t.game.Hexes[9][9].Owner = 1;
    t.game.Hexes[9][8].MainTerrain = 4;
    t.game.Hexes[9][8].Owner = 2;
    t.game.VeldorIsGerman = c.veldorIsGerman;
    t.game.DestroyedUnits = {0, c.destroyedGerman, c.destroyedRussian};
    t.game.Turn = 14;
    t.game.Owner = 2;
    t.game.Weather = "Snow";

    GameTurnInit(t.game);  // no player turn starts: no attrition roll

    // At turn 14 GameTurnInit only ends the game: turn, owner and both panels stay as the fixture
    // left them.
    EXPECT_EQ(t.game.Phase, "End");
    EXPECT_EQ(t.game.Turn, 14);
    EXPECT_EQ(t.game.Owner, 2);
    EXPECT_EQ(Panel(t.game, 1), "Turn 13 / Snow");
    EXPECT_EQ(Panel(t.game, 2), "Russian Movement Phase");
    EXPECT_EQ(t.ui.shown.size(), 1u);
    if (!t.ui.shown.empty()) {
      EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Information);
      EXPECT_EQ(t.ui.shown[0].text, c.message);
    }
  }
}

}  // namespace
}  // namespace veldor
