// The pictures the build draws into the program folder: one bitmap per
// counter and step, one icon per weather of the turn chart.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "data/sqlite_db.h"
#include "support/fixture.h"

namespace veldor {
namespace {

std::vector<unsigned char> FirstBytes(const std::string& path, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> bytes(count);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

std::int32_t Int32At(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Empty when the file is a 39 × 39 Windows bitmap, else what is wrong with it.
std::string CheckCounterBitmap(const std::string& path) {
  const std::vector<unsigned char> header = FirstBytes(path, 26);
  if (header.empty()) return "missing";
  if (header.size() < 26 || header[0] != 'B' || header[1] != 'M') return "not a BMP file";
  if (Int32At(header, 14) < 40) return "old-style BMP header";
  const std::int32_t width = Int32At(header, 18);
  const std::int32_t height = Int32At(header, 22);
  if (width != 39 || (height != 39 && height != -39)) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
  }
  return {};
}

sql::Database NewGameFile() {
  return sql::Database(testing::ProgramFolder() + "/save/Veldor.mdb", sql::OpenMode::ReadOnly);
}

TEST(CounterPictures, EveryCounterHasA39PixelBitmapForEachStep) {
  sql::Database db = NewGameFile();
  sql::Statement counters = db.Prepare("SELECT OwnName, Value, MaxStep FROM Counters");
  int checked = 0;
  while (counters.Step()) {
    const std::string stem = counters.Text(0) + std::to_string(counters.Int(1)) + "-";
    for (std::int64_t step = 1; step <= counters.Int(2); ++step) {
      const std::string name = stem + std::to_string(step) + ".bmp";
      EXPECT_EQ(CheckCounterBitmap(testing::ProgramFolder() + "/images/" + name), "") << name;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "the new-game file lists no counter steps";
}

TEST(WeatherIcons, EveryWeatherOfTheTurnChartHasAnIcon) {
  sql::Database db = NewGameFile();
  sql::Statement weathers = db.Prepare("SELECT DISTINCT Weather FROM TurnChart");
  int checked = 0;
  while (weathers.Step()) {
    const std::string name = weathers.Text(0) + ".ico";
    const std::vector<unsigned char> header = FirstBytes(testing::ProgramFolder() + "/icones/" + name, 6);
    // An icon file starts with reserved 0, type 1 and at least one image.
    ASSERT_EQ(header.size(), 6u) << name << " is missing";
    EXPECT_EQ(header[0] | header[1] << 8, 0) << name;
    EXPECT_EQ(header[2] | header[3] << 8, 1) << name << " is not an icon file";
    EXPECT_GE(header[4] | header[5] << 8, 1) << name;
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the turn chart names no weather";
}

}  // namespace
}  // namespace veldor
