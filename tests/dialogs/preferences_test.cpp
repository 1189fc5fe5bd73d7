#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "app/startup.h"
#include "dialogs/preferences.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/system_call_faults.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::TempFolder;
using testing::TestGame;

std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The one box of a failed settings write: a critical box naming `file`,
// with the system's reason.
void ExpectWriteRefused(const testing::ScriptedUi& ui, const fs::path& file, const std::string& reason) {
  EXPECT_EQ(ui.Texts(), std::vector<std::string>{"Cannot write settings file " + file.string() + ": " + reason});
  if (!ui.shown.empty()) {
    EXPECT_EQ(ui.shown[0].kind, MessageKind::Critical);
  }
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
      EXPECT_TRUE(SettingsRead(t_.game.SettingsFile, read));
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
  ExpectWriteRefused(t_.ui, blocked, "Is a directory");
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // Only the old settings file and the folder: no temporary file stays.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);

  std::string error;
  EXPECT_FALSE(WriteFileAtomically((folder_ / "missing" / "Veldor.cfg").string(), "x", error));
  EXPECT_FALSE(error.empty());
}

// A signal interrupts one system call of the settings write, whichever: it
// is made again at once, and the write is the same as one never interrupted.
TEST_F(PreferencesTest, AnInterruptedCallIsMadeAgain) {
  fs::permissions(t_.game.SettingsFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string text = SettingsText(2, false);
  std::string error;
  size_t calls = 0;
  for (const testing::SystemCall& call :
       testing::SystemCallsOf([&] { WriteFileAtomically(t_.game.SettingsFile, text, error); })) {
    calls += call.byGame;
  }
  ASSERT_GT(calls, 5u);
  for (size_t k = 1; k <= calls; ++k) {
    std::ofstream(t_.game.SettingsFile, std::ios::binary) << SettingsText(4, true);
    bool written = false;
    const testing::Interruption interruption = testing::InterruptGameCall(
        k, [&] { written = WriteFileAtomically(t_.game.SettingsFile, text, error); });
    SCOPED_TRACE(interruption.call);
    EXPECT_EQ(interruption.injected, 1u);
    EXPECT_EQ(interruption.next, interruption.call) << "not made again at once";
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(ReadBytes(t_.game.SettingsFile), text);
    EXPECT_EQ(fs::status(t_.game.SettingsFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FilesIn(folder_.string()), (std::set<std::string>{"Veldor.cfg"}));
  }
}

TEST_F(PreferencesTest, WriteKeepsTheOldFilesPermissions) {
  fs::permissions(t_.game.SettingsFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(t_.game.SettingsFile, SettingsText(2, false), error)) << error;
  EXPECT_EQ(fs::status(t_.game.SettingsFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadBytes(t_.game.SettingsFile), SettingsText(2, false));
}

// A settings file that is a link to one kept elsewhere, as a player may set
// it up: `make` puts the link at `link` and whatever it leads through into
// `elsewhere`, and gives the file where the chain ends.
struct LinkCase {
  const char* name;
  std::function<fs::path(const fs::path& link, const fs::path& elsewhere)> make;
  bool targetExists;
  std::set<std::string> inElsewhere;  // after the write
};

// Every link in `folder` by name, with its target as it was written.
std::map<std::string, fs::path> LinksIn(const fs::path& folder) {
  std::map<std::string, fs::path> links;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_symlink()) links[entry.path().filename().string()] = fs::read_symlink(entry.path());
  }
  return links;
}

const fs::perms kOwnerWriteGroupRead = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

void WriteOldSettings(const fs::path& file) {
  std::ofstream(file, std::ios::binary) << SettingsText(4, true);
  fs::permissions(file, kOwnerWriteGroupRead);
}

const LinkCase kLinkCases[] = {
    {"absolute target",
     [](const fs::path& link, const fs::path& elsewhere) {
       WriteOldSettings(elsewhere / "mine.cfg");
       fs::create_symlink(elsewhere / "mine.cfg", link);
       return elsewhere / "mine.cfg";
     },
     true,
     {"mine.cfg"}},
    // Relative to the link's folder, which is not the working folder.
    {"relative target",
     [](const fs::path& link, const fs::path& elsewhere) {
       WriteOldSettings(elsewhere / "mine.cfg");
       fs::create_symlink(fs::relative(elsewhere, link.parent_path()) / "mine.cfg", link);
       return elsewhere / "mine.cfg";
     },
     true,
     {"mine.cfg"}},
    // The second link's bare target lies beside it, not beside the first.
    {"chain of two links",
     [](const fs::path& link, const fs::path& elsewhere) {
       WriteOldSettings(elsewhere / "mine.cfg");
       fs::create_symlink("mine.cfg", elsewhere / "middle.cfg");
       fs::create_symlink(elsewhere / "middle.cfg", link);
       return elsewhere / "mine.cfg";
     },
     true,
     {"middle.cfg", "mine.cfg"}},
    // The player pointed the link at a new place: the file is made there.
    {"dangling link",
     [](const fs::path& link, const fs::path& elsewhere) {
       fs::create_symlink(elsewhere / "mine.cfg", link);
       return elsewhere / "mine.cfg";
     },
     false,
     {"mine.cfg"}},
};

// Every link stays as the player made it; the settings land where the chain
// ends, with the permissions that file had (a new one gets rw-r--r--), and no
// temporary file or stray copy stays in either folder.
TEST(PreferencesThroughALink, ConfirmWritesTheFileTheLinkLeadsToAndKeepsTheLink) {
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.name);
    const TempFolder program;
    const TempFolder elsewhere;
    TestGame t;
    testing::UseFolders(t.game, program.path);
    const fs::path link = t.game.SettingsFile;
    const fs::path target = c.make(link, elsewhere.path);
    const auto linksHere = LinksIn(program.path);
    const auto linksElsewhere = LinksIn(elsewhere.path);
    EXPECT_EQ(linksHere.count("Veldor.cfg"), 1u);
    PreferencesState state = PreferencesLoad(t.game);
    state.speedOption = 0;
    state.refresh = false;

    PreferencesConfirm(t.game, state);

    EXPECT_TRUE(t.ui.shown.empty());
    EXPECT_EQ(LinksIn(program.path), linksHere);
    EXPECT_EQ(LinksIn(elsewhere.path), linksElsewhere);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(ReadBytes(target), SettingsText(1, false));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              c.targetExists ? kOwnerWriteGroupRead : kOwnerWriteGroupRead | fs::perms::others_read);
    EXPECT_EQ(FilesIn(program.path), std::set<std::string>{"Veldor.cfg"});
    EXPECT_EQ(FilesIn(elsewhere.path), c.inElsewhere);
  }
}

// A link that leads nowhere a file can be made is reported as any failed
// write, and neither it nor anything around it changes. The box names what
// is missing, the file the link leads to, not the link, which is there; a
// chain that cannot be followed to its end is named by its start.
TEST(PreferencesThroughALink, ALinkThatCannotBeFollowedToAFolderIsReportedAndLeftAsItWas) {
  const struct {
    const char* name;
    // Makes the link at `link`; gives the name the box should show.
    std::function<std::string(const fs::path& link, const fs::path& elsewhere)> make;
    const char* reason;
    std::set<std::string> inElsewhere;
  } cases[] = {
      {"dangling into a missing folder",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "gone" / "mine.cfg", link);
         return (elsewhere / "gone" / "mine.cfg").string();
       },
       "No such file or directory",
       {}},
      // Relative to the link's folder, and named as the system reaches it.
      {"relative, dangling into a missing folder",
       [](const fs::path& link, const fs::path& elsewhere) {
         const fs::path target = fs::relative(elsewhere, link.parent_path()) / "gone" / "mine.cfg";
         fs::create_symlink(target, link);
         return link.parent_path().string() + "/" + target.string();
       },
       "No such file or directory",
       {}},
      {"loop of links",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink(link, elsewhere / "back.cfg");
         fs::create_symlink(elsewhere / "back.cfg", link);
         return link.string();
       },
       "Too many levels of symbolic links",
       {"back.cfg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder program;
    const TempFolder elsewhere;
    TestGame t;
    testing::UseFolders(t.game, program.path);
    const fs::path link = t.game.SettingsFile;
    const std::string named = c.make(link, elsewhere.path);
    const auto linksHere = LinksIn(program.path);
    const auto linksElsewhere = LinksIn(elsewhere.path);
    PreferencesState state = PreferencesLoad(t.game);
    state.speedOption = 1;

    PreferencesConfirm(t.game, state);

    EXPECT_EQ(t.game.MapSpeed, 2);
    ExpectWriteRefused(t.ui, named, c.reason);
    EXPECT_EQ(LinksIn(program.path), linksHere);
    EXPECT_EQ(LinksIn(elsewhere.path), linksElsewhere);
    EXPECT_EQ(FilesIn(program.path), std::set<std::string>{"Veldor.cfg"});
    EXPECT_EQ(FilesIn(elsewhere.path), c.inElsewhere);
  }
}

}  // namespace
}  // namespace veldor
