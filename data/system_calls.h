// System calls of the game's own file writing, asked again when a signal
// interrupts them: a network or user-space file system can stop any of them
// with EINTR, which says nothing about the file.
#pragma once

#include <cerrno>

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

}  // namespace veldor
