#include "support/system_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string>
#include <utility>

namespace veldor::testing {

namespace {

std::function<int(const SystemCall&)>* active = nullptr;
// Above zero while a call is being judged: what `decide` calls goes through.
thread_local int judging = 0;

// The system's own function of that name.
template <typename Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool InThisProgram(const void* address) {
  Dl_info where{};
  Dl_info program{};
  return dladdr(address, &where) != 0 && dladdr(reinterpret_cast<const void*>(&InThisProgram), &program) != 0 &&
         where.dli_fbase == program.dli_fbase;
}

std::string PathOf(int fd) {
  char path[4096];
  using Readlink = ssize_t(const char*, char*, size_t);
  static Readlink* const readlink = Real<Readlink>("readlink");
  const ssize_t size = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
  return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string();
}

// Whether a call is to be judged: while faults are set, and not from inside
// `decide` itself.
bool Watching() { return active && judging == 0; }

// 0 to make the call, or the errno to fail it with.
int Judge(std::string_view name, std::string path, const void* caller) {
  ++judging;
  const SystemCall call{name, std::move(path), InThisProgram(caller)};
  const int error = (*active)(call);
  --judging;
  return error;
}

}  // namespace

SystemCallFaults::SystemCallFaults(std::function<int(const SystemCall&)> decide) {
  active = new std::function<int(const SystemCall&)>(std::move(decide));
}

SystemCallFaults::~SystemCallFaults() {
  delete active;
  active = nullptr;
}

std::vector<SystemCall> SystemCallsOf(const std::function<void()>& run) {
  std::vector<SystemCall> calls;
  {
    const SystemCallFaults seen([&](const SystemCall& call) {
      calls.push_back(call);
      return 0;
    });
    run();
  }
  return calls;
}

}  // namespace veldor::testing

using veldor::testing::Judge;
using veldor::testing::Watching;
using veldor::testing::PathOf;
using veldor::testing::Real;

// Each call is judged under the name a test knows it by, then made by the
// system's own function, or failed.
#define VELDOR_FAIL_IF(name, path)                                        \
  if (Watching()) {                                                       \
    if (const int error = Judge(name, path, __builtin_return_address(0))) { \
      errno = error;                                                      \
      return -1;                                                          \
    }                                                                     \
  }

namespace {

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
  VELDOR_FAIL_IF("open", path);
  static auto* const real = Real<int(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  VELDOR_FAIL_IF("open", path);
  static auto* const real = Real<int(const char*, int, ...)>("open64");
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  VELDOR_FAIL_IF("open", path);
  static auto* const real = Real<int(int, const char*, int, ...)>("openat");
  return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  VELDOR_FAIL_IF("open", path);
  static auto* const real = Real<int(int, const char*, int, ...)>("openat64");
  return real(folder, path, flags, mode);
}

ssize_t read(int fd, void* data, size_t size) {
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
  VELDOR_FAIL_IF("stat", path);
  static auto* const real = Real<int(const char*, struct stat*)>("stat");
  return real(path, status);
}

int stat64(const char* path, struct stat64* status) noexcept {
  VELDOR_FAIL_IF("stat", path);
  static auto* const real = Real<int(const char*, struct stat64*)>("stat64");
  return real(path, status);
}

int lstat(const char* path, struct stat* status) noexcept {
  VELDOR_FAIL_IF("lstat", path);
  static auto* const real = Real<int(const char*, struct stat*)>("lstat");
  return real(path, status);
}

int lstat64(const char* path, struct stat64* status) noexcept {
  VELDOR_FAIL_IF("lstat", path);
  static auto* const real = Real<int(const char*, struct stat64*)>("lstat64");
  return real(path, status);
}

int rename(const char* from, const char* to) noexcept {
  VELDOR_FAIL_IF("rename", to);
  static auto* const real = Real<int(const char*, const char*)>("rename");
  return real(from, to);
}

int unlink(const char* path) noexcept {
  VELDOR_FAIL_IF("unlink", path);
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

ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  VELDOR_FAIL_IF("readlink", path);
  static auto* const real = Real<ssize_t(const char*, char*, size_t)>("readlink");
  return real(path, buffer, size);
}

int access(const char* path, int mode) noexcept {
  VELDOR_FAIL_IF("access", path);
  static auto* const real = Real<int(const char*, int)>("access");
  return real(path, mode);
}

}  // extern "C"
