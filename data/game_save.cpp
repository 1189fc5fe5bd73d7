#include "data/game_save.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "app/ui.h"
#include "data/game_file.h"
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

// The temporary file of a save: "~save-<n>.tmp", n a 32-bit number written
// as std::to_string writes it.
constexpr char kTemporaryPrefix[] = "~save-";
constexpr char kTemporarySuffix[] = ".tmp";

std::string TemporaryName(std::uint32_t number) { return kTemporaryPrefix + std::to_string(number) + kTemporarySuffix; }

// Exactly a name that TemporaryName gives.
bool IsTemporaryName(const std::string& name) {
  const size_t prefix = sizeof kTemporaryPrefix - 1;
  const size_t suffix = sizeof kTemporarySuffix - 1;
  constexpr size_t kMostDigits = 10;
  if (name.size() <= prefix + suffix || name.size() > prefix + kMostDigits + suffix) return false;
  std::uint64_t number = 0;
  for (size_t i = prefix; i < name.size() - suffix; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
  }
  return number <= UINT32_MAX && name == TemporaryName(static_cast<std::uint32_t>(number));
}

// Whether `path` still names the file open as `fd`.
bool StillNamed(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

enum class Lock { Taken, HeldElsewhere, Unsupported };

// Takes the lock of a save's temporary file without waiting. It is flock's,
// which belongs to the open file description: a second opening of the file
// sees it held, in this process as in another copy of the program, and it
// is independent of the record locks that SQLite takes on the same file. A
// record lock (fcntl's F_SETLK) would not do: it belongs to the process, so
// SQLite closing its own descriptor of the file would drop it, and no
// opening within the process would ever see it held.
Lock TryLock(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Unsupported;
  }
  return Lock::Taken;
}

// The temporary file of a save, created under a fresh name and locked until
// this object goes, after the rename or the removal of the file: the lock
// tells another copy of the program, removing leftovers in the same folder,
// that this is a save in progress. The name does not end in ".mdb", so the
// file dialog never lists it.
class HeldTemporary {
 public:
  explicit HeldTemporary(const std::string& folder) {
    std::random_device seed;
    std::mt19937 names(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder + TemporaryName(names());
      errno = 0;
      fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0) {
        if (errno == EEXIST) continue;
        break;
      }
      // Between the creation and the lock, another copy may have taken the
      // file for a leftover: it removes it, and a fresh name is tried. On a
      // file system without these locks the save goes on unlocked, and no
      // copy removes its file (see SaveLeftoversRemove).
      if (TryLock(fd_) != Lock::HeldElsewhere && StillNamed(fd_, path_)) return;
      ::close(fd_);
      fd_ = -1;
      errno = EEXIST;
    }
    throw Failed{"cannot create a file in save/: " + SystemError()};
  }
  ~HeldTemporary() { ::close(fd_); }
  HeldTemporary(const HeldTemporary&) = delete;
  HeldTemporary& operator=(const HeldTemporary&) = delete;

  const std::string& path() const { return path_; }

  // A stream that writes the file; closing it keeps the lock.
  std::FILE* Writer() const {
    const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    std::FILE* out = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
    if (out) return out;
    const std::string reason = SystemError();
    if (copy >= 0) ::close(copy);
    throw Failed{"cannot write the copy: " + reason};
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// Removes a leftover unless a save in progress holds it. A file that cannot
// be opened or locked cannot be told from a save in progress, and stays.
void RemoveUnlessHeld(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && TryLock(fd) == Lock::Taken && StillNamed(fd, path)) {
    ::unlink(path.c_str());
  }
  ::close(fd);  // and with it the lock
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

bool GameWrite(Game& game, const std::string& fileName, std::string& error, SaveFault failAt) {
  const std::string source = game.SaveFolder + kNewGameFile;
  const std::string target = game.SaveFolder + fileName;
  std::optional<HeldTemporary> temporary;
  try {
    std::error_code ec;
    if (fileName == kNewGameFile || fs::equivalent(source, target, ec)) {
      throw Failed{"the new-game file cannot be overwritten"};
    }

    SaveLeftoversRemove(game.SaveFolder);
    temporary.emplace(game.SaveFolder);
    CopyNewGameFile(source, temporary->Writer());
    Checkpoint(failAt, SaveFault::Copy);
    {
      sql::Database db(temporary->path(), sql::OpenMode::ReadWrite);
      // The copy is thrown away on any failure, so its journal need not
      // reach the disk; it never leaves a "-journal" file behind.
      db.Execute("PRAGMA journal_mode = MEMORY");
      sql::Transaction transaction(db);
      Checkpoint(failAt, SaveFault::Open);
      // The copy would not be read back, and the key of a table without row
      // ids could refuse the game's values in the middle of the writing.
      std::string refusal;
      if (!GameTablesHaveRowIds(db, refusal)) throw Failed{"the new-game file cannot be read: " + refusal};
      WriteParameters(game, db);
      Checkpoint(failAt, SaveFault::Parameters);
      WriteHexes(game, db);
      Checkpoint(failAt, SaveFault::Hexes);
      WriteCounters(game, db);
      Checkpoint(failAt, SaveFault::Counters);
      ReadBack(game, db);
      transaction.Commit();
    }
    Checkpoint(failAt, SaveFault::Commit);
    Checkpoint(failAt, SaveFault::Rename);
    fs::rename(temporary->path(), target, ec);
    if (ec) throw Failed{"cannot replace save/" + fileName + ": " + ec.message()};
    return true;
  } catch (const Failed& failed) {
    error = failed.reason;
  } catch (const std::exception& failed) {  // sql::Error among others
    error = failed.what();
  }
  if (temporary) {
    // Removed while still held, so that no other copy takes it meanwhile.
    std::error_code ignored;
    fs::remove(temporary->path(), ignored);
    fs::remove(temporary->path() + "-journal", ignored);
  }
  return false;
}

void SaveLeftoversRemove(const std::string& saveFolder) {
  std::error_code ec;
  for (fs::directory_iterator entry(saveFolder, ec), end; !ec && entry != end; entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    // Only the save's own files: a link or a folder of such a name is not one.
    std::error_code ignored;
    if (!IsTemporaryName(name) || !fs::is_regular_file(entry->symlink_status(ignored))) continue;
    RemoveUnlessHeld(entry->path().string());
  }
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
