// The logic of the "General Preferences" dialog (Config) and the settings file.
#pragma once

#include <string>

namespace veldor {

struct Game;

struct PreferencesState {
  int speedOption = 2;  // 0 "Speed 1", 1 "Speed 2", 2 "Speed 4", 3 "Speed 6"
  bool refresh = true;
  std::string rate[2];  // TxtReplacement(0) German, (1) Russian
};

PreferencesState PreferencesLoad(const Game& game);

// The LostFocus correction of a rate box: "0" for a non-number, clamped to -2..2.
std::string RateBoxCorrect(const std::string& text);

// Confirm: stores MapSpeed, MapRefresh and ValRep and rewrites the settings
// file through a temporary file. A failed write leaves the old file intact
// and is reported in a critical box.
void PreferencesConfirm(Game& game, const PreferencesState& state);

// The two-line settings file, CR LF line ends.
std::string SettingsText(int mapSpeed, bool mapRefresh);

// Writes `text` to `path` atomically: into a temporary file "~<name>-<n>.tmp"
// beside it, then renamed over it. A `path` that is a link, or a chain of
// links, stays one: the file where it ends is written, and made when it is
// not there yet but its folder is; the temporary file lies beside that file
// and is named after it.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

// The file that a message names when a read or a write of `path` fails:
// `path` itself; but where `path` is a link, or a chain of links, that leads
// to no file, the file it leads to, which is what is missing: the link is
// there.
std::string FailedFileName(const std::string& path);

// Removes the temporary files that WriteFileAtomically for `path`, stopped
// before its rename (the program killed, the machine switched off), left
// beside it, or beside the file where it leads when it is a link; none that a
// write in progress holds.
void WriteLeftoversRemove(const std::string& path);

}  // namespace veldor
