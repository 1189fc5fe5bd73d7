// System calls of the game's own file writing, asked again when a signal
// interrupts them: a network or user-space file system can stop any of them
// with EINTR, which says nothing about the file.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace veldor {

// Makes `call` (a system call returning -1 on failure) until it is not
// interrupted, and gives its last result; errno tells why it failed.
template <typename Call>
auto Uninterrupted(Call&& call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// Opens `path` for reading without waiting: opening a FIFO waits for a
// writer that may never come. -1 when it cannot be opened (errno tells why).
inline int OpenWithoutWaiting(const std::string& path) {
  return Uninterrupted([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
}

}  // namespace veldor
