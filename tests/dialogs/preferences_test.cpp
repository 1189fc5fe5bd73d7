#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/startup.h"
#include "dialogs/preferences.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseFolders(t_.game, folder_.string());
    std::ofstream(t_.game.SettingsFile, std::ios::binary) << SettingsText(4, true);
    t_.game.MapSpeed = 4;
    t_.game.MapRefresh = true;
  }

  const testing::TempFolder temp_;
  const fs::path folder_ = temp_.path;
  TestGame t_;
};

TEST(PreferencesLoad, SelectsTheSpeedOptionAndFillsTheBoxes) {
  const struct {
    int mapSpeed;
    int option;
  } cases[] = {{1, 0}, {2, 1}, {4, 2}, {6, 3}, {3, 3}, {0, 3}, {-4, 3}};
  for (const auto& c : cases) {
    TestGame t;
    t.game.MapSpeed = c.mapSpeed;
    EXPECT_EQ(PreferencesLoad(t.game).speedOption, c.option) << "MapSpeed " << c.mapSpeed;
  }
  TestGame t;
  t.game.MapRefresh = false;
  t.game.ValRep[1] = -1;
  t.game.ValRep[2] = 2;
  const PreferencesState state = PreferencesLoad(t.game);
  EXPECT_FALSE(state.refresh);
  EXPECT_EQ(state.rate[0], "-1");
  EXPECT_EQ(state.rate[1], "2");
}

// What the player types, what the box holds once it loses the focus, and the
// rate Confirm stores from it.
TEST_F(PreferencesTest, RateBoxIsCorrectedThenRoundedHalfToEven) {
  const struct {
    const char* typed;
    const char* corrected;
    int stored;
  } cases[] = {
      {"x", "0", 0},   {"9", "2", 2},     {"-5", "-2", -2}, {"", "0", 0},     {".5", ".5", 0},
      {"-2", "-2", -2}, {"-1", "-1", -1}, {"0", "0", 0},    {"1", "1", 1},    {"2", "2", 2},
      {"1.", "1.", 1}, {"+2", "+2", 2},   {"-", "0", 0},    {"1e", "0", 0},   {"-.5", "-.5", 0},
      {"1.5", "1.5", 2}, {" 1", " 1", 1}, {"3e0", "2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    const std::string corrected = RateBoxCorrect(c.typed);
    EXPECT_EQ(corrected, c.corrected);
    PreferencesState state = PreferencesLoad(t_.game);
    state.rate[0] = corrected;
    state.rate[1] = corrected;
    PreferencesConfirm(t_.game, state);
    EXPECT_EQ(t_.game.ValRep[1], c.stored);
    EXPECT_EQ(t_.game.ValRep[2], c.stored);
  }
  EXPECT_TRUE(t_.ui.shown.empty());
}

TEST_F(PreferencesTest, ConfirmRewritesTheSettingsFileThatStartUpReadsBack) {
  const int speeds[] = {1, 2, 4, 6};
  for (int option = 0; option < 4; ++option) {
    for (bool refresh : {false, true}) {
      SCOPED_TRACE("option " + std::to_string(option) + (refresh ? " refresh" : " no refresh"));
      PreferencesState state = PreferencesLoad(t_.game);
      state.speedOption = option;
      state.refresh = refresh;
      PreferencesConfirm(t_.game, state);
      EXPECT_EQ(t_.game.MapSpeed, speeds[option]);
      EXPECT_EQ(t_.game.MapRefresh, refresh);
      Settings read{0, !refresh};
      ASSERT_TRUE(SettingsRead(t_.game.SettingsFile, read));
      EXPECT_EQ(read.MapSpeed, speeds[option]);
      EXPECT_EQ(read.MapRefresh, refresh);
    }
  }
  // "Speed 1" with the box cleared, byte for byte; nothing else is left behind.
  PreferencesState state = PreferencesLoad(t_.game);
  state.speedOption = 0;
  state.refresh = false;
  PreferencesConfirm(t_.game, state);
  EXPECT_EQ(ReadBytes(t_.game.SettingsFile), "\"MapSpeed = \",1\r\n\"MapRefresh = \",#FALSE#\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_TRUE(t_.ui.shown.empty());
}

TEST_F(PreferencesTest, SettingsTextHasTheInstalledLayout) {
  EXPECT_EQ(SettingsText(4, true), "\"MapSpeed = \",4\r\n\"MapRefresh = \",#TRUE#\r\n");
  EXPECT_EQ(SettingsText(4, true).find("\r\n"), 15u);
  EXPECT_EQ(SettingsText(4, true).size(), 15u + 2 + 22 + 2);
}

TEST_F(PreferencesTest, AFailedWriteLeavesWhatWasThereAndIsReported) {
  // A folder standing where the settings file should be cannot be replaced.
  const fs::path blocked = folder_ / "blocked";
  fs::create_directories(blocked / "inside");
  t_.game.SettingsFile = blocked.string();
  PreferencesState state = PreferencesLoad(t_.game);
  state.speedOption = 1;
  PreferencesConfirm(t_.game, state);

  EXPECT_EQ(t_.game.MapSpeed, 2);
  ASSERT_EQ(t_.ui.shown.size(), 1u);
  EXPECT_EQ(t_.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_EQ(t_.ui.shown[0].text.rfind("Cannot write settings file " + blocked.string() + ": ", 0), 0u)
      << t_.ui.shown[0].text;
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // Only the old settings file and the folder: no temporary file stays.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

  std::string error;
  EXPECT_FALSE(WriteFileAtomically((folder_ / "missing" / "Veldor.cfg").string(), "x", error));
  EXPECT_FALSE(error.empty());
}

TEST_F(PreferencesTest, WriteKeepsTheOldFilesPermissions) {
  fs::permissions(t_.game.SettingsFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(t_.game.SettingsFile, SettingsText(2, false), error)) << error;
  EXPECT_EQ(fs::status(t_.game.SettingsFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadBytes(t_.game.SettingsFile), SettingsText(2, false));
}

}  // namespace
}  // namespace veldor
