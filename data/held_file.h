// Temporary files that are written beside the file they replace and held
// under a lock from their creation to their rename or removal; and the
// removal of those that a writer stopped midway (the program killed, the
// machine switched off) left behind.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace veldor {

// A file "<prefix><n>.tmp" created under a fresh name in a folder, n a 32-bit
// number written as std::to_string writes it, and locked until this object
// goes: the lock tells another copy of the program, removing leftovers in the
// same folder, that this is a write in progress.
class HeldTemporary {
 public:
  // `folder` ends with its separator. Returns nothing and the system's
  // reason in `reason` when no file can be made; no file is left then.
  static std::optional<HeldTemporary> Create(const std::string& folder, const std::string& prefix,
                                             std::string& reason);

  ~HeldTemporary();  // closes the file, and with it the lock
  HeldTemporary(HeldTemporary&& other) noexcept;
  HeldTemporary(const HeldTemporary&) = delete;
  HeldTemporary& operator=(const HeldTemporary&) = delete;
  HeldTemporary& operator=(HeldTemporary&& other) noexcept;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Removes the file while it is still held, so that no other copy takes it
  // meanwhile.
  void Remove() const;

 private:
  HeldTemporary(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Removes from `folder` (ending with its separator) the files named exactly
// as HeldTemporary names them with `prefix`. Only regular files are taken,
// and none that a write in progress holds, in this copy of the program or in
// another running on the same folder; a file that cannot be opened or locked
// cannot be told from one, and stays.
void HeldLeftoversRemove(const std::string& folder, const std::string& prefix);

}  // namespace veldor
