#include "data/game_save.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/messages.h"
#include "app/ui.h"
#include "data/game_file.h"
#include "data/held_file.h"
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

const char* const kFaultNames[] = {"",         "Create", "Copy",   "Open",   "Parameters",
                                   "Hexes",    "Counters", "Commit", "Rename", "Sync"};

// A step of the save reached: the test's watch sees it, then a fault there
// stops the save.
void Step(SaveFault step, SaveFault failAt, const SaveWatch& watch) {
  if (watch) watch(step);
  if (failAt == step) throw Failed{std::string("interrupted at ") + kFaultNames[static_cast<int>(step)]};
}

std::string SystemError() { return std::strerror(errno); }

// The temporary file of a save is "~save-<n>.tmp": its name does not end in
// ".mdb", so the file dialog never lists it.
constexpr char kTemporaryPrefix[] = "~save-";

// A file of the save folder opened for reading only.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Opens `path` without waiting: opening a FIFO for reading waits for a writer
// that may never come. -1 when it cannot be opened (errno tells why).
int OpenWithoutWaiting(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// The new-game file, open for the copy. Only a regular file is copied, and
// its type is looked at on the descriptor that is read: a FIFO, a device or a
// folder put in its place stops the save before any file is made.
int OpenNewGameFile(const std::string& path) {
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) throw Failed{std::string("cannot read save/") + kNewGameFile + ": " + SystemError()};
  struct stat status {};
  std::string reason;
  if (::fstat(fd, &status) != 0) {
    reason = SystemError();
  } else if (!S_ISREG(status.st_mode)) {
    reason = "not a regular file";
  }
  if (reason.empty()) return fd;
  ::close(fd);
  throw Failed{std::string("cannot read save/") + kNewGameFile + ": " + reason};
}

// read(), asked again when a signal interrupts it.
ssize_t ReadSome(int fd, char* data, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Bytes 18 and 19 of the header of a SQLite file: 2 for a file kept in
// write-ahead-log mode, 1 for one kept with a rollback journal.
constexpr off_t kModeBytes = 18;

// A new-game file kept in write-ahead-log mode gives its copy the same mode,
// and SQLite opens a "-wal" and a "-shm" file beside any file in that mode
// the moment it reads it, even to leave the mode; a save killed then would
// leave them for good. The copy is marked as a file with a rollback journal
// before SQLite ever opens it: the new-game file's log is not copied, so the
// copy already holds all that it holds, and SQLite would mark it so itself
// on leaving the mode.
void MarkRollbackMode(int fd) {
  char header[20] = {};
  if (::pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return;
  if (std::memcmp(header, "SQLite format 3", 16) != 0 || (header[18] != 2 && header[19] != 2)) return;
  const char rollback[2] = {1, 1};
  if (::pwrite(fd, rollback, sizeof rollback, kModeBytes) != static_cast<ssize_t>(sizeof rollback)) {
    throw Failed{"cannot write the copy: " + SystemError()};
  }
}

// Copies the open new-game file into the temporary file.
void CopyNewGameFile(int in, int out) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ReadSome(in, buffer.data(), buffer.size());
    if (got < 0) throw Failed{std::string("cannot read save/") + kNewGameFile + ": " + SystemError()};
    if (got == 0) break;
    if (!WriteAll(out, buffer.data(), static_cast<size_t>(got))) throw Failed{"cannot write the copy: " + SystemError()};
  }
  MarkRollbackMode(out);
}

// SQLite plays back a hot journal, and reads a write-ahead log, that stand
// beside a file, whatever file now bears the name: another program that
// stopped in the middle of writing the file being replaced left them for
// that file, and the game saved in its place would be refused at loading
// (a journal holds changes while its first byte is not zero; a log while it
// is not empty). Anything there that cannot be read counts as such. The save
// stops before it writes anything: removing them could lose the changes
// that the other program may yet finish or undo.
void RefuseWhatWouldBePlayedBack(const std::string& target, const std::string& fileName) {
  for (const char* suffix : {"-journal", "-wal"}) {
    const std::string path = target + suffix;
    const int fd = OpenWithoutWaiting(path);
    if (fd < 0 && errno == ENOENT) continue;
    bool leftBehind = true;
    if (fd >= 0) {
      const OpenFile file(fd);
      struct stat status {};
      if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        char first = 0;
        const bool isLog = std::strcmp(suffix, "-wal") == 0;
        leftBehind = isLog ? status.st_size > 0 : ReadSome(fd, &first, 1) < 0 || first != 0;
      }
    }
    if (leftBehind) {
      throw Failed{"the file is in use by another program or was not closed properly: save/" + fileName + suffix +
                   " stands beside it"};
    }
  }
}

// After the rename, the folder's entry is made durable too, so that a power
// cut cannot bring back the earlier file of the name. With `fail` (for
// tests) the sync fails as on an I/O error.
bool SyncFolder(const std::string& folder, bool fail, std::string& reason) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = SystemError();
    return false;
  }
  errno = EIO;
  const bool synced = !fail && ::fsync(fd) == 0;
  if (!synced) reason = SystemError();
  ::close(fd);
  return synced;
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

// Each row of the copy gets the state of the hex its own Grid names. Rows are
// found by that key: a table may have a column of its own named "rowid".
void WriteHexes(Game& game, sql::Database& db) {
  std::vector<std::string> grids;
  sql::Statement select = db.Prepare("SELECT DISTINCT Grid FROM Hexes");
  while (select.Step()) grids.push_back(select.Text(0));
  sql::Statement update = db.Prepare("UPDATE Hexes SET Owner = ?, OwnName = ? WHERE Grid = ?");
  for (const std::string& grid : grids) {
    const int col = GridColumn(grid);
    const int row = GridRow(grid);
    if (!IsOnMap(col, row)) {
      throw Failed{"the new-game file holds a hex off the map: \"" + grid + "\""};
    }
    const HexRecord& hex = game.Hexes[col][row];
    const int owner = hex.Owner >= 0 && hex.Owner <= 2 ? hex.Owner : 0;
    update.Bind(1, std::int64_t{hex.Owner}).Bind(2, game.Sides[owner].ShortName).Bind(3, grid);
    update.Step();
    update.Reset();
  }
}

// Each row of the copy gets the place and strength of the counter its Value
// names, found by that key as the file stores it (a whole number may be
// stored as a text, which equals no number).
void WriteCounters(Game& game, sql::Database& db) {
  struct Key {
    std::int64_t id;
    std::optional<std::string> stored;  // the key's text when stored as one
  };
  std::vector<Key> keys;
  sql::Statement select = db.Prepare("SELECT DISTINCT Value FROM Counters");
  while (select.Step()) {
    keys.push_back({select.Int(0), select.TypeOf(0) == SQLITE_TEXT ? std::optional(select.Text(0)) : std::nullopt});
  }
  sql::Statement update = db.Prepare("UPDATE Counters SET Grid = ?, Step = ? WHERE Value = ?");
  for (const auto& [id, stored] : keys) {
    if (id < 1 || id > kMaxCounter) {
      throw Failed{"the new-game file holds a counter Value " + std::to_string(id) + " outside 1..39"};
    }
    const CounterRecord& counter = game.Counters[id];
    // A game opened from a hand-made file may lack a counter that the new-game
    // file has; writing its empty record would make a file no game can open.
    if (counter.Value != id) {
      throw Failed{"the game has no counter " + std::to_string(id) + " of the new-game file"};
    }
    update.Bind(1, counter.Grid).Bind(2, std::int64_t{counter.Step});
    if (stored) {
      update.Bind(3, *stored);
    } else {
      update.Bind(3, id);
    }
    update.Step();
    update.Reset();
  }
}

[[noreturn]] void Differs(const std::string& what) { throw Failed{"the file written does not hold the game: " + what}; }

void CompareWithGame(const Game& game, const GameTables& saved) {
  const ParametersRow& state = saved.Parameters.back();
  TwoNumbers rates;
  TwoNumbers destroyed;
  TwoNumberRead(state.ValRep, rates);
  TwoNumberRead(state.DestroyedUnits, destroyed);
  if (saved.Parameters.size() != 1 || state.Turn != game.Turn || state.Owner != game.Owner ||
      state.Weather != game.Weather || state.VeldorIsGerman != game.VeldorIsGerman ||
      rates.german != game.ValRep[1] || rates.russian != game.ValRep[2] ||
      destroyed.german != game.DestroyedUnits[1] || destroyed.russian != game.DestroyedUnits[2]) {
    Differs("table Parameters");
  }

  for (const HexRow& row : saved.Hexes) {
    const HexRecord& hex = game.Hexes[GridColumn(row.Grid)][GridRow(row.Grid)];
    if (row.Owner != hex.Owner || row.OwnName != game.Sides[row.Owner].ShortName) {
      Differs("hex " + row.Grid + " has Owner " + std::to_string(row.Owner) + " instead of " +
              std::to_string(hex.Owner));
    }
  }

  std::array<bool, kMaxCounter + 1> inFile{};
  for (const CounterRow& row : saved.Counters) {
    const CounterRecord& counter = game.Counters[row.Value];
    if (row.Grid != counter.Grid || row.Step != counter.Step) {
      Differs("counter " + std::to_string(row.Value) + " has Grid \"" + row.Grid + "\" and Step " +
              std::to_string(row.Step) + " instead of \"" + counter.Grid + "\" and " +
              std::to_string(counter.Step));
    }
    inFile[row.Value] = true;
  }
  for (int id = 1; id <= kMaxCounter; ++id) {
    if (game.Counters[id].Value == id && !inFile[id]) Differs("counter " + std::to_string(id) + " is missing");
  }
}

// Reads the copy back as a game start will read it and compares it with the
// game: whatever the copy holds that the writing above did not foresee (a
// trigger that changed or undid a write) shows here, before the copy
// replaces any file.
void ReadBack(Game& game, sql::Database& db) {
  GameTables saved;
  std::string error;
  if (!GameTablesRead(db, saved, error)) throw Failed{"the file written cannot be read back: " + error};
  CompareWithGame(game, saved);
  // A trigger or view that changed nothing above would still make the file
  // one that no game start opens.
  if (!GameFileHoldsOnlyTables(db, error)) throw Failed{"the file written cannot be read back: " + error};
}

}  // namespace

bool GameWrite(Game& game, const std::string& fileName, std::string& error, SaveFault failAt,
               const SaveWatch& watch) {
  const std::string source = game.SaveFolder + kNewGameFile;
  const std::string target = game.SaveFolder + fileName;
  std::optional<HeldTemporary> temporary;
  try {
    std::error_code ec;
    if (fileName == kNewGameFile || fs::equivalent(source, target, ec)) {
      throw Failed{"the new-game file cannot be overwritten"};
    }
    RefuseWhatWouldBePlayedBack(target, fileName);

    SaveLeftoversRemove(game.SaveFolder);
    const OpenFile newGame(OpenNewGameFile(source));
    std::string reason;
    temporary = HeldTemporary::Create(game.SaveFolder, kTemporaryPrefix, reason, failAt == SaveFault::Create);
    if (!temporary) throw Failed{"cannot create a file in save/: " + reason};
    Step(SaveFault::Create, failAt, watch);
    CopyNewGameFile(newGame.fd(), temporary->fd());
    Step(SaveFault::Copy, failAt, watch);
    {
      sql::Database db(temporary->path(), sql::OpenMode::ReadWrite);
      // The copy is thrown away on any failure, so its journal need not
      // reach the disk: kept in memory, it never stands beside the copy.
      db.Execute("PRAGMA journal_mode = MEMORY");
      sql::Transaction transaction(db);
      Step(SaveFault::Open, failAt, watch);
      // The copy would not be read back, and the key of a table without row
      // ids could refuse the game's values in the middle of the writing.
      if (!GameTablesHaveRowIds(db, reason)) throw Failed{"the new-game file cannot be read: " + reason};
      WriteParameters(game, db);
      Step(SaveFault::Parameters, failAt, watch);
      WriteHexes(game, db);
      Step(SaveFault::Hexes, failAt, watch);
      WriteCounters(game, db);
      Step(SaveFault::Counters, failAt, watch);
      ReadBack(game, db);
      transaction.Commit();
    }
    Step(SaveFault::Commit, failAt, watch);
    Step(SaveFault::Rename, failAt, watch);
    fs::rename(temporary->path(), target, ec);
    if (ec) throw Failed{"cannot replace save/" + fileName + ": " + ec.message()};
    temporary.reset();  // the file is the save's now, under its own name
    if (watch) watch(SaveFault::Sync);
    if (!SyncFolder(game.SaveFolder, failAt == SaveFault::Sync, reason)) {
      error = "the game is written, but save/ cannot be synced to the disk: " + reason;
      return false;
    }
    return true;
  } catch (const Failed& failed) {
    error = failed.reason;
  } catch (const std::exception& failed) {  // sql::Error among others
    error = failed.what();
  }
  if (temporary) temporary->Remove();
  return false;
}

void SaveLeftoversRemove(const std::string& saveFolder) { HeldLeftoversRemove(saveFolder, kTemporaryPrefix); }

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
