// Start-up of the frame window: seed, status panels, folders, settings, flags.
#pragma once

#include <cstddef>
#include <string>

namespace veldor {

struct Game;

struct Settings {
  int MapSpeed = 4;
  bool MapRefresh = true;
};

// The preferences used when the settings file is missing or cannot be read.
inline constexpr Settings kDefaultSettings{4, true};

// The load handler of the frame window. programFolder is the folder of the
// executable (without trailing separator). The random source must already be
// set on the game: it was seeded from the clock by whoever created it. The
// temporary files that interrupted saves and settings writes left behind are
// removed.
void MDIMainLoad(Game& game, const std::string& programFolder);

// The largest settings file that is read: the four items take some forty
// bytes, so anything beyond a few kilobytes is not a settings file.
inline constexpr size_t kSettingsFileLimit = 4096;

// Reads "Veldor.cfg" by position. Returns false when the file is missing,
// unreadable, not a regular file, larger than kSettingsFileLimit or malformed
// (settings are then left untouched).
bool SettingsRead(const std::string& path, Settings& settings);

}  // namespace veldor
