#include "data/held_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "data/system_calls.h"

namespace veldor {

namespace {

namespace fs = std::filesystem;

constexpr char kSuffix[] = ".tmp";

std::string TemporaryName(const std::string& prefix, std::uint32_t number) {
  return prefix + std::to_string(number) + kSuffix;
}

// Exactly a name that TemporaryName gives with `prefix`.
bool IsTemporaryName(const std::string& name, const std::string& prefix) {
  const size_t suffix = sizeof kSuffix - 1;
  constexpr size_t kMostDigits = 10;
  if (name.size() <= prefix.size() + suffix || name.size() > prefix.size() + kMostDigits + suffix) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  std::uint64_t number = 0;
  for (size_t i = prefix.size(); i < name.size() - suffix; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
  }
  return number <= UINT32_MAX && name == TemporaryName(prefix, static_cast<std::uint32_t>(number));
}

enum class Naming { Same, Other, Unknown };

// Whether `path` still names the file open as `fd`: Unknown when either
// cannot be looked at (errno tells why).
Naming NamingOf(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  if (Uninterrupted([&] { return ::fstat(fd, &open); }) != 0) return Naming::Unknown;
  if (Uninterrupted([&] { return ::lstat(path.c_str(), &named); }) != 0) {
    return errno == ENOENT ? Naming::Other : Naming::Unknown;
  }
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino ? Naming::Same : Naming::Other;
}

enum class Lock { Taken, HeldElsewhere, Unsupported };

// Takes the lock of a temporary file without waiting. It is flock's, which
// belongs to the open file description: a second opening of the file sees it
// held, in this process as in another copy of the program, and it is
// independent of the record locks that SQLite takes on the same file. A
// record lock (fcntl's F_SETLK) would not do: it belongs to the process, so
// SQLite closing its own descriptor of the file would drop it, and no
// opening within the process would ever see it held.
Lock TryLock(int fd) {
  if (Uninterrupted([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0) return Lock::Taken;
  return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Unsupported;
}

// Removes a leftover unless a write in progress holds it.
void RemoveUnlessHeld(const std::string& path) {
  const int fd =
      Uninterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) return;
  struct stat status {};
  if (Uninterrupted([&] { return ::fstat(fd, &status); }) == 0 && S_ISREG(status.st_mode) &&
      TryLock(fd) == Lock::Taken && NamingOf(fd, path) == Naming::Same) {
    Uninterrupted([&] { return ::unlink(path.c_str()); });
  }
  ::close(fd);  // and with it the lock
}

}  // namespace

std::optional<HeldTemporary> HeldTemporary::Create(const std::string& folder, const std::string& prefix,
                                                   std::string& reason) {
  std::random_device seed;
  std::mt19937 names(seed());
  errno = EEXIST;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = folder + TemporaryName(prefix, names());
    const int fd = Uninterrupted([&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    // Between the creation and the lock, another copy may have taken the
    // file for a leftover: it removes it, and a fresh name is tried. On a
    // file system without these locks the write goes on unlocked, and no
    // copy removes its file.
    const Lock lock = TryLock(fd);
    const Naming naming = NamingOf(fd, path);
    if (lock != Lock::HeldElsewhere && naming == Naming::Same) return HeldTemporary(fd, path);
    if (lock != Lock::HeldElsewhere && naming == Naming::Unknown) {
      // The file cannot be looked at, but no other copy holds it: it is
      // still the one just made, and nothing else removes it.
      reason = std::strerror(errno);
      Uninterrupted([&] { return ::unlink(path.c_str()); });
      ::close(fd);
      return std::nullopt;
    }
    ::close(fd);
    errno = EEXIST;
  }
  reason = std::strerror(errno);
  return std::nullopt;
}

HeldTemporary::~HeldTemporary() {
  if (fd_ >= 0) ::close(fd_);
}

HeldTemporary::HeldTemporary(HeldTemporary&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

HeldTemporary& HeldTemporary::operator=(HeldTemporary&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void HeldTemporary::Remove() const {
  Uninterrupted([&] { return ::unlink(path_.c_str()); });
}

void HeldLeftoversRemove(const std::string& folder, const std::string& prefix) {
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end;
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    // Only a writer's own files: a link or a folder of such a name is not one.
    std::error_code ignored;
    if (!IsTemporaryName(name, prefix) || !fs::is_regular_file(entry->symlink_status(ignored))) continue;
    RemoveUnlessHeld(folder + name);
  }
}

}  // namespace veldor
