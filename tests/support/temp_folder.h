// A temporary folder that a test owns.
#pragma once

#include <filesystem>
#include <string>

namespace veldor::testing {

// A new empty folder under the system's temporary folder, removed with
// everything in it when the object dies, even where a test has taken the
// permissions away from a folder inside it. A moved-from object removes
// nothing.
struct TempFolder {
  std::string path;  // without trailing '/'; never reassigned

  TempFolder();
  ~TempFolder();
  TempFolder(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return std::filesystem::path(path) / name; }
};

}  // namespace veldor::testing
