#include "data/sqlite_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "data/system_calls.h"

namespace veldor {

namespace {

constexpr char kSignature[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr int kWriteVersion = 18;
constexpr int kReadVersion = 19;
constexpr unsigned char kRollbackVersion = 1;
constexpr unsigned char kLogVersion = 2;

// A name that does not exist: none of that name, or a name longer than the
// file system can hold, which no file can have.
bool NamesNothing(int error) { return error == ENOENT || error == ENAMETOOLONG; }

// Closes `fd` and leaves errno as it was, so that it still tells what went
// wrong before.
void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

bool IsSqlite(const SqliteHeader& header) { return std::memcmp(header.data(), kSignature, sizeof kSignature) == 0; }

}  // namespace

bool HeaderRead(int fd, SqliteHeader& header) {
  const ssize_t got = Uninterrupted([&] { return ::pread(fd, header.data(), header.size(), 0); });
  if (got == static_cast<ssize_t>(header.size())) return true;
  if (got >= 0) errno = 0;
  return false;
}

bool HeaderRead(const std::string& path, SqliteHeader& header) {
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) return false;
  const bool read = HeaderRead(fd, header);
  CloseKeepingErrno(fd);
  return read;
}

bool InLogMode(const SqliteHeader& header) {
  return IsSqlite(header) && (header[kWriteVersion] == kLogVersion || header[kReadVersion] == kLogVersion);
}

bool WrittenByNewerSqlite(const SqliteHeader& header) {
  return IsSqlite(header) && header[kWriteVersion] > kLogVersion;
}

bool MarkRollbackMode(int fd) {
  const unsigned char versions[2] = {kRollbackVersion, kRollbackVersion};
  const ssize_t written = Uninterrupted([&] { return ::pwrite(fd, versions, sizeof versions, kWriteVersion); });
  return written == static_cast<ssize_t>(sizeof versions);
}

const char* SideFileSuffix(SideFileKind kind) { return kind == SideFileKind::Journal ? "-journal" : "-wal"; }

SideFile SideFileState(const std::string& path, SideFileKind kind) {
  const int fd = OpenWithoutWaiting(path + SideFileSuffix(kind));
  if (fd < 0) return NamesNothing(errno) ? SideFile::Absent : SideFile::Unreadable;
  SideFile state = SideFile::HoldsChanges;
  struct stat status {};
  if (Uninterrupted([&] { return ::fstat(fd, &status); }) != 0) {
    state = SideFile::Unreadable;
  } else if (S_ISREG(status.st_mode)) {
    if (kind == SideFileKind::Log) {
      state = status.st_size > 0 ? SideFile::HoldsChanges : SideFile::Idle;
    } else {
      char first = 0;
      const ssize_t got = Uninterrupted([&] { return ::read(fd, &first, 1); });
      if (got < 0) {
        state = SideFile::Unreadable;
      } else {
        state = got == 1 && first != 0 ? SideFile::HoldsChanges : SideFile::Idle;
      }
    }
  }
  CloseKeepingErrno(fd);
  return state;
}

bool LockedByAnotherProgram(const std::string& path) {
  const int fd = OpenWithoutWaiting(path);
  if (fd < 0) return false;
  // SQLite takes record locks; asking whether a write lock could be taken
  // over the whole file sees those of any other process, without taking
  // one.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool held = Uninterrupted([&] { return ::fcntl(fd, F_GETLK, &probe); }) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

}  // namespace veldor
