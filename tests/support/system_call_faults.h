// The system calls that the game and SQLite make on files, seen and made to
// fail by a test: an interrupted call, a disk error, a lock that cannot be
// told, at any one call of a save or a settings write.
//
// The calls are caught by defining them in the test program, which the
// system then uses in place of its own, for the game's code and for SQLite
// alike. Only a test program that uses SystemCallFaults has them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldor::testing {

// One system call about to be made.
struct SystemCall {
  std::string_view name;  // "open", "read", "pwrite", "fsync", "rename" ...: 64-bit forms under the plain name
  std::string path;       // the file it names, or the one its descriptor is open on
  bool byGame = false;    // made by the game's own code, not by SQLite or the C++ library
};

// While one lives, every call below goes first to `decide`, which sees it
// and returns 0 to let it be made, or an errno to fail it with, unmade. What
// `decide` itself calls is made as it is, unseen.
//
// open, openat, read, write, pread, pwrite, fsync, fdatasync, fstat, stat,
// lstat, rename, unlink, flock, fchmod, ftruncate, fcntl, readlink, access.
class SystemCallFaults {
 public:
  explicit SystemCallFaults(std::function<int(const SystemCall&)> decide);
  ~SystemCallFaults();
  SystemCallFaults(const SystemCallFaults&) = delete;
  SystemCallFaults& operator=(const SystemCallFaults&) = delete;
};

// The calls that `run` makes, in order.
std::vector<SystemCall> SystemCallsOf(const std::function<void()>& run);

}  // namespace veldor::testing
