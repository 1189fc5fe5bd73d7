#include "data/game_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "app/ui.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "map/grid_layout.h"

namespace veldor {

namespace {

namespace fs = std::filesystem;

struct Failed {
  std::string reason;
};

const char* const kFaultNames[] = {"", "Copy", "Open", "Parameters", "Hexes", "Counters", "Commit", "Rename"};

void Checkpoint(SaveFault failAt, SaveFault step) {
  if (failAt == step) throw Failed{std::string("interrupted at ") + kFaultNames[static_cast<int>(step)]};
}

std::string SystemError() { return std::strerror(errno); }

// Creates a file of a fresh name in `folder`, never one that exists; the name
// does not end in ".mdb", so the file dialog never lists it.
std::FILE* CreateTemporary(const std::string& folder, std::string& path) {
  std::random_device seed;
  std::mt19937 names(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = folder + "~save-" + std::to_string(names()) + ".tmp";
    errno = 0;
    if (std::FILE* out = std::fopen(path.c_str(), "wbx")) return out;
    if (errno != EEXIST) break;
  }
  const std::string reason = SystemError();
  path.clear();
  throw Failed{"cannot create a file in save/: " + reason};
}

// Copies the new-game file, opened for reading only, into `out` and closes it.
void CopyNewGameFile(const std::string& source, std::FILE* out) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) {
    const std::string reason = SystemError();
    std::fclose(out);
    throw Failed{std::string("cannot read save/") + kNewGameFile + ": " + reason};
  }
  std::vector<char> buffer(1 << 16);
  bool readFailed = false;
  bool writeFailed = false;
  std::string reason;
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) {
      writeFailed = true;
      reason = SystemError();
      break;
    }
    if (got < buffer.size()) {
      if (std::ferror(in)) {
        readFailed = true;
        reason = SystemError();
      }
      break;
    }
  }
  std::fclose(in);
  if (std::fclose(out) != 0 && !writeFailed && !readFailed) {
    writeFailed = true;
    reason = SystemError();
  }
  if (readFailed) throw Failed{std::string("cannot read save/") + kNewGameFile + ": " + reason};
  if (writeFailed) throw Failed{"cannot write the copy: " + reason};
}

void WriteParameters(Game& game, sql::Database& db) {
  db.Execute("DELETE FROM Parameters");
  db.Prepare(
        "INSERT INTO Parameters (Turn, Owner, Weather, VeldorIsGerman, ValRep, DestroyedUnits) "
        "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(1, std::int64_t{game.Turn})
      .Bind(2, std::int64_t{game.Owner})
      .Bind(3, game.Weather)
      .Bind(4, std::int64_t{game.VeldorIsGerman ? 1 : 0})
      .Bind(5, TwoNumberWrite(game.ValRep[1], game.ValRep[2]))
      .Bind(6, TwoNumberWrite(game.DestroyedUnits[1], game.DestroyedUnits[2]))
      .Step();
}

// Each row of the copy gets the state of the hex its own Grid names.
void WriteHexes(Game& game, sql::Database& db) {
  std::vector<std::pair<std::int64_t, std::string>> rows;
  sql::Statement select = db.Prepare("SELECT rowid, Grid FROM Hexes ORDER BY rowid");
  while (select.Step()) rows.emplace_back(select.Int(0), select.Text(1));
  sql::Statement update = db.Prepare("UPDATE Hexes SET Owner = ?, OwnName = ? WHERE rowid = ?");
  for (const auto& [rowid, grid] : rows) {
    const int col = GridColumn(grid);
    const int row = GridRow(grid);
    if (!IsOnMap(col, row)) {
      throw Failed{"the new-game file holds a hex off the map: \"" + grid + "\""};
    }
    const HexRecord& hex = game.Hexes[col][row];
    const int owner = hex.Owner >= 0 && hex.Owner <= 2 ? hex.Owner : 0;
    update.Bind(1, std::int64_t{hex.Owner}).Bind(2, game.Sides[owner].ShortName).Bind(3, rowid);
    update.Step();
    update.Reset();
  }
}

// Each row of the copy gets the place and strength of the counter its Value names.
void WriteCounters(Game& game, sql::Database& db) {
  std::vector<std::pair<std::int64_t, std::int64_t>> rows;
  sql::Statement select = db.Prepare("SELECT rowid, Value FROM Counters ORDER BY rowid");
  while (select.Step()) rows.emplace_back(select.Int(0), select.Int(1));
  sql::Statement update = db.Prepare("UPDATE Counters SET Grid = ?, Step = ? WHERE rowid = ?");
  for (const auto& [rowid, id] : rows) {
    if (id < 1 || id > kMaxCounter) {
      throw Failed{"the new-game file holds a counter Value " + std::to_string(id) + " outside 1..39"};
    }
    const CounterRecord& counter = game.Counters[id];
    // A game opened from a hand-made file may lack a counter that the new-game
    // file has; writing its empty record would make a file no game can open.
    if (counter.Value != id) {
      throw Failed{"the game has no counter " + std::to_string(id) + " of the new-game file"};
    }
    update.Bind(1, counter.Grid).Bind(2, std::int64_t{counter.Step}).Bind(3, rowid);
    update.Step();
    update.Reset();
  }
}

}  // namespace

bool GameWrite(Game& game, const std::string& fileName, std::string& error, SaveFault failAt) {
  const std::string source = game.SaveFolder + kNewGameFile;
  const std::string target = game.SaveFolder + fileName;
  std::string temporary;
  try {
    std::error_code ec;
    if (fileName == kNewGameFile || fs::equivalent(source, target, ec)) {
      throw Failed{"the new-game file cannot be overwritten"};
    }

    CopyNewGameFile(source, CreateTemporary(game.SaveFolder, temporary));
    Checkpoint(failAt, SaveFault::Copy);
    {
      sql::Database db(temporary, sql::OpenMode::ReadWrite);
      // The copy is thrown away on any failure, so its journal need not
      // reach the disk; it never leaves a "-journal" file behind.
      db.Execute("PRAGMA journal_mode = MEMORY");
      sql::Transaction transaction(db);
      Checkpoint(failAt, SaveFault::Open);
      WriteParameters(game, db);
      Checkpoint(failAt, SaveFault::Parameters);
      WriteHexes(game, db);
      Checkpoint(failAt, SaveFault::Hexes);
      WriteCounters(game, db);
      Checkpoint(failAt, SaveFault::Counters);
      transaction.Commit();
    }
    Checkpoint(failAt, SaveFault::Commit);
    Checkpoint(failAt, SaveFault::Rename);
    fs::rename(temporary, target, ec);
    if (ec) throw Failed{"cannot replace save/" + fileName + ": " + ec.message()};
    return true;
  } catch (const Failed& failed) {
    error = failed.reason;
  } catch (const std::exception& failed) {  // sql::Error among others
    error = failed.what();
  }
  if (!temporary.empty()) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fs::remove(temporary + "-journal", ignored);
  }
  return false;
}

void GameSave(Game& game) {
  MessageQuestion(game, "Do you want to save the game ?");
  if (game.MsgAnswer != kAnswerOk) return;
  game.FileMode = "Save";
  game.ui->ShowFileDialog(game);
  if (game.GameFileName == " " || game.GameFileName.empty()) return;
  std::string error;
  if (!GameWrite(game, game.GameFileName, error)) {
    MessageCritical(game, "Cannot save game file save/" + game.GameFileName + ": " + error);
  }
}

}  // namespace veldor
