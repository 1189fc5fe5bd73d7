#include "app/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <vector>

#include "data/game_save.h"
#include "data/messages.h"
#include "data/model.h"
#include "dialogs/preferences.h"

namespace veldor {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the file into items the way the settings were written: separated by
// commas or line ends, a quoted item keeping its commas and blanks. Blank
// lines separate nothing. Returns false on an unterminated quote.
bool SplitItems(const std::string& text, std::vector<std::string>& items) {
  size_t p = 0;
  const size_t n = text.size();
  for (;;) {
    while (p < n && (IsBlank(text[p]) || IsLineEnd(text[p]))) ++p;
    if (p >= n) return true;
    std::string item;
    if (text[p] == '"') {
      const size_t close = text.find('"', p + 1);
      if (close == std::string::npos) return false;
      item = text.substr(p + 1, close - p - 1);
      p = close + 1;
      // Whatever stands between the closing quote and the separator is dropped.
      while (p < n && text[p] != ',' && !IsLineEnd(text[p])) ++p;
    } else {
      const size_t start = p;
      while (p < n && text[p] != ',' && !IsLineEnd(text[p])) ++p;
      size_t end = p;
      while (end > start && IsBlank(text[end - 1])) --end;
      item = text.substr(start, end - start);
    }
    items.push_back(item);
    if (p < n && text[p] == ',') ++p;
  }
}

bool ReadInteger(const std::string& item, int& value) {
  const char* first = item.data();
  const char* last = item.data() + item.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && first != last;
}

bool ReadFlag(const std::string& item, bool& value) {
  if (item == "#TRUE#") {
    value = true;
    return true;
  }
  if (item == "#FALSE#") {
    value = false;
    return true;
  }
  return false;
}

bool IsRegularFileWithinLimit(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<unsigned long long>(status.st_size) <= kSettingsFileLimit;
}

// The whole settings file, when it is a regular file of at most
// kSettingsFileLimit bytes. Anything else is not even opened; and since it
// could be swapped between the look and the opening, the file is opened
// without blocking and looked at again on the open descriptor. So a FIFO, a
// device or a folder put in its place can neither hold start-up nor make it
// read without end.
bool ReadSettingsText(const std::string& path, std::string& text) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !IsRegularFileWithinLimit(status)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &status) == 0 && IsRegularFileWithinLimit(status);
  if (ok) {
    // A file that grows while it is read is still read no further than the limit.
    text.resize(kSettingsFileLimit);
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool SettingsRead(const std::string& path, Settings& settings) {
  std::string text;
  if (!ReadSettingsText(path, text)) return false;
  std::vector<std::string> items;
  if (!SplitItems(text, items) || items.size() < 4) return false;
  Settings read;
  if (!ReadInteger(items[1], read.MapSpeed) || !ReadFlag(items[3], read.MapRefresh)) return false;
  settings = read;
  return true;
}

void MDIMainLoad(Game& game, const std::string& programFolder) {
  // game.random was seeded once by its creator; nothing here seeds it again.
  game.PanelTurn = 1;
  game.PanelPhase = 2;
  game.PanelHex = 3;
  game.PanelUnit = 4;

  game.AppFolder = programFolder + "/";
  game.SaveFolder = game.AppFolder + "save/";
  game.ImagesFolder = game.AppFolder + "images/";
  game.IconsFolder = game.AppFolder + "icones/";
  game.SettingsFile = game.AppFolder + "Veldor.cfg";
  SaveLeftoversRemove(game.SaveFolder);
  WriteLeftoversRemove(game.SettingsFile);

  Settings settings;
  if (!SettingsRead(game.SettingsFile, settings)) {
    settings = kDefaultSettings;
    MessageCritical(game, "Cannot read settings file " + FailedFileName(game.SettingsFile) +
                              "; using speed 4 with repainting on");
  } else if (settings.MapSpeed <= 0) {
    // Scrolling divides by the speed, so a hand-edited 0 or less cannot stay.
    MessageCritical(game, "Map speed " + std::to_string(settings.MapSpeed) + " in settings file " +
                              game.SettingsFile + " is not valid; using speed 4");
    settings.MapSpeed = kDefaultSettings.MapSpeed;
  }
  game.MapSpeed = settings.MapSpeed;
  game.MapRefresh = settings.MapRefresh;

  game.CounterSelected = false;
  game.CombatBuilding = false;
  game.CombatResolving = false;
}

}  // namespace veldor
