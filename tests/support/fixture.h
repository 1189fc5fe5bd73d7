// Small hand-made games for rule tests, and the built program folder for
// tests that play the real scenario.
#pragma once

#include <string>

#include "data/model.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace veldor::testing {

// Terrain values of the small map.
inline constexpr int kClear = 1;

// A game wired to a scripted player and die, with its window open in the
// design state. Nothing is loaded: call FillSmallMap or play the scenario.
struct TestGame {
  ScriptedUi ui;
  ScriptedDice dice;
  Game game;
  TestGame();
};

// Every hex of the 14 × 10 grid: clear terrain (value 1, Mvt 1 for every side
// and type, "Clear"), owned by `owner`, its six Side entries from the grid's
// geometry with plain hexsides. Sides named, weather "Clear", Turn 1, Owner 1.
void FillSmallMap(Game& game, int owner = 1);

// Russian-held hexes but where column and row add up to a multiple of
// three: the ownership overlay then marks most of the map, with gaps.
void MixOwners(Game& game);

// The map the painting tests read pixel by pixel: FillSmallMap with
// MixOwners' overlay shown, the folders of ProgramFolder, and counters at
// several fractions of a pixel: 1 to 5 on 02,01 to 06,04 near the map's
// corner, 6 on 14,10 in its far corner, and 7 across its far edges, where
// hex 15,11 would stand. 2 and 6 bear moved markers, 3 a combat marker, and
// counter `selected` is selected.
void FillMarkedMap(Game& game, int selected);

// Writes codes into both hexes' entries for their common hexside.
void SetHexside(Game& game, int c1, int r1, int c2, int r2, int code1, int code2);

// A counter record and its picture (created, hidden, its step's bitmap),
// standing nowhere yet.
void MakeCounter(Game& game, int id, int owner, int type, const std::string& grid, const std::string& combat,
                 const std::string& movement, int step, int maxStep);

// A counter on the map, alone or on top of its hex's stack, picture created
// and drawn. Per-step texts use the "cc mm" layout ("04 02").
int AddCounter(Game& game, int id, int owner, int type, const std::string& grid,
               const std::string& combat = "04 02", const std::string& movement = "04 04",
               int step = 1, int maxStep = 2);

// The program folder as the build makes it (save/Veldor.mdb, images/,
// icones/, the default Veldor.cfg), apart from the player's: read it, never
// write into it. A test that starts up or writes takes a copy.
std::string ProgramFolder();
std::string SourceFolder();
// The build folder, where the build tools and the windows' pictures are.
std::string BuildFolder();

// A fresh copy of the program folder in a new temporary folder, so a test may
// start up, save games and write settings; the copy goes with the object.
TempFolder CopyProgramFolder();

// A folder holding a stand-in bitmap (just the "BM" signature) for every
// counter id and step 1 to 4 of both sides, made once per test process and
// removed when it ends; with a trailing separator. A loaded picture can then
// be told from the placeholder without the real program folder.
std::string StubPicturesFolder();

// Points the game's folders at programFolder (as start-up does) without
// reading any settings.
void UseFolders(Game& game, const std::string& programFolder);

// Map coordinates of the centre of hex (col, row), as a mouse click would give.
double CentreX(int col, int row);
double CentreY(int col, int row);

}  // namespace veldor::testing
