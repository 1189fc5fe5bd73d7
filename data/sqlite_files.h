// What the header of a SQLite file, and the files that SQLite keeps beside
// it, tell about the file: read without SQLite and without waiting, so that
// a game file can be judged before SQLite opens it, or while another
// program has it open.
#pragma once

#include <array>
#include <string>

namespace veldor {

// The first bytes of a SQLite file's header: its signature and its format
// versions.
using SqliteHeader = std::array<unsigned char, 20>;

// Reads the header of the open file `fd`, or of the file at `path`; false
// when there are not that many bytes to read (errno 0) or the file cannot
// be read (errno tells why).
bool HeaderRead(int fd, SqliteHeader& header);
bool HeaderRead(const std::string& path, SqliteHeader& header);

// A file kept in write-ahead-log mode: its write or read version (bytes 18
// and 19) is 2.
bool InLogMode(const SqliteHeader& header);

// A file that a later SQLite made in a format of its own: SQLite reads a
// file whose write version is above 2, but never writes into it.
bool WrittenByNewerSqlite(const SqliteHeader& header);
inline constexpr char kWrittenByNewerSqlite[] =
    "was written by a newer version of SQLite, which the game can read but not write into";

// Marks the open file `fd` as kept with a rollback journal (versions 1), as
// SQLite does itself when it leaves write-ahead-log mode. False when the
// bytes cannot be written (errno tells why).
bool MarkRollbackMode(int fd);

// The files that SQLite keeps beside a database: its rollback journal and
// its write-ahead log.
enum class SideFileKind { Journal, Log };

const char* SideFileSuffix(SideFileKind kind);  // "-journal", "-wal"

enum class SideFile {
  Absent,        // none, or a name longer than the file system holds
  Idle,          // there, holding nothing that SQLite would read
  HoldsChanges,  // changes that SQLite plays back into the file or reads with it
  Unreadable,    // cannot be looked at; errno tells why
};

// What stands beside the database at `path`. A journal holds changes while
// its first byte is not zero, a log while it is not empty; anything there
// that is not a regular file counts as holding changes.
SideFile SideFileState(const std::string& path, SideFileKind kind);

// Whether another program holds a lock on the file at `path`: a SQLite
// connection holds one on a database while it reads or writes it, and for
// as long as it has the database open in write-ahead-log mode. A file that
// cannot be opened, or a file system that keeps no locks, tells nothing and
// counts as not held. Looking closes a descriptor of the file, which drops
// any lock of this process's own on it: the game looks only at files it
// does not hold open itself.
bool LockedByAnotherProgram(const std::string& path);

}  // namespace veldor
