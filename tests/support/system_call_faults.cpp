/*
 * Stands in for the C library's file calls with functions of the same names. While a
 * SystemCallFaults lives, each call first asks its `decide` function, then goes on to the
 * library's own function or returns -1 with the chosen errno. A call is described by its name, by
 * its path as ResolvedPath gives it, and by whether its caller lies in the same loaded object as
 * this code. One global Watch holds `decide` and the fault count. A thread-local depth keeps the
 * judging's own calls from being judged.
 */
#include "support/system_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <string>
#include <utility>

namespace veldor::testing {

namespace {

namespace fs = std::filesystem;

// What a SystemCallFaults decides with, and how many calls it has failed.
struct Watch {
  // Returns 0 to let the call be made, or the errno to fail it with.
  std::function<int(const SystemCall&)> decide;
  // Counts only the calls failed, not the calls seen.
  size_t injected = 0;
};

// The watch in force, or null when no SystemCallFaults lives; every wrapper tests it before
// anything else.
Watch* active = nullptr;
// Above zero while a call is being judged: what `decide` calls, and what
// finding the call's path calls, goes through.
thread_local int judging = 0;

// The system's own function of that name.
template <typename Function>
Function* Real(const char* name) {
  // RTLD_NEXT finds the next definition after this object in the search order, which is the
  // library's own function, not these wrappers.
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// True when the caller's address and this function lie in the same loaded object, by comparing the
// base addresses dladdr reports. If either address cannot be resolved, the call is counted as not
// the game's.
bool InThisProgram(const void* address) {
  Dl_info where{};
  Dl_info program{};
  return dladdr(address, &where) != 0 && dladdr(reinterpret_cast<const void*>(&InThisProgram), &program) != 0 &&
         where.dli_fbase == program.dli_fbase;
}

// The file the descriptor is open on, as the system resolved it when the
// file was opened.
std::string PathOf(int fd) {
  // readlink does not end the text with a zero, so the returned size alone marks its length.
  char path[4096];
  using Readlink = ssize_t(const char*, char*, size_t);
  // Goes straight to the system's readlink, so finding a descriptor's path never passes through
  // the readlink wrapper below.
  static Readlink* const readlink = Real<Readlink>("readlink");
  // The /proc link of an open descriptor names the file it is open on; a failed lookup gives an
  // empty path.
  const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string();
}

// `path` as openat takes it: a relative one from the folder open as `folder`.
std::string PathAt(int folder, const char* path) {
  // An absolute path, or one relative to the working folder, is kept as given. Otherwise, for a
  // folder descriptor open on /tmp/x and "a.db", the result is "/tmp/x/a.db".
  if (folder == AT_FDCWD || *path == '/') return path;
  return PathOf(folder) + "/" + path;
}

// Whether a call is to be judged: while faults are set, and not from inside
// the judging itself.
bool Watching() { return active && judging == 0; }

// While one lives, the calls made are not judged.
struct Judging {
  Judging() { ++judging; }
  ~Judging() { --judging; }
  Judging(const Judging&) = delete;
  Judging& operator=(const Judging&) = delete;
};

// 0 to make the call, or the errno to fail it with.
int Judge(std::string_view name, std::string path, const void* caller) {
  // `caller` is the wrapper's return address, so it lies in the code that called open, read and so
  // on, not in the wrapper itself.
  const SystemCall call{name, std::move(path), InThisProgram(caller)};
  const int error = active->decide(call);
  if (error != 0) ++active->injected;
  return error;
}

}  // namespace

std::string ResolvedPath(const std::string& given) {
  // An empty path stays empty instead of becoming the working folder.
  if (given.empty()) return given;
  std::error_code ec;
  fs::path path = fs::absolute(given, ec);
  if (ec) return given;
  // For "/tmp/p/save/" the filename is empty, so the path becomes "/tmp/p/save" with name "save".
  if (!path.has_filename()) path = path.parent_path();  // a folder named with its trailing '/'
  const fs::path name = path.filename();
  // A last name of "." or ".." cannot be kept as given, so the whole path is resolved instead.
  if (name.empty() || name == "." || name == "..") {
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path.string() : resolved.string();
  }
  // Only the folders are resolved; with "/tmp/p" a link to "/data/p", "/tmp/p/small.mdb" gives
  // "/data/p/small.mdb" even when small.mdb is itself a link.
  const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
  return ec ? path.string() : (folder / name).string();
}

SystemCallFaults::SystemCallFaults(std::function<int(const SystemCall&)> decide) {
  // From here on every wrapper judges its calls; the destructor sets `active` back to null, which
  // stops the judging.
  active = new Watch{std::move(decide)};
}

SystemCallFaults::~SystemCallFaults() {
  delete active;
  active = nullptr;
}

// Reads the watch this object put in place, which lives as long as the object.
size_t SystemCallFaults::Injected() const { return active->injected; }

std::vector<SystemCall> SystemCallsOf(const std::function<void()>& run) {
  std::vector<SystemCall> calls;
  {
    const SystemCallFaults seen([&](const SystemCall& call) {
      // The vector's own allocations happen inside `decide`, where calls are not judged, so
      // recording adds no calls of its own.
      calls.push_back(call);
      return 0;
    });
    // The inner scope ends the watch before `calls` is returned, so only the calls made by `run`
    // are recorded.
    run();
  }
  return calls;
}

Interruption InterruptGameCall(size_t k, const std::function<void()>& run) {
  Interruption interruption;
  size_t seen = 0;
  bool justInterrupted = false;
  const SystemCallFaults interrupts([&](const SystemCall& call) {
    const std::string described = std::string(call.name) + " " + call.path;
    // The call after the interrupted one is taken whether or not the game made it, so `next` may
    // name a call by SQLite or the library.
    if (justInterrupted) {
      interruption.next = described;
      justInterrupted = false;
    }
    // `seen` counts only the game's calls, since the increment is skipped for the rest. With k =
    // 2, the game's first call is made, its second fails with EINTR, and every later one passes,
    // as `seen` is then past k.
    if (!call.byGame || ++seen != k) return 0;
    interruption.call = described;
    justInterrupted = true;
    return EINTR;
  });
  run();
  // Stays 0 when the game made fewer than k calls during `run`.
  interruption.injected = interrupts.Injected();
  return interruption;
}

}  // namespace veldor::testing

using veldor::testing::Judge;
using veldor::testing::Judging;
using veldor::testing::PathAt;
using veldor::testing::PathOf;
using veldor::testing::Real;
using veldor::testing::ResolvedPath;
using veldor::testing::Watching;

// Each call is judged under the name a test knows it by, then made by the
// system's own function, or failed. `path` is found while judging, as it
// makes calls of its own; their errno is not the caller's to see, since a
// call that succeeds leaves errno as it was (SQLite reads the errno of a
// failed call after the calls that follow it).
#define VELDOR_FAIL_IF(name, path)                                          \
  if (Watching()) {                                                         \
    const int callersErrno = errno;                                         \
    const Judging judged;                                                   \
    if (const int error = Judge(name, path, __builtin_return_address(0))) { \
      errno = error;                                                        \
      return -1;                                                            \
    }                                                                       \
    errno = callersErrno;                                                   \
  }

namespace {

// O_TMPFILE includes the O_DIRECTORY bit, so its test compares every bit of it; a plain
// O_DIRECTORY open takes no mode. A mode argument is read only when one was passed.
mode_t ModeOf(int flags, va_list& arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  // The mode is read before judging, so the variable arguments are finished with by the time the
  // call is judged or made.
  VELDOR_FAIL_IF("open", ResolvedPath(path));
  static auto* const real = Real<int(const char*, int, ...)>("open");
  // A mode of 0 is passed when none was given, and the system ignores it without O_CREAT or
  // O_TMPFILE.
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  VELDOR_FAIL_IF("open", ResolvedPath(path));
  static auto* const real = Real<int(const char*, int, ...)>("open64");
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  // A path relative to a folder descriptor is joined to that folder's path first, so it matches
  // the same file opened by full name.
  VELDOR_FAIL_IF("open", ResolvedPath(PathAt(folder, path)));
  static auto* const real = Real<int(int, const char*, int, ...)>("openat");
  return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  VELDOR_FAIL_IF("open", ResolvedPath(PathAt(folder, path)));
  static auto* const real = Real<int(int, const char*, int, ...)>("openat64");
  return real(folder, path, flags, mode);
}

ssize_t read(int fd, void* data, size_t size) {
  // Reads and writes are judged by the file the descriptor is open on, so a test can fail only the
  // calls on one file.
  VELDOR_FAIL_IF("read", PathOf(fd));
  static auto* const real = Real<ssize_t(int, void*, size_t)>("read");
  return real(fd, data, size);
}

ssize_t write(int fd, const void* data, size_t size) {
  VELDOR_FAIL_IF("write", PathOf(fd));
  static auto* const real = Real<ssize_t(int, const void*, size_t)>("write");
  return real(fd, data, size);
}

ssize_t pread(int fd, void* data, size_t size, off_t at) {
  VELDOR_FAIL_IF("pread", PathOf(fd));
  static auto* const real = Real<ssize_t(int, void*, size_t, off_t)>("pread");
  return real(fd, data, size, at);
}

ssize_t pread64(int fd, void* data, size_t size, off64_t at) {
  VELDOR_FAIL_IF("pread", PathOf(fd));
  static auto* const real = Real<ssize_t(int, void*, size_t, off64_t)>("pread64");
  return real(fd, data, size, at);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  VELDOR_FAIL_IF("pwrite", PathOf(fd));
  static auto* const real = Real<ssize_t(int, const void*, size_t, off_t)>("pwrite");
  return real(fd, data, size, at);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
  VELDOR_FAIL_IF("pwrite", PathOf(fd));
  static auto* const real = Real<ssize_t(int, const void*, size_t, off64_t)>("pwrite64");
  return real(fd, data, size, at);
}

int fsync(int fd) {
  VELDOR_FAIL_IF("fsync", PathOf(fd));
  static auto* const real = Real<int(int)>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  VELDOR_FAIL_IF("fdatasync", PathOf(fd));
  static auto* const real = Real<int(int)>("fdatasync");
  return real(fd);
}

// The noexcept matches the system headers' declarations of these functions, which a redeclaration
// must keep.
int fstat(int fd, struct stat* status) noexcept {
  VELDOR_FAIL_IF("fstat", PathOf(fd));
  static auto* const real = Real<int(int, struct stat*)>("fstat");
  return real(fd, status);
}

int fstat64(int fd, struct stat64* status) noexcept {
  VELDOR_FAIL_IF("fstat", PathOf(fd));
  static auto* const real = Real<int(int, struct stat64*)>("fstat64");
  return real(fd, status);
}

int stat(const char* path, struct stat* status) noexcept {
  VELDOR_FAIL_IF("stat", ResolvedPath(path));
  static auto* const real = Real<int(const char*, struct stat*)>("stat");
  return real(path, status);
}

int stat64(const char* path, struct stat64* status) noexcept {
  VELDOR_FAIL_IF("stat", ResolvedPath(path));
  static auto* const real = Real<int(const char*, struct stat64*)>("stat64");
  return real(path, status);
}

int lstat(const char* path, struct stat* status) noexcept {
  VELDOR_FAIL_IF("lstat", ResolvedPath(path));
  static auto* const real = Real<int(const char*, struct stat*)>("lstat");
  return real(path, status);
}

int lstat64(const char* path, struct stat64* status) noexcept {
  VELDOR_FAIL_IF("lstat", ResolvedPath(path));
  static auto* const real = Real<int(const char*, struct stat64*)>("lstat64");
  return real(path, status);
}

int rename(const char* from, const char* to) noexcept {
  // Only the destination is judged, so the path seen is the name the file ends up under.
  VELDOR_FAIL_IF("rename", ResolvedPath(to));
  static auto* const real = Real<int(const char*, const char*)>("rename");
  return real(from, to);
}

int unlink(const char* path) noexcept {
  VELDOR_FAIL_IF("unlink", ResolvedPath(path));
  static auto* const real = Real<int(const char*)>("unlink");
  return real(path);
}

int flock(int fd, int operation) noexcept {
  VELDOR_FAIL_IF("flock", PathOf(fd));
  static auto* const real = Real<int(int, int)>("flock");
  return real(fd, operation);
}

int fchmod(int fd, mode_t mode) noexcept {
  VELDOR_FAIL_IF("fchmod", PathOf(fd));
  static auto* const real = Real<int(int, mode_t)>("fchmod");
  return real(fd, mode);
}

int ftruncate(int fd, off_t size) noexcept {
  VELDOR_FAIL_IF("ftruncate", PathOf(fd));
  static auto* const real = Real<int(int, off_t)>("ftruncate");
  return real(fd, size);
}

int ftruncate64(int fd, off64_t size) noexcept {
  VELDOR_FAIL_IF("ftruncate", PathOf(fd));
  static auto* const real = Real<int(int, off64_t)>("ftruncate64");
  return real(fd, size);
}

int fcntl(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  // The third argument is read as a pointer whatever the command, and passed on as it is.
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  VELDOR_FAIL_IF("fcntl", PathOf(fd));
  static auto* const real = Real<int(int, int, ...)>("fcntl");
  return real(fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  VELDOR_FAIL_IF("fcntl", PathOf(fd));
  static auto* const real = Real<int(int, int, ...)>("fcntl64");
  return real(fd, command, argument);
}

// Calls from PathOf never reach here; only readlink calls made by the game or its libraries are
// judged.
ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  VELDOR_FAIL_IF("readlink", ResolvedPath(path));
  static auto* const real = Real<ssize_t(const char*, char*, size_t)>("readlink");
  return real(path, buffer, size);
}

int access(const char* path, int mode) noexcept {
  VELDOR_FAIL_IF("access", ResolvedPath(path));
  static auto* const real = Real<int(const char*, int)>("access");
  return real(path, mode);
}

}  // extern "C"
