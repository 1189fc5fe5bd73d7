#include "data/text_fields.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace veldor {

int RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless someone changed it; std::fesetround is never called in the game.
  const double rounded = std::nearbyint(value);
  // Converting a value that no int holds is undefined: such values, which no
  // sound game file gives, end at the nearer end of the range, and NaN at 0.
  if (std::isnan(rounded)) return 0;
  if (rounded >= 2147483648.0) return std::numeric_limits<int>::max();
  if (rounded < -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int NumberAt(const std::string& text, int first, int length) {
  if (first < 1 || static_cast<size_t>(first) > text.size()) return 0;
  const std::string part = text.substr(first - 1, length);
  // The whole part of the number the characters spell: "07" gives 7, "5 " 5.
  return static_cast<int>(std::strtol(part.c_str(), nullptr, 10));
}

int GridColumn(const std::string& grid) { return NumberAt(grid, 1, 2); }
int GridRow(const std::string& grid) { return NumberAt(grid, 4, 2); }

std::string MakeGrid(int column, int row) {
  char key[16];
  std::snprintf(key, sizeof key, "%02d,%02d", column, row);
  return key;
}

int StepValue(const std::string& perStep, int step) { return NumberAt(perStep, 3 * step - 2, 2); }

std::string SideEntry(const std::string& side, int k) {
  const size_t at = 12 * static_cast<size_t>(k - 1);
  return at < side.size() ? side.substr(at, 11) : std::string();
}

namespace {

// A whole number with blanks around it, an optional sign and any number of
// leading zeros; false when it is anything else or leaves the 16-bit range.
bool ParseWhole(const std::string& text, int& out) {
  size_t i = 0;
  size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  bool negative = false;
  if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == end) return false;
  long value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > kLargestTwoNumber + 1) return false;
  }
  if (negative) value = -value;
  if (value < -kLargestTwoNumber - 1 || value > kLargestTwoNumber) return false;
  out = static_cast<int>(value);
  return true;
}

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, value < 0 ? "-%02d" : "%02d", std::abs(value));
  return text;
}

}  // namespace

bool TwoNumberRead(const std::string& text, TwoNumbers& out) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  TwoNumbers read;
  if (!ParseWhole(text.substr(0, comma), read.german)) return false;
  if (!ParseWhole(text.substr(comma + 1), read.russian)) return false;
  out = read;
  return true;
}

std::string TwoNumberWrite(int german, int russian) { return TwoDigits(german) + "," + TwoDigits(russian); }

std::string FormatSingle(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace veldor
