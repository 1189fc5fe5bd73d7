/*
 * Loads a game file into the in-memory game. DatabaseOpen reads a file from the save folder into
 * game.GameDb; DatabaseCheckSaves closes it again when the game could never be saved; GameInit
 * copies its tables into the Game arrays; DatabaseClose drops it. GameInit needs an open GameDb,
 * so it runs after DatabaseOpen and before DatabaseClose. Open and check failures go to the player
 * through MessageCritical, while GameInit skips rows whose indices are out of range instead of
 * failing.
 */
#include "data/game_file.h"

#include <array>

#include "data/game_save.h"
#include "data/grid_layout.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/text_fields.h"

namespace veldor {

bool DatabaseOpen(Game& game, const std::string& name) {
  std::string error;
  // The whole file is read into memory. On failure, GameDb keeps whatever it held before.
  std::unique_ptr<GameDatabase> file = GameFileRead(game.SaveFolder + name, error);
  if (!file) {
    MessageCritical(game, "Cannot open game file save/" + name + ": " + error);
    return false;
  }
  game.GameDb = std::move(file);
  return true;
}

// Needs GameDb open: it is read at every step, and it is the only database checked when name is
// the new-game file.
bool DatabaseCheckSaves(Game& game, const std::string& name) {
  std::string error;
  bool saveable = true;
  // A new game is the new-game file itself, just read.
  std::unique_ptr<GameDatabase> newGame;
  // Any other file is checked against a fresh read of the new-game file.
  if (name != kNewGameFile) {
    newGame = GameFileRead(game.SaveFolder + kNewGameFile, error);
    if (!newGame) {
      error = NewGameFileShown() + " cannot be read: " + error;
      saveable = false;
    }
  }
  // Each later step runs only while saveable holds, so the first failure decides the message.
  if (saveable) saveable = NewGameFileCopyable(game.SaveFolder, error);
  // Checks the fresh new-game copy when there is one, and otherwise the open file, which then is
  // the new-game file.
  if (saveable && !NewGameFileTakesEverySave(newGame ? newGame->db : game.GameDb->db, error)) {
    error = NewGameFileShown() + " " + error;
    saveable = false;
  }
  if (saveable && newGame) saveable = GameFitsNewGameFile(*newGame, *game.GameDb, error);
  if (!saveable) {
    // On false the file is already closed, so callers must not use GameDb afterwards.
    DatabaseClose(game);
    MessageCritical(game, "Cannot open game file save/" + name + ": it could never be saved: " + error);
  }
  return saveable;
}

void DatabaseClose(Game& game) { game.GameDb.reset(); }

namespace {

bool InRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

// The character at 1-based `position` as a text, empty beyond the end.
std::string CharacterAt(const std::string& text, size_t position) {
  // Example: for "A-B", position 3 gives "B" and position 4 gives an empty text.
  return position <= text.size() ? text.substr(position - 1, 1) : std::string();
}

// A per-side pair "-01,02" into elements 1 and 2; a malformed text changes nothing.
void ReadBySide(const std::string& text, std::array<int, 3>& bySide) {
  TwoNumbers read;
  if (!TwoNumberRead(text, read)) return;
  // Element 0 is never written, so it keeps its earlier value.
  bySide[1] = read.german;
  bySide[2] = read.russian;
}

}  // namespace

void GameInit(Game& game) {
  // With no file open, nothing changes and the model is not even cleared.
  if (!game.GameDb) return;
  const GameDatabase& file = *game.GameDb;

  // Cleared first, so any table entry the file lacks keeps its cleared value.
  ModelClearGame(game);

  // The last row wins.
  for (const ParametersRow& row : file.Parameters) {
    game.Turn = row.Turn;
    game.Owner = row.Owner;
    game.Weather = row.Weather;
    ReadBySide(row.ValRep, game.ValRep);
    game.VeldorIsGerman = row.VeldorIsGerman;
    ReadBySide(row.DestroyedUnits, game.DestroyedUnits);
  }

  for (const TerrainRow& row : file.Terrains) {
    // Rows out of range are skipped without a message. With duplicate values, the later row wins.
    if (!InRange(row.Value, 0, kMaxTerrain)) continue;
    game.Terrains[row.Value] = {row.Name, row.Type};
  }

  // The run-time fields of every hex were emptied with the model above.
  for (const HexRow& row : file.Hexes) {
    const int hexCol = GridColumn(row.Grid);
    const int hexRow = GridRow(row.Grid);
    // Grids that name a hex off the map are ignored.
    if (!IsOnMap(hexCol, hexRow)) continue;
    HexRecord& hex = game.Hexes[hexCol][hexRow];
    hex.Grid = row.Grid;
    hex.OwnName = row.OwnName;
    hex.Owner = row.Owner;
    hex.MainTerrain = row.MainTerrain;
    hex.SecondTerrain = row.SecondTerrain;
    // Directions are numbered from 1. A hex row without side data gets kEdgeEntry in every
    // direction.
    for (int k = 1; k <= kDirections; ++k) hex.Side[k] = row.Side ? SideEntry(*row.Side, k) : kEdgeEntry;
  }

  for (const TerrainEffectRow& row : file.TerrainEffects) {
    if (!InRange(row.Owner, 0, 2) || !InRange(row.Unit, 0, 2) || !InRange(row.Terrain, 0, kMaxTerrain)) continue;
    game.TerrainEffects[row.Owner][row.Unit][row.Terrain] = {row.Mvt, row.Cbt};
  }

  for (const CombatResultRow& row : file.CombatResults) {
    // Rows outside 1..6 for either the odds column or the die are ignored.
    if (!InRange(row.Odd, 1, 6) || !InRange(row.Die, 1, 6)) continue;
    game.CombatResults[row.Odd][row.Die] = row.Result;
  }

  for (const TurnChartRow& row : file.TurnChart) {
    if (!InRange(row.Turn, 0, kLastTurn)) continue;
    TurnRecord& turn = game.TurnChart[row.Turn];
    turn.Weather = row.Weather;
    turn.Rep[1] = NumberAt(row.Rep, 1, 1);
    turn.Rep[2] = NumberAt(row.Rep, 3, 1);
    // Reads characters 1 and 3. For "A-B", Rnf[1] is "A" and Rnf[2] is "B"; for a one-character
    // text, Rnf[2] is empty.
    turn.Rnf[1] = CharacterAt(row.Rnf, 1);
    turn.Rnf[2] = CharacterAt(row.Rnf, 3);
  }

  // The side names are fixed here, not read from the file. Index 0 is left empty.
  game.Sides[0] = {};
  game.Sides[1] = {"Ge", "German"};
  game.Sides[2] = {"Ru", "Russian"};
}

}  // namespace veldor
