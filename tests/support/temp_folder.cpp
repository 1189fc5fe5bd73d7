#include "support/temp_folder.h"

#include <random>
#include <utility>

namespace veldor::testing {

namespace fs = std::filesystem;

namespace {

// Gives the owner every permission on the folder and the folders inside it,
// so that nothing in it stops the removal.
void MakeRemovable(const fs::path& folder) {
  std::error_code ignored;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) MakeRemovable(entry->path());
  }
}

}  // namespace

TempFolder::TempFolder() {
  static std::mt19937_64 names{std::random_device{}()};
  path = (fs::temp_directory_path() / ("veldor-test-" + std::to_string(names()))).string();
  fs::create_directories(path);
}

TempFolder::~TempFolder() {
  if (path.empty()) return;
  MakeRemovable(path);
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path(std::exchange(other.path, std::string())) {}

}  // namespace veldor::testing
