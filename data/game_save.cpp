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

#include "data/game_file.h"
#include "data/held_file.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "data/sqlite_files.h"
#include "data/system_calls.h"
#include "data/text_fields.h"
#include "data/ui.h"

namespace veldor {

namespace {

namespace fs = std::filesystem;

struct Failed {
  std::string reason;
};

std::string SystemError() { return std::strerror(errno); }

// A failure to write the game's copy in the save folder.
constexpr char kCannotWrite[] = "cannot write the game into save/: ";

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

// The new-game file, open for the copy. It is opened without waiting (a
// FIFO waits for a writer that may never come), and only a regular file is
// copied: its type is looked at on the descriptor that is read, so a FIFO, a
// device or a folder put in its place stops the save before any file is made.
int OpenNewGameFile(const std::string& path) {
  const std::string cannot = "cannot read " + SaveFolderShown(kNewGameFile) + ": ";
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) throw Failed{cannot + SystemError()};
  struct stat status {};
  std::string reason;
  if (Uninterrupted([&] { return ::fstat(fd, &status); }) != 0) {
    reason = SystemError();
  } else if (!S_ISREG(status.st_mode)) {
    reason = "not a regular file";
  }
  if (reason.empty()) return fd;
  ::close(fd);
  throw Failed{cannot + reason};
}

// Reads the header of the new-game file open as `fd`. A file too short to
// hold one is no SQLite file; a file in a later SQLite's format is one that
// the copy could not be written in.
SqliteHeader NewGameHeaderRead(int fd) {
  SqliteHeader header{};
  if (!HeaderRead(fd, header)) {
    if (errno == 0) throw Failed{NewGameFileShown() + " cannot be read: not a SQLite database"};
    throw Failed{"cannot read " + SaveFolderShown(kNewGameFile) + ": " + SystemError()};
  }
  if (WrittenByNewerSqlite(header)) throw Failed{NewGameFileShown() + " " + kWrittenByNewerSqlite};
  return header;
}

// SQLite plays back a journal, and reads a write-ahead log, that stand
// beside a file: copied without them, the file would lack changes it is
// meant to hold; saved over, another program's changes would be played back
// into the game saved in its place. `subject` names the file in the reason.
// Nothing is removed: the other program may yet finish or undo its changes.
void RefuseChangesBeside(const std::string& path, const std::string& shown, const std::string& subject) {
  for (const SideFileKind kind : {SideFileKind::Journal, SideFileKind::Log}) {
    const std::string side = shown + SideFileSuffix(kind);
    switch (SideFileState(path, kind)) {
      case SideFile::HoldsChanges:
        throw Failed{subject + " is in use by another program or was not closed properly: " + side +
                     " stands beside it"};
      case SideFile::Unreadable:
        throw Failed{"cannot read " + side + ": " + SystemError()};
      case SideFile::Absent:
      case SideFile::Idle:
        break;
    }
  }
}

// A file that another program holds open is not replaced: that program's
// next change would go into the file replaced, which is gone, and a log it
// kept would stand beside the game saved in its place. A SQLite connection
// holds a lock on the file while it reads or writes it, and for as long as
// it has it open in write-ahead-log mode. An idle connection with a
// rollback journal holds none and cannot be seen; its next change cannot
// reach the game saved in its place (SQLite refuses to write a file that
// was replaced), as with any program that replaces a file by renaming. A
// file that cannot be opened tells nothing, and is replaced like any other.
void RefuseWhileHeldOpen(const std::string& path) {
  if (LockedByAnotherProgram(path)) throw Failed{"the file is in use by another program, which holds it open"};
}

// Copies the open new-game file into the temporary file. A new-game file
// kept in write-ahead-log mode would give its copy the same mode, and SQLite
// opens a "-wal" and a "-shm" file beside any file in that mode the moment
// it reads it, even to leave the mode; a save killed then would leave them
// for good. So the copy is marked as a file with a rollback journal before
// SQLite ever opens it: the new-game file's log, empty, is not copied, and
// the copy already holds all that the file holds.
void CopyNewGameFile(int in, int out, const SqliteHeader& header) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = Uninterrupted([&] { return ::read(in, buffer.data(), buffer.size()); });
    if (got < 0) throw Failed{"cannot read " + SaveFolderShown(kNewGameFile) + ": " + SystemError()};
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t written = Uninterrupted([&] { return ::write(out, buffer.data() + done, got - done); });
      if (written <= 0) throw Failed{kCannotWrite + SystemError()};
      done += written;
    }
  }
  if (InLogMode(header) && !MarkRollbackMode(out)) throw Failed{kCannotWrite + SystemError()};
}

// After the rename, the folder's entry is made durable too, so that a power
// cut cannot bring back the earlier file of the name. A file system that
// cannot sync a folder says so with EINVAL: it keeps its entries without
// one, as SQLite takes it too. Returns the errno of a failure, or 0.
int SyncFolder(const std::string& folder) {
  const int fd = Uninterrupted([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  const int synced = Uninterrupted([&] { return ::fsync(fd); });
  const int error = synced == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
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

// Each row of the copy gets the state of the hex its own Grid names, a hex of
// the map as the copy has been read. Rows are found by that key: a table may
// have a column of its own named "rowid".
void WriteHexes(Game& game, sql::Database& db) {
  std::vector<std::string> grids;
  sql::Statement select = db.Prepare("SELECT DISTINCT Grid FROM Hexes");
  while (select.Step()) grids.push_back(select.Text(0));
  sql::Statement update = db.Prepare("UPDATE Hexes SET Owner = ?, OwnName = ? WHERE Grid = ?");
  for (const std::string& grid : grids) {
    const HexRecord& hex = game.Hexes[GridColumn(grid)][GridRow(grid)];
    const int owner = hex.Owner >= 0 && hex.Owner <= 2 ? hex.Owner : 0;
    update.Bind(1, std::int64_t{hex.Owner}).Bind(2, game.Sides[owner].ShortName).Bind(3, grid);
    update.Step();
    update.Reset();
  }
}

// Each row of the copy gets the place and strength of the counter its Value
// names, an id of 1 to 39 as the copy has been read, found by that key as
// the file stores it (a whole number may be stored as a text, which equals
// no number).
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
    const CounterRecord& counter = game.Counters[id];
    // A new-game file changed while the game runs may have a counter that
    // the game lacks; writing its empty record would make a file no game can
    // open.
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

// Why SQLite failed on the copy. The copy holds what the new-game file
// holds, so the new-game file itself is read as a game start reads it, and
// it is named only when it is refused. Otherwise the system refused a call
// on the copy, which is a failure to write in the save folder, or a rule of
// the new-game file's own refused what the game writes.
std::string CopyFailure(const std::string& newGamePath, const sql::Error& failure) {
  std::string refused;
  if (!GameFileRead(newGamePath, refused)) return NewGameFileShown() + " cannot be read: " + refused;
  if (sql::FromTheSystem(failure)) {
    const int error = failure.systemError();
    return kCannotWrite + (error != 0 ? std::strerror(error) : sql::PlainReason(failure));
  }
  return "the game cannot be written into a copy of " + NewGameFileShown() + ": " + sql::PlainReason(failure);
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

std::string SaveFolderShown(const std::string& name) { return "save/" + name; }

std::string NewGameFileShown() { return "the new-game file " + SaveFolderShown(kNewGameFile); }

bool NewGameFileCopyable(const std::string& saveFolder, std::string& reason) {
  try {
    const OpenFile newGame(OpenNewGameFile(saveFolder + kNewGameFile));
    NewGameHeaderRead(newGame.fd());
  } catch (const Failed& failed) {
    reason = failed.reason;
    return false;
  }
  return true;
}

SaveOutcome GameWrite(Game& game, const std::string& fileName, std::string& reason) {
  const std::string source = game.SaveFolder + kNewGameFile;
  const std::string target = game.SaveFolder + fileName;
  std::optional<HeldTemporary> temporary;
  try {
    std::error_code ec;
    if (fileName == kNewGameFile || fs::equivalent(source, target, ec)) {
      throw Failed{"the new-game file cannot be overwritten"};
    }
    RefuseWhileHeldOpen(target);
    RefuseChangesBeside(target, SaveFolderShown(fileName), "the file");

    SaveLeftoversRemove(game.SaveFolder);
    const OpenFile newGame(OpenNewGameFile(source));
    RefuseChangesBeside(source, SaveFolderShown(kNewGameFile), NewGameFileShown());
    const SqliteHeader header = NewGameHeaderRead(newGame.fd());
    temporary = HeldTemporary::Create(game.SaveFolder, kTemporaryPrefix, reason);
    if (!temporary) throw Failed{"cannot create a file in save/: " + reason};
    CopyNewGameFile(newGame.fd(), temporary->fd(), header);
    try {
      // The copy is the save's own: no other program opens it.
      sql::Database db(temporary->path(), sql::OpenMode::Private);
      // The copy is read as a game start reads a file before anything is
      // written into it: a new-game file that no game could start from is
      // told as such, and the writing finds every key it needs.
      GameTables copied;
      if (!GameTablesRead(db, copied, reason)) throw Failed{NewGameFileShown() + " cannot be read: " + reason};
      // The copy is thrown away on any failure, so its journal need not
      // reach the disk: kept in memory, it never stands beside the copy.
      db.Execute("PRAGMA journal_mode = MEMORY");
      sql::Transaction transaction(db);
      WriteParameters(game, db);
      WriteHexes(game, db);
      WriteCounters(game, db);
      ReadBack(game, db);
      transaction.Commit();
    } catch (const sql::Error& failure) {
      throw Failed{CopyFailure(source, failure)};
    }
    if (Uninterrupted([&] { return ::rename(temporary->path().c_str(), target.c_str()); }) != 0) {
      throw Failed{"cannot replace " + SaveFolderShown(fileName) + ": " + SystemError()};
    }
    temporary.reset();  // the file is the save's now, under its own name
  } catch (const Failed& failed) {
    reason = failed.reason;
    if (temporary) temporary->Remove();
    return SaveOutcome::Failed;
  }
  if (const int error = SyncFolder(game.SaveFolder); error != 0) {
    reason = std::strerror(error);
    return SaveOutcome::SavedUnsynced;
  }
  reason.clear();
  return SaveOutcome::Saved;
}

void SaveLeftoversRemove(const std::string& saveFolder) { HeldLeftoversRemove(saveFolder, kTemporaryPrefix); }

void GameSave(Game& game) {
  // A refused save is offered again: once the next player turn starts, the
  // state of this one can no longer be saved.
  for (;;) {
    MessageQuestion(game, "Do you want to save the game ?");
    if (game.MsgAnswer != kAnswerOk) return;
    game.FileMode = "Save";
    game.ui->ShowFileDialog(game);
    if (game.GameFileName == " " || game.GameFileName.empty()) return;
    const std::string shown = SaveFolderShown(game.GameFileName);
    std::string reason;
    switch (GameWrite(game, game.GameFileName, reason)) {
      case SaveOutcome::Saved:
        return;
      case SaveOutcome::SavedUnsynced:
        MessageInformation(game, "The game is saved in " + shown + ", but save/ cannot be synced to the disk (" +
                                     reason + "): a power cut now could undo the save.");
        return;
      case SaveOutcome::Failed:
        MessageCritical(game, "Cannot save game file " + shown + ": " + reason);
        break;
    }
  }
}

}  // namespace veldor
