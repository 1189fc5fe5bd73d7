#include "dialogs/file_dialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/game_save.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/ui.h"

namespace veldor {

namespace {

namespace fs = std::filesystem;

inline const std::string kExtension = ".mdb";
inline constexpr size_t kLongestName = 255;  // bytes in one name on Linux file systems

bool EndsWithExtension(const std::string& name) {
  return name.size() >= kExtension.size() &&
         name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

// Characters that never go into a game file name. '/' and NUL are the file
// system's own; the rest are refused too, so a name typed here is also a name
// the player could carry to any other system, and no wildcard reaches a path.
bool IsForbiddenCharacter(unsigned char c) {
  if (c < 0x20 || c == 0x7f) return true;
  switch (c) {
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return false;
  }
}

// The save folder's file system compares names byte for byte.
bool SameFileName(const std::string& a, const std::string& b) { return a == b; }

// A folder (or anything else that is not a file) already holds the name.
bool TakenByNonFile(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return fs::exists(status) && !fs::is_regular_file(status);
}

unsigned char FoldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Names compared byte by byte with the ASCII letters A to Z taken as their
// lower case (every other byte, accented letters included, compares as it
// is); names that differ only in the case of those letters keep a fixed
// order, by their bytes.
bool ListsBefore(const std::string& a, const std::string& b) {
  const auto caseless = [](char x, char y) { return FoldCase(x) < FoldCase(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), caseless)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), caseless)) return false;
  return a < b;  // std::string compares its bytes as unsigned
}

}  // namespace

std::vector<std::string> ListGameFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return files;
  for (const fs::directory_entry& entry : it) {
    std::error_code kindError;
    if (!entry.is_regular_file(kindError)) continue;
    const std::string name = entry.path().filename().string();
    if (EndsWithExtension(name)) files.push_back(name);
  }
  std::sort(files.begin(), files.end(), ListsBefore);
  return files;
}

FileDialogState FileDialogLoad(Game& game) {
  FileDialogState state;
  state.mode = game.FileMode;
  state.files = ListGameFiles(game.SaveFolder);
  if (state.mode == "Open") {
    state.nameEnabled = false;
    state.confirmCaption = "Open";
  } else if (state.mode == "Save") {
    state.nameEnabled = true;
    state.confirmCaption = "Save";
  }
  return state;
}

void FileDialogListClick(FileDialogState& state, int index) {
  if (index < 0 || index >= static_cast<int>(state.files.size())) return;
  state.selected = index;
  state.typedName = state.files[index];
}

void FileDialogListClear(FileDialogState& state) { state.selected = -1; }

bool IsPlainGameFileName(const std::string& name) {
  if (!EndsWithExtension(name) || name.size() == kExtension.size()) return false;
  if (name.size() > kLongestName) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return IsForbiddenCharacter(static_cast<unsigned char>(c)); });
}

bool FileDialogCommand(Game& game, FileDialogState& state, int index) {
  game.GameFileName = " ";
  if (index != 0) return true;

  if (state.mode == "Open") {
    if (state.selected < 0 || state.selected >= static_cast<int>(state.files.size())) {
      MessageCritical(game, "Choose a valid filename");
      return false;
    }
    game.GameFileName = state.files[state.selected];
    return true;
  }

  if (state.mode == "Save") {
    const std::string name = state.typedName;
    if (!EndsWithExtension(name)) {
      MessageCritical(game, "Invalid file extension");
      return false;
    }
    // Only a bare name inside the save folder may leave the dialog: the save
    // writes exactly there, and never over the new-game file.
    if (!IsPlainGameFileName(name) || SameFileName(name, kNewGameFile) ||
        TakenByNonFile(game.SaveFolder + name)) {
      MessageCritical(game, "Choose a valid filename");
      return false;
    }
    for (const std::string& listed : state.files) {
      if (!SameFileName(listed, name)) continue;
      MessageQuestion(game, "This file already exists. Overwrite ?");
      if (game.MsgAnswer != kAnswerOk) return false;
      break;
    }
    game.GameFileName = name;
    return true;
  }

  return true;
}

}  // namespace veldor
