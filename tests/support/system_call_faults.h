// The system calls that the game and SQLite make on files, seen and made to
// fail by a test: an interrupted call, a disk error, a lock that cannot be
// told, at any one call of a save or a settings write.
//
// The calls are caught by defining them in the test program, which the
// system then uses in place of its own, for the game's code and for SQLite
// alike. Only a test program that uses SystemCallFaults has them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veldor::testing {

// One system call about to be made.
struct SystemCall {
  std::string_view name;  // "open", "read", "pwrite", "fsync", "rename" ...: 64-bit forms under the plain name
  // The file it names, or the one its descriptor is open on, as ResolvedPath
  // gives it: a call by name and a call on a descriptor of the same file
  // carry the same path, wherever the folders' links lead.
  std::string path;
  bool byGame = false;  // made by the game's own code, not by SQLite or the C++ library
};

// `path` made absolute, its folders' links followed to where they lead; the
// last name stays as given (a call such as unlink or lstat acts on a link
// itself). A test compares a SystemCall's path with a file of its own
// through this.
std::string ResolvedPath(const std::string& path);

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

  // How many calls `decide` has failed so far: a test whose fault never
  // came has tested nothing.
  size_t Injected() const;
};

// The calls that `run` makes, in order.
std::vector<SystemCall> SystemCallsOf(const std::function<void()>& run);

// One call of the game's own interrupted while `run` runs.
struct Interruption {
  size_t injected = 0;     // how many calls were interrupted: 1 when the game made a k-th call
  std::string call;        // the call interrupted, with its path
  std::string next;        // the call made right after it, with its path
};

// Interrupts the k-th call that the game's own code makes (from 1) with
// EINTR, and lets every other call be made.
Interruption InterruptGameCall(size_t k, const std::function<void()>& run);

}  // namespace veldor::testing
