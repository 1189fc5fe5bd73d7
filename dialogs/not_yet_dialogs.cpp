// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "dialogs/file_dialog.h"
#include "dialogs/preferences.h"

namespace veldor {

[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

FileDialogState FileDialogLoad(Game& game) { NotYet("FileDialogLoad"); }
std::vector<std::string> ListGameFiles(const std::string& folder) { NotYet("ListGameFiles"); }
void FileDialogListClick(FileDialogState& state, int index) { NotYet("FileDialogListClick"); }
bool FileDialogCommand(Game& game, FileDialogState& state, int index) { NotYet("FileDialogCommand"); }
bool IsPlainGameFileName(const std::string& name) { NotYet("IsPlainGameFileName"); }
PreferencesState PreferencesLoad(const Game& game) { NotYet("PreferencesLoad"); }
std::string RateBoxCorrect(const std::string& text) { NotYet("RateBoxCorrect"); }
void PreferencesConfirm(Game& game, const PreferencesState& state) { NotYet("PreferencesConfirm"); }
std::string SettingsText(int mapSpeed, bool mapRefresh) { NotYet("SettingsText"); }
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) { NotYet("WriteFileAtomically"); }

}  // namespace veldor
