#include "dialogs/preferences.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "data/held_file.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/system_calls.h"
#include "data/text_fields.h"

namespace veldor {

namespace {

constexpr int kSpeeds[4] = {1, 2, 4, 6};
constexpr int kLowestRate = -2;
constexpr int kHighestRate = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as the player may type it: blanks around, an optional
// sign, digits with an optional point (".5", "1." and "-1" count), an
// optional exponent.
bool ParseNumber(const std::string& text, double& value) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  const std::string body = text.substr(i, end - i);
  size_t p = 0;
  if (p < body.size() && (body[p] == '+' || body[p] == '-')) ++p;
  size_t digits = 0;
  while (p < body.size() && IsDigit(body[p])) ++p, ++digits;
  if (p < body.size() && body[p] == '.') {
    ++p;
    while (p < body.size() && IsDigit(body[p])) ++p, ++digits;
  }
  if (digits == 0) return false;
  if (p < body.size() && (body[p] == 'e' || body[p] == 'E')) {
    size_t q = p + 1;
    if (q < body.size() && (body[q] == '+' || body[q] == '-')) ++q;
    const size_t first = q;
    while (q < body.size() && IsDigit(body[q])) ++q;
    if (q == first) return false;
    p = q;
  }
  if (p != body.size()) return false;
  value = std::strtod(body.c_str(), nullptr);
  return std::isfinite(value);
}

// The whole number a rate box stands for; what cannot be read counts as 0.
int RateValue(const std::string& text) {
  double value = 0.0;
  if (!ParseNumber(text, value)) return 0;
  if (value < -32768.0) value = -32768.0;
  if (value > 32767.0) value = 32767.0;
  return RoundHalfEven(value);
}

}  // namespace

PreferencesState PreferencesLoad(const Game& game) {
  PreferencesState state;
  switch (game.MapSpeed) {
    case 1: state.speedOption = 0; break;
    case 2: state.speedOption = 1; break;
    case 4: state.speedOption = 2; break;
    default: state.speedOption = 3; break;
  }
  state.refresh = game.MapRefresh;
  state.rate[0] = std::to_string(game.ValRep[1]);
  state.rate[1] = std::to_string(game.ValRep[2]);
  return state;
}

std::string RateBoxCorrect(const std::string& text) {
  double value = 0.0;
  if (!ParseNumber(text, value)) return "0";
  if (value < kLowestRate) return std::to_string(kLowestRate);
  if (value > kHighestRate) return std::to_string(kHighestRate);
  return text;
}

std::string SettingsText(int mapSpeed, bool mapRefresh) {
  return "\"MapSpeed = \"," + std::to_string(mapSpeed) + "\r\n" +
         "\"MapRefresh = \"," + (mapRefresh ? "#TRUE#" : "#FALSE#") + "\r\n";
}

namespace {

namespace fs = std::filesystem;

// The system follows no more links than this in one path; a longer chain is
// taken for a loop, as it takes it.
constexpr int kMostLinks = 40;

// The file that a write to `path` replaces: `path` itself, or where its chain
// of links ends, whether or not a file stands there yet. Writing there rather
// than over the link keeps a player's settings where the link says they
// live. Returns false with the system's reason in `error` when the chain
// cannot be followed.
bool LinkedFile(const std::string& path, std::string& file, std::string& error) {
  file = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    std::error_code code;
    const fs::path target = fs::read_symlink(file, code);
    // Not a link, or nothing there yet: the write goes there, and makes the
    // file if its folder exists.
    if (code == std::errc::invalid_argument || code == std::errc::no_such_file_or_directory) return true;
    if (code) {
      error = std::strerror(code.value());
      return false;
    }
    // A relative target starts from the link's own folder. The two are only
    // put together, not tidied: ".." then goes up from where the folder
    // really is, as the system takes it.
    file = target.is_absolute() ? target.string() : file.substr(0, file.rfind('/') + 1) + target.string();
  }
  error = std::strerror(ELOOP);
  return false;
}

// The folder of `path` with its separator, and the prefix of the temporary
// files that replace the file: "~<name>-". The settings file always comes
// with its folder, and so does every file a link leads to from it.
std::pair<std::string, std::string> TemporaryPlace(const std::string& path) {
  const size_t start = path.rfind('/') + 1;
  return {path.substr(0, start), "~" + path.substr(start) + "-"};
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
  std::string file;
  if (!LinkedFile(path, file, error)) return false;
  // The new text goes into a temporary file beside the old one, which is
  // replaced only once the new text is safely on disk; a rename cannot cross
  // file systems, and a link may lead onto another one, so that is beside
  // the file a link leads to, not beside the link. The temporary file is held
  // until then, so that a copy of the program starting meanwhile does not
  // take it for a leftover.
  const auto [folder, prefix] = TemporaryPlace(file);
  std::optional<HeldTemporary> temporary = HeldTemporary::Create(folder, prefix, error);
  if (!temporary) return false;
  const int fd = temporary->fd();
  // Whatever fails, the old file stays as it was and no temporary is left.
  auto fail = [&](int code) {
    error = std::strerror(code);
    temporary->Remove();
    return false;
  };

  struct stat old {};
  const bool existed = Uninterrupted([&] { return ::stat(file.c_str(), &old); }) == 0;
  const mode_t mode = existed ? (old.st_mode & 07777) : 0644;
  if (Uninterrupted([&] { return ::fchmod(fd, mode); }) != 0) return fail(errno);

  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = Uninterrupted([&] { return ::write(fd, data, left); });
    if (written < 0) return fail(errno);
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (Uninterrupted([&] { return ::fsync(fd); }) != 0) return fail(errno);
  if (Uninterrupted([&] { return ::rename(temporary->path().c_str(), file.c_str()); }) != 0) return fail(errno);
  return true;
}

std::string FailedFileName(const std::string& path) {
  std::string file;
  std::string error;
  if (!LinkedFile(path, file, error) || file == path) return path;
  std::error_code code;
  return fs::symlink_status(file, code).type() == fs::file_type::not_found ? file : path;
}

void WriteLeftoversRemove(const std::string& path) {
  // Beside the file itself, where every write went before it became a link.
  const auto [folder, prefix] = TemporaryPlace(path);
  HeldLeftoversRemove(folder, prefix);
  std::string file;
  std::string error;
  if (LinkedFile(path, file, error) && file != path) {
    const auto [linkedFolder, linkedPrefix] = TemporaryPlace(file);
    HeldLeftoversRemove(linkedFolder, linkedPrefix);
  }
}

void PreferencesConfirm(Game& game, const PreferencesState& state) {
  const int option = state.speedOption >= 0 && state.speedOption <= 2 ? state.speedOption : 3;
  game.MapSpeed = kSpeeds[option];
  game.MapRefresh = state.refresh;
  game.ValRep[1] = RateValue(state.rate[0]);
  game.ValRep[2] = RateValue(state.rate[1]);

  std::string error;
  if (!WriteFileAtomically(game.SettingsFile, SettingsText(game.MapSpeed, game.MapRefresh), error)) {
    MessageCritical(game, "Cannot write settings file " + FailedFileName(game.SettingsFile) + ": " + error);
  }
}

}  // namespace veldor
