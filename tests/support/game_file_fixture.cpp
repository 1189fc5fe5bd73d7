/*
 * Builds and alters SQLite game files for tests. CreateEmptyGameFile lays down the game's schema
 * from the source tree. WriteSmallGameFile fills that schema with a small fixed set of rows inside
 * one transaction. RunSql and MarkWrittenByNewerSqlite change or damage a file afterwards, and
 * NotPlainIn scans an error text for raw or technical fragments.
 */
#include "support/game_file_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "support/fixture.h"

namespace veldor::testing {

TempProgramFolder::TempProgramFolder() { std::filesystem::create_directories(save()); }

void RunSql(const std::string& path, const std::string& sqlText) {
  sql::Database db(path, sql::OpenMode::ReadWrite);
  db.Execute(sqlText);
}

void CreateEmptyGameFile(const std::string& path) {
  // Removing first makes Create start from a fresh file; a file that does not exist is not an
  // error here.
  std::filesystem::remove(path);
  sql::Database db(path, sql::OpenMode::Create);
  db.Execute(ReadWholeFile(SourceFolder() + "/resources/scenario/schema.sql"));
}

std::string SmallGameSide(int col, int row) {
  std::string side;
  for (int k = 1; k <= kDirections; ++k) {
    const auto [nc, nr] = NeighbourOf(col, row, k);
    if (k > 1) side += ' ';
    // Six entries of eleven characters plus five blanks give 71 characters. Only the first entry
    // of 04,04 gets codes 10 and 02.
    side += MakeGrid(nc, nr) + (col == 4 && row == 4 && k == 1 ? ":10:02" : ":00:00");
  }
  return side;
}

void WriteSmallGameFile(const std::string& path) {
  CreateEmptyGameFile(path);
  sql::Database db(path, sql::OpenMode::ReadWrite);
  // Turns off syncing to disk, which speeds up the many inserts below.
  db.Execute("PRAGMA synchronous = OFF");
  sql::Transaction transaction(db);
  db.Execute(
      "INSERT INTO Parameters VALUES (0, 1, 'Rain', 0, '01,00', '00,00');"
      "INSERT INTO Parameters VALUES (3, 2, 'Snow', 1, '-01,02', '03,12');"
      "INSERT INTO Terrains VALUES (0, 'Plain', 'Open'), (1, 'Clear', 'Open'), (4, 'Town', 'City'),"
      "  (11, 'Victory', 'Special'), (4, 'Veldor', 'City');"
      "INSERT INTO TerrainEffects VALUES (1, 1, 1, 1, 0), (1, 2, 1, 1, 0), (2, 1, 1, 1, 0), (2, 2, 1, 1, 0),"
      "  (2, 2, 4, 2.5, 1), (1, 1, 4, 2, 1);"
      "INSERT INTO Counters VALUES"
      "  (3, 'Ru 3rd Inf', 1, 'Ru', 2, '10,05', '05 03', '03 03', 2, 2, 0),"
      "  (1, 'Ge 1st Pz', 2, 'Ge', 1, '03,04', '08 06 04', '06 06 06', 3, 3, 0),"
      "  (2, 'Ge 2nd Inf', 1, 'Ge', 1, 'Rep', '04 02', '04 04', 1, 2, 0),"
      "  (4, 'Ru 4th Inf', 1, 'Ru', 2, 'Rnf', '04 02', '03 03', 1, 2, 2),"
      "  (5, 'Ru 5th Gds', 1, 'Ru', 2, '10,05', '06 04', '03 03', 2, 2, 6),"
      "  (6, 'Ge 6th Inf', 1, 'Ge', 1, '04,04', '05', '04', 1, 1, 1);");
  sql::Statement hex = db.Prepare("INSERT INTO Hexes VALUES (?, ?, ?, ?, ?, ?)");
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      // Hex 07,05 belongs to nobody and gets an empty name. Other hexes in columns up to 7 are
      // side 1 ("Ge"), and the rest are side 2 ("Ru").
      const int owner = c == 7 && r == 5 ? 0 : c <= 7 ? 1 : 2;
      hex.Bind(1, MakeGrid(c, r)).Bind(2, std::string(owner == 0 ? "" : owner == 1 ? "Ge" : "Ru"));
      hex.Bind(3, std::int64_t{owner});
      hex.Bind(4, std::int64_t{c == 10 && r == 5 ? 4 : 1}).Bind(5, std::int64_t{c == 3 && r == 4 ? 11 : 0});
      if (c == 2 && r == 3) {
        hex.BindNull(6);
      } else {
        hex.Bind(6, SmallGameSide(c, r));
      }
      hex.Step();
      // Reset lets the one prepared statement be bound and stepped again for the next hex.
      hex.Reset();
    }
  }
  sql::Statement result = db.Prepare("INSERT INTO CombatResults VALUES (?, ?, ?)");
  for (int odd = 1; odd <= 6; ++odd) {
    for (int die = 1; die <= 6; ++die) {
      // Column 1 is the die and column 2 the odd. For example, odd 1 with die 1 gives index 2,
      // "DRL", and odd 1 with die 5 gives index 0, "AL".
      result.Bind(1, std::int64_t{die}).Bind(2, std::int64_t{odd}).Bind(3, std::string(kSmallResults[(odd + die) % 6]));
      result.Step();
      result.Reset();
    }
  }
  sql::Statement turn = db.Prepare("INSERT INTO TurnChart VALUES (?, ?, ?, ?)");
  for (int t = 0; t <= kLastTurn; ++t) {
    const std::string weather = t == 3 ? "Mud" : t == 10 ? "Snow" : "Clear";
    const std::string rnf = t == 2 || t == 6 ? "N Y" : t == 5 ? "Y" : "N N";
    turn.Bind(1, std::int64_t{t}).Bind(2, weather).Bind(3, std::string("2 1")).Bind(4, rnf);
    turn.Step();
    turn.Reset();
  }
  transaction.Commit();
}

void MarkWrittenByNewerSqlite(const std::string& path) {
  std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
  // Offset 18 of an SQLite header holds the file format write version. SQLite opens a file
  // read-only when the value there is above 2.
  bytes.seekp(18);
  bytes.put('\x03');
}

std::string NotPlainIn(const std::string& reason) {
  for (const char* raw : {"~save-", "cannot step", "cannot prepare", "cannot open /", "SQL logic", "malformed"}) {
    if (reason.find(raw) != std::string::npos) return raw;
  }
  for (const char c : reason) {
    // Plain char may be signed, so a byte of 128 or more compares below ' ' and is reported as its
    // unsigned value, such as "byte 195". A newline gives "byte 10".
    if (c < ' ' || c > '~') return std::string("byte ") + std::to_string(static_cast<unsigned char>(c));
  }
  return "";
}

}  // namespace veldor::testing
