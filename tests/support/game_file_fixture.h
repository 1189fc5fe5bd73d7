// Small game files for tests: the game's own schema with a handful of rows,
// built in a temporary folder.
#pragma once

#include <string>

#include "support/files.h"
#include "support/temp_folder.h"

namespace veldor::testing {

// A new temporary program folder with an empty "save" folder inside; removed
// with everything in it when the object dies.
struct TempProgramFolder : TempFolder {
  TempProgramFolder();
  std::string save() const { return path + "/save/"; }
};

// Runs SQL on a game file, to change or damage it.
void RunSql(const std::string& path, const std::string& sqlText);

// Marks the game file at `path` as written by a later SQLite than the
// game's (its write version 3), which SQLite reads but will not write.
void MarkWrittenByNewerSqlite(const std::string& path);

// What in `reason` is not in the player's words: SQLite's own message, the
// wrapper's jargon, a temporary file's name or a byte that is not a
// printable character; empty when the reason is plain.
std::string NotPlainIn(const std::string& reason);

// An empty game file: the seven tables of the game's schema, no rows. A file
// of that name is replaced.
void CreateEmptyGameFile(const std::string& path);

// The Side text of a hex of the small game: its real neighbours, plain
// hexsides but for the north hexside of 04,04 (codes 10 and 02), entries
// separated by one blank (71 characters).
std::string SmallGameSide(int col, int row);

// The combat results of the small game: cell (odd, die) holds
// kSmallResults[(odd + die) % 6].
inline const char* const kSmallResults[6] = {"AL", "NE", "DRL", "DR", "DE", "EX"};

// A small, valid game file (a file of that name is replaced):
// - Parameters: two rows; the first is Turn 0, Owner 1, "Rain", false,
//   "01,00", "00,00"; the last is Turn 3, Owner 2, "Snow", VeldorIsGerman
//   true, ValRep "-01,02", DestroyedUnits "03,12".
// - Hexes: all 140, column by column; columns 1-7 German ("Ge"), 8-14 Russian
//   ("Ru"), hex 07,05 nobody's; clear terrain (1), 10,05 the city (4), 03,04
//   second terrain 11; hex 02,03 has a Null Side; Side texts of SmallGameSide.
// - Terrains 0, 1, 4 ("Town"), 11, then 4 again ("Veldor").
// - TerrainEffects: Mvt 1 on terrain 1 for sides and types 1-2, (2,2,4) Mvt
//   2.5 Cbt 1, (1,1,4) Mvt 2 Cbt 1; no row for (1,2,4).
// - CombatResults: the 36 cells of kSmallResults.
// - TurnChart 0-14: "Clear" (3 "Mud", 10 "Snow"), Rep "2 1", Rnf "N N";
//   turns 2 and 6 Rnf "N Y"; turn 5 Rnf "Y" (one character).
// - Counters, in this row order: 3 Ru on 10,05; 1 Ge armour on 03,04 (3
//   steps); 2 Ge in "Rep"; 4 Ru in "Rnf" arriving turn 2; 5 Ru arriving turn
//   6 naming 10,05 like counter 3; 6 Ge one-step on 04,04 arriving turn 1.
void WriteSmallGameFile(const std::string& path);

}  // namespace veldor::testing
