/*
 * Builds hand-made game states for tests. TestGame wires a Game to a scripted player and die.
 * FillSmallMap resets every hex and counter to a plain clear map, and MakeCounter and AddCounter
 * then place counters on it; AddCounter does this through the game's own stack and display calls.
 * FillMarkedMap chains these into one fixed picture. The remaining functions locate, copy or stand
 * in for program folders.
 */
#include "support/fixture.h"

#include <filesystem>
#include <fstream>

#include "data/grid_layout.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/geometry.h"
#include "map/ownership_overlay.h"
#include "map/stacks.h"

namespace veldor::testing {

namespace fs = std::filesystem;

TestGame::TestGame() {
  game.ui = &ui;
  game.random = &dice;
  game.Main = MainWindowView{};
  game.Main.open = true;
}

void MixOwners(Game& game) {
  for (int c = 1; c <= kColumns; ++c) {
    // Example: 01,02 sums to 3 and goes to side 1, while 02,02 sums to 4 and goes to side 2.
    for (int r = 1; r <= kRows; ++r) game.Hexes[c][r].Owner = (c + r) % 3 == 0 ? 1 : 2;
  }
}

void FillSmallMap(Game& game, int owner) {
  game.Sides[1] = {"Ge", "German"};
  game.Sides[2] = {"Ru", "Russian"};
  game.Terrains[kClear] = {"Clear", "Clear"};
  for (int side = 0; side <= 2; ++side) {
    for (int type = 0; type <= 2; ++type) game.TerrainEffects[side][type][kClear].Mvt = 1.0f;
  }
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      HexRecord& hex = game.Hexes[c][r];
      hex = HexRecord{};
      hex.Grid = MakeGrid(c, r);
      hex.Owner = owner;
      hex.OwnName = game.Sides[owner].ShortName;
      hex.MainTerrain = kClear;
      for (int k = 1; k <= kDirections; ++k) {
        const auto [nc, nr] = NeighbourOf(c, r, k);
        // Each entry is the neighbour's grid followed by plain codes, such as "03,02:00:00".
        // SetHexside later finds the entry by its first five characters.
        hex.Side[k] = MakeGrid(nc, nr) + ":00:00";
      }
    }
  }
  for (int id = 0; id <= kMaxCounter; ++id) {
    game.Counters[id] = CounterRecord{};
    game.Counters[id].CombatGrid = kBlank;
    for (int k = 1; k <= kPathLength; ++k) game.Counters[id].Path[k] = kBlank;
  }
  game.Weather = "Clear";
  game.Turn = 1;
  game.Owner = 1;
}

void FillMarkedMap(Game& game, int selected) {
  // FillSmallMap comes first because it resets every hex and counter. MixOwners must follow it, as
  // it overwrites the owners that FillSmallMap set.
  FillSmallMap(game);
  UseFolders(game, ProgramFolder());
  MixOwners(game);
  AddCounter(game, 1, 1, 1, "02,01");
  AddCounter(game, 2, 1, 1, "03,02");
  AddCounter(game, 3, 2, 1, "04,02");
  AddCounter(game, 4, 2, 1, "05,03");
  AddCounter(game, 5, 1, 1, "06,04");
  AddCounter(game, 6, 2, 1, "14,10");
  // No hex of the grid puts a counter across the map's far edges, so this
  // picture stands in none.
  MakeCounter(game, 7, 1, 1, "15,11", "04 02", "04 04", 1, 2);
  CounterPicture& across = game.Main.Cnt[7];
  across.Visible = true;
  HexComputePosition(game, 15, 11);
  across.Left = game.PosLeft;
  across.Top = game.PosTop;
  BringToFront(game, across);
  // CounterMoveTrue acts on game.SelCounter, so each id is selected in turn before the call.
  for (const int moved : {2, 6}) {
    game.SelCounter = moved;
    CounterMoveTrue(game);
  }
  CombatMarkerCreate(game, 3);
  CombatMarkerShow(game, 3);
  // Selection comes last, so the chosen counter is the one left selected. The ownership overlay is
  // drawn only after every counter is in place.
  game.SelCounter = selected;
  CounterSelectTrue(game);
  HexOwnerDisplay(game);
}

void SetHexside(Game& game, int c1, int r1, int c2, int r2, int code1, int code2) {
  char codes[8];
  // Two-digit codes give a six-character suffix; for example, 10 and 2 give ":10:02". The same
  // suffix is written into both hexes.
  std::snprintf(codes, sizeof codes, ":%02d:%02d", code1, code2);
  auto write = [&](int c, int r, int oc, int orow) {
    for (int k = 1; k <= kDirections; ++k) {
      if (game.Hexes[c][r].Side[k].substr(0, 5) == MakeGrid(oc, orow)) {
        game.Hexes[c][r].Side[k] = MakeGrid(oc, orow) + codes;
      }
    }
  };
  write(c1, r1, c2, r2);
  write(c2, r2, c1, r1);
}

void MakeCounter(Game& game, int id, int owner, int type, const std::string& grid, const std::string& combat,
                 const std::string& movement, int step, int maxStep) {
  CounterRecord& counter = game.Counters[id];
  counter = CounterRecord{};
  counter.Value = id;
  counter.Name = (owner == 1 ? "Ge unit " : "Ru unit ") + std::to_string(id);
  counter.Type = type;
  counter.OwnName = owner == 1 ? "Ge" : "Ru";
  counter.Owner = owner;
  counter.Grid = grid;
  counter.StartGrid = grid;
  counter.Combat = combat;
  counter.Movement = movement;
  counter.Step = step;
  counter.MaxStep = maxStep;
  counter.CombatGrid = kBlank;
  for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
  CounterPicture& picture = game.Main.Cnt[id];
  picture = CounterPicture{};
  // Visible stays false and no stack is touched, so the counter exists but stands nowhere until a
  // caller places it.
  picture.exists = true;
  picture.bitmap = CounterBitmapFile(game, id, step);
}

int AddCounter(Game& game, int id, int owner, int type, const std::string& grid,
               const std::string& combat, const std::string& movement, int step, int maxStep) {
  MakeCounter(game, id, owner, type, grid, combat, movement, step, maxStep);
  game.Main.Cnt[id].Visible = true;
  const int saved = game.SelCounter;
  const int col = GridColumn(grid);
  const int row = GridRow(grid);
  // HexUpdateNew acts on the selected counter, so SelCounter is switched to id for the call and
  // restored afterwards. The cursor hex is swapped and restored the same way around HexDisplay.
  game.SelCounter = id;
  HexUpdateNew(game, col, row);
  game.SelCounter = saved;
  const int savedCol = game.CurCol;
  const int savedRow = game.CurRow;
  game.CurCol = col;
  game.CurRow = row;
  HexDisplay(game);
  game.CurCol = savedCol;
  game.CurRow = savedRow;
  return id;
}

std::string ProgramFolder() { return VELDOR_PROGRAM_FILES_DIR; }
std::string SourceFolder() { return VELDOR_SOURCE_DIR; }
std::string BuildFolder() { return VELDOR_BUILD_DIR; }

TempFolder CopyProgramFolder() {
  TempFolder copy;
  for (const char* part : {"save", "images", "icones", "Veldor.cfg"}) {
    fs::copy(fs::path(ProgramFolder()) / part, copy / part, fs::copy_options::recursive);
  }
  return copy;
}

std::string StubPicturesFolder() {
  struct Folder : TempFolder {
    Folder() {
      for (const char* side : {"Ge", "Ru"}) {
        for (int id = 1; id <= kMaxCounter; ++id) {
          for (int step = 1; step <= 4; ++step) {
            const std::string name = side + std::to_string(id) + "-" + std::to_string(step) + ".bmp";
            std::ofstream(*this / name, std::ios::binary) << "BM";
          }
        }
      }
    }
  };
  // A function-local static is built on the first call only, so every later call returns the same
  // folder.
  static const Folder folder;
  return folder.path + "/";
}

void UseFolders(Game& game, const std::string& programFolder) {
  // Every folder field ends in "/"; for example, "/p" gives "/p/save/". The settings file is a
  // file path, not a folder.
  game.AppFolder = programFolder + "/";
  game.SaveFolder = game.AppFolder + "save/";
  game.ImagesFolder = game.AppFolder + "images/";
  game.IconsFolder = game.AppFolder + "icones/";
  game.SettingsFile = game.AppFolder + "Veldor.cfg";
}

double CentreX(int col, int row) { return HexCentre(col, row).first; }
double CentreY(int col, int row) { return HexCentre(col, row).second; }

}  // namespace veldor::testing
