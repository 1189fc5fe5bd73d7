// Game files: opening a game file, reading it into the model, closing it.
//
// A game file is a SQLite database with the seven tables Parameters, Hexes,
// Counters, Terrains, TerrainEffects, CombatResults and TurnChart. DatabaseOpen
// reads and checks every table before anything of the running game changes,
// so that a damaged file is refused whole and leaves the model as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/sqlite_db.h"

namespace veldor {

struct Game;

struct ParametersRow {
  int Turn = 0;
  int Owner = 0;
  std::string Weather;
  bool VeldorIsGerman = false;
  std::string ValRep;
  std::string DestroyedUnits;
};

struct HexRow {
  std::string Grid;
  std::string OwnName;
  int Owner = 0;
  int MainTerrain = 0;
  int SecondTerrain = 0;
  std::optional<std::string> Side;  // Null gives six map-edge entries
};

struct CounterRow {
  int Value = 0;
  std::string Name;
  int Type = 0;
  std::string OwnName;
  int Owner = 0;
  std::string Grid;
  std::string Combat;
  std::string Movement;
  int Step = 0;
  int MaxStep = 0;
  int Reinforcement = 0;
};

struct TerrainRow {
  int Value = 0;
  std::string Name;
  std::string Type;
};

struct TerrainEffectRow {
  int Owner = 0;
  int Unit = 0;
  int Terrain = 0;
  float Mvt = 0.0f;
  float Cbt = 0.0f;
};

struct CombatResultRow {
  int Die = 0;
  int Odd = 0;
  std::string Result;
};

struct TurnChartRow {
  int Turn = 0;
  std::string Weather;
  std::string Rep;
  std::string Rnf;
};

// The tables of a game file, each in the engine's (rowid) order.
struct GameTables {
  std::vector<ParametersRow> Parameters;
  std::vector<HexRow> Hexes;
  std::vector<CounterRow> Counters;
  std::vector<TerrainRow> Terrains;
  std::vector<TerrainEffectRow> TerrainEffects;
  std::vector<CombatResultRow> CombatResults;
  std::vector<TurnChartRow> TurnChart;
};

// The open game file: its tables and the connection.
struct GameDatabase : GameTables {
  explicit GameDatabase(sql::Database connection) : db(std::move(connection)) {}
  sql::Database db;
};

// Reads and checks every table of the file at `path`. Returns the open file,
// or the reason it is refused in `error` (for instance "table Hexes has no
// column Side"). The folder holding the file is left exactly as it was.
std::unique_ptr<GameDatabase> GameFileRead(const std::string& path, std::string& error);

// GameFileRead's reading and checking of the seven tables, through a
// connection already open, as a save reads back what it has just written.
// Returns false and the reason in `error` when the tables would be refused;
// a failure of the database itself is thrown (sql::Error), for the caller
// to tell whose it is.
bool GameTablesRead(sql::Database& db, GameTables& tables, std::string& error);

// Whether every save of the game read from `file` can be read again: a save
// copies the new-game file (`newGame`) and writes into the copy only the
// game's state, so the file's counters must fit the new-game file's.
// Returns false and the reason in `error`.
bool GameFitsNewGameFile(const GameTables& newGame, const GameTables& file, std::string& error);

// Whether a save can always write the game into a copy of the new-game file
// open as `db`, whatever the game holds then: SQLite finds the file sound,
// and no rule of the file's own on what a save writes could refuse a write.
// Returns false and the reason in `error`, worded to follow the file's name
// ("is damaged", "has a CHECK rule on table Parameters").
bool NewGameFileTakesEverySave(sql::Database& db, std::string& error);

// GameFileRead's check that the file holds no trigger and no view, through
// a connection already open; a failure of the database is thrown.
bool GameFileHoldsOnlyTables(sql::Database& db, std::string& error);

// Opens SaveFolder + name as game.GameDb. On failure shows the critical box
// "Cannot open game file <path>: <reason>" and returns false; the model is
// untouched.
bool DatabaseOpen(Game& game, const std::string& name);

// Checks, at a game start, that the game just opened as game.GameDb from
// SaveFolder + name can be saved at every offer: the new-game file that
// every save copies can be read, and written whatever a save writes into
// it, and the game fits it. On failure shows the critical box "Cannot open
// game file <path>: it could never be saved: <reason>", closes game.GameDb
// and returns false.
bool DatabaseCheckSaves(Game& game, const std::string& name);

// Closes game.GameDb.
void DatabaseClose(Game& game);

// Empties the per-game model and reads every table but Counters from the open
// game file.
void GameInit(Game& game);

}  // namespace veldor
