#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "app/startup.h"
#include "data/model.h"
#include "support/files.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;

using testing::TempFolder;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SettingsCase {
  const char* name;
  const char* text;
  bool readable;
  int speed;
  bool refresh;
};

const SettingsCase kSettingsCases[] = {
    {"as installed", "\"MapSpeed = \",4\r\n\"MapRefresh = \",#TRUE#\r\n", true, 4, true},
    {"labels with other text", "\"Scrolling\",2\r\n\"Repaint it all\",#FALSE#\r\n", true, 2, false},
    {"quoted commas and blanks", "\"a, b , c\",6\r\n\" x,y \",#TRUE#\r\n", true, 6, true},
    {"unquoted labels", "Speed,1\r\nRefresh,#FALSE#\r\n", true, 1, false},
    {"line feeds only, no last line end", "\"MapSpeed = \",1\n\"MapRefresh = \",#FALSE#", true, 1, false},
    {"four items on one line", "\"MapSpeed = \",2,\"MapRefresh = \",#TRUE#\r\n", true, 2, true},
    {"blanks around the values", "\"MapSpeed = \", 6 \r\n\"MapRefresh = \", #FALSE#\r\n", true, 6, false},
    {"speed outside the written values", "\"MapSpeed = \",3\r\n\"MapRefresh = \",#TRUE#\r\n", true, 3, true},
    {"speed 0 is read as it stands", "\"MapSpeed = \",0\r\n\"MapRefresh = \",#FALSE#\r\n", true, 0, false},
    {"negative speed", "\"MapSpeed = \",-2\r\n\"MapRefresh = \",#TRUE#\r\n", true, -2, true},
    {"empty file", "", false, 0, false},
    {"garbage", "hello world\r\n", false, 0, false},
    {"one line only", "\"MapSpeed = \",4\r\n", false, 0, false},
    {"speed not a number", "\"MapSpeed = \",fast\r\n\"MapRefresh = \",#TRUE#\r\n", false, 0, false},
    {"flag not a flag", "\"MapSpeed = \",4\r\n\"MapRefresh = \",yes\r\n", false, 0, false},
    {"label left open", "\"MapSpeed = ,4\r\n\"MapRefresh = \",#TRUE#\r\n", false, 0, false},
    {"speed too large", "\"MapSpeed = \",99999999999\r\n\"MapRefresh = \",#TRUE#\r\n", false, 0, false},
};

TEST(SettingsRead, TakesTheSecondAndFourthItemsWhateverTheLabels) {
  const TempFolder folder;
  for (const SettingsCase& c : kSettingsCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / "Veldor.cfg";
    WriteFile(file, c.text);
    Settings settings{-7, false};
    const bool read = SettingsRead(file.string(), settings);
    EXPECT_EQ(read, c.readable);
    if (c.readable) {
      EXPECT_EQ(settings.MapSpeed, c.speed);
      EXPECT_EQ(settings.MapRefresh, c.refresh);
    } else {
      // A file that cannot be read leaves the settings untouched.
      EXPECT_EQ(settings.MapSpeed, -7);
      EXPECT_FALSE(settings.MapRefresh);
    }
  }
}

TEST(SettingsRead, MissingFileIsRefused) {
  Settings settings{6, false};
  const TempFolder folder;
  EXPECT_FALSE(SettingsRead((folder / "Veldor.cfg").string(), settings));
  EXPECT_EQ(settings.MapSpeed, 6);
}

// A frame window being started: no game window, a scripted player, a die
// that must not be touched.
struct Frame {
  testing::ScriptedUi ui;
  testing::ScriptedDice dice;
  Game game;
  Frame() {
    game.ui = &ui;
    game.random = &dice;
  }
};

TEST(MDIMainLoad, BindsPanelsSetsFoldersAndReadsSettings) {
  const TempFolder folder;
  const std::string installed = "\"MapSpeed = \",6\r\n\"MapRefresh = \",#FALSE#\r\n";
  WriteFile(folder / "Veldor.cfg", installed);
  Frame f;
  f.game.CounterSelected = true;
  f.game.CombatBuilding = true;
  f.game.CombatResolving = true;

  MDIMainLoad(f.game, folder.path);

  const std::string app = folder.path + "/";
  EXPECT_EQ(f.game.AppFolder, app);
  EXPECT_EQ(f.game.SaveFolder, app + "save/");
  EXPECT_EQ(f.game.ImagesFolder, app + "images/");
  EXPECT_EQ(f.game.IconsFolder, app + "icones/");
  EXPECT_EQ(f.game.SettingsFile, app + "Veldor.cfg");
  EXPECT_EQ(f.game.MapSpeed, 6);
  EXPECT_FALSE(f.game.MapRefresh);
  EXPECT_EQ(f.game.PanelTurn, 1);
  EXPECT_EQ(f.game.PanelPhase, 2);
  EXPECT_EQ(f.game.PanelHex, 3);
  EXPECT_EQ(f.game.PanelUnit, 4);
  EXPECT_FALSE(f.game.CounterSelected);
  EXPECT_FALSE(f.game.CombatBuilding);
  EXPECT_FALSE(f.game.CombatResolving);

  // Nothing shown, no game window, the status bar keeps its design texts.
  EXPECT_TRUE(f.ui.shown.empty());
  EXPECT_FALSE(f.game.Main.open);
  EXPECT_EQ(f.ui.gameWindowOpened, 0);
  EXPECT_EQ(Panel(f.game, f.game.PanelTurn), "Turn / Weather");
  EXPECT_EQ(Panel(f.game, f.game.PanelPhase), "Game Phase");
  EXPECT_EQ(Panel(f.game, f.game.PanelHex), "Hex Infos");
  EXPECT_EQ(Panel(f.game, f.game.PanelUnit), "Unit Infos");
  // The die keeps its one seeding and is not drawn from.
  EXPECT_EQ(f.game.random, &f.dice);
  // Start-up only reads the settings file.
  EXPECT_EQ(ReadFile(folder / "Veldor.cfg"), installed);
}

TEST(MDIMainLoad, InstalledSettingsFileGivesSpeedFourWithRepainting) {
  Frame f;
  // The program folder as the build lays it out, settings file included.
  const TempFolder folder = testing::CopyProgramFolder();
  MDIMainLoad(f.game, folder.path);
  EXPECT_EQ(f.game.MapSpeed, 4);
  EXPECT_TRUE(f.game.MapRefresh);
  EXPECT_TRUE(f.ui.shown.empty());
}

struct FallbackCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  bool refresh;
  const char* told;  // the start of the one critical message
};

const FallbackCase kFallbackCases[] = {
    {"missing file", nullptr, true, "Cannot read settings file "},
    {"garbage", "nothing to read here", true, "Cannot read settings file "},
    {"speed 0", "\"MapSpeed = \",0\r\n\"MapRefresh = \",#FALSE#\r\n", false, "Map speed 0 in settings file "},
    {"negative speed", "\"MapSpeed = \",-4\r\n\"MapRefresh = \",#TRUE#\r\n", true, "Map speed -4 in settings file "},
};

TEST(MDIMainLoad, UnusableSettingsFallBackToSpeedFourAndTellThePlayerOnce) {
  for (const FallbackCase& c : kFallbackCases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    if (c.text != nullptr) WriteFile(folder / "Veldor.cfg", c.text);
    Frame f;

    MDIMainLoad(f.game, folder.path);

    EXPECT_EQ(f.game.MapSpeed, 4);
    EXPECT_EQ(f.game.MapRefresh, c.refresh);
    EXPECT_EQ(f.ui.shown.size(), 1u);
    if (!f.ui.shown.empty()) {
      EXPECT_EQ(f.ui.shown[0].kind, MessageKind::Critical);
      EXPECT_EQ(f.ui.shown[0].text.rfind(c.told, 0), 0u) << f.ui.shown[0].text;
      EXPECT_NE(f.ui.shown[0].text.find(f.game.SettingsFile), std::string::npos);
    }
    // Start-up repairs nothing on disk.
    EXPECT_EQ(fs::exists(folder / "Veldor.cfg"), c.text != nullptr);
    if (c.text != nullptr) {
      EXPECT_EQ(ReadFile(folder / "Veldor.cfg"), c.text);
    }
  }
}

// What stands at the settings file's place, and whether start-up reads it.
// The files that are read hold speed 6 without repainting, so reading them
// cannot be mistaken for the fallback.
struct SettingsPlaceCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  bool readable;
};

const std::string kSpeedSixText = "\"MapSpeed = \",6\r\n\"MapRefresh = \",#FALSE#\r\n";

// The settings text followed by blank lines up to `size` bytes.
std::string PaddedSettings(size_t size) { return kSpeedSixText + std::string(size - kSpeedSixText.size(), '\n'); }

const SettingsPlaceCase kSettingsPlaceCases[] = {
    {"folder", [](const fs::path& file) { fs::create_directory(file); }, false},
    {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false},
    {"FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, false},
    {"one byte over the limit",
     [](const fs::path& file) { WriteFile(file, PaddedSettings(kSettingsFileLimit + 1)); }, false},
    {"a megabyte of commas", [](const fs::path& file) { WriteFile(file, std::string(1 << 20, ',')); }, false},
    {"exactly at the limit", [](const fs::path& file) { WriteFile(file, PaddedSettings(kSettingsFileLimit)); },
     true},
    {"link to a settings file",
     [](const fs::path& file) {
       WriteFile(file.parent_path() / "elsewhere.cfg", kSpeedSixText);
       fs::create_symlink(file.parent_path() / "elsewhere.cfg", file);
     },
     true},
};

// Whatever stands in the settings file's place, start-up goes on: a regular
// file of sane size is read, anything else is told once and replaced by the
// defaults, and the thing itself is left as it was.
TEST(BadSettingsFiles, StartWithTheDefaultsAndOneBoxWithoutBlockingOrReadingWithoutEnd) {
  for (const SettingsPlaceCase& c : kSettingsPlaceCases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    const fs::path file = folder / "Veldor.cfg";
    c.make(file);
    const fs::file_status before = fs::symlink_status(file);
    Frame f;

    MDIMainLoad(f.game, folder.path);

    if (c.readable) {
      EXPECT_EQ(f.game.MapSpeed, 6);
      EXPECT_FALSE(f.game.MapRefresh);
      EXPECT_TRUE(f.ui.shown.empty());
    } else {
      EXPECT_EQ(f.game.MapSpeed, 4);
      EXPECT_TRUE(f.game.MapRefresh);
      EXPECT_EQ(f.ui.shown.size(), 1u);
      if (!f.ui.shown.empty()) {
        EXPECT_EQ(f.ui.shown[0].kind, MessageKind::Critical);
        EXPECT_EQ(f.ui.shown[0].text,
                  "Cannot read settings file " + file.string() + "; using speed 4 with repainting on");
      }
    }
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
  }
}

// A settings file that is a link leading to no file: the box names the file
// it leads to, which is what is missing, not the link, which is there. The
// link stays as it was, and nothing is made where it leads.
TEST(BadSettingsFiles, ALinkToNoFileIsToldByTheFileItLeadsTo) {
  const struct {
    const char* name;
    // Makes the link at `link`; gives the name the box should show.
    std::function<std::string(const fs::path& link, const fs::path& elsewhere)> make;
  } cases[] = {
      {"into a missing folder",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "gone" / "mine.cfg", link);
         return (elsewhere / "gone" / "mine.cfg").string();
       }},
      {"to a missing file",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink(elsewhere / "mine.cfg", link);
         return (elsewhere / "mine.cfg").string();
       }},
      // Relative to the link's folder, and named as the system reaches it.
      {"relative, into a missing folder",
       [](const fs::path& link, const fs::path& elsewhere) {
         const fs::path target = fs::relative(elsewhere, link.parent_path()) / "gone" / "mine.cfg";
         fs::create_symlink(target, link);
         return link.parent_path().string() + "/" + target.string();
       }},
      {"chain of two links into a missing folder",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink("gone/mine.cfg", elsewhere / "middle.cfg");
         fs::create_symlink(elsewhere / "middle.cfg", link);
         return (elsewhere / "gone" / "mine.cfg").string();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    const TempFolder elsewhere;
    const fs::path link = folder / "Veldor.cfg";
    const std::string missing = c.make(link, elsewhere.path);
    const fs::path target = fs::read_symlink(link);
    const std::set<std::string> before = testing::FilesIn(elsewhere.path);
    Frame f;

    MDIMainLoad(f.game, folder.path);

    EXPECT_EQ(f.game.MapSpeed, 4);
    EXPECT_TRUE(f.game.MapRefresh);
    EXPECT_EQ(f.ui.Texts(),
              std::vector<std::string>{"Cannot read settings file " + missing + "; using speed 4 with repainting on"});
    if (!f.ui.shown.empty()) {
      EXPECT_EQ(f.ui.shown[0].kind, MessageKind::Critical);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(testing::FilesIn(folder.path), std::set<std::string>{"Veldor.cfg"});
    EXPECT_EQ(testing::FilesIn(elsewhere.path), before);
  }
}

// General Preferences stopped before its rename leaves its temporary file
// beside the settings file; the next start removes every such file, but not
// one that a write in progress holds, nor anything else.
TEST(BadSettingsFiles, StartUpRemovesOnlyTheLeftoversOfInterruptedWrites) {
  const TempFolder folder;
  WriteFile(folder / "Veldor.cfg", kSpeedSixText);
  const std::set<std::string> leftovers = {"~Veldor.cfg-0.tmp", "~Veldor.cfg-17.tmp", "~Veldor.cfg-4294967295.tmp"};
  const std::set<std::string> others = {"Veldor.cfg.backup", "Veldor.cfg.Ab3xYz", "~Veldor.cfg-17.tmp.bak",
                                        "~Veldor.cfg-x.tmp", "~Veldor.cfg-4294967296.tmp", "~veldor.cfg-1.tmp",
                                        "~Other.cfg-1.tmp",  "~save-1.tmp"};
  for (const std::string& name : leftovers) WriteFile(folder / name.c_str(), kSpeedSixText);
  for (const std::string& name : others) WriteFile(folder / name.c_str(), "someone else's");
  fs::create_directory(folder / "~Veldor.cfg-5.tmp");
  // A write in progress, in another copy of the program.
  WriteFile(folder / "~Veldor.cfg-8.tmp", kSpeedSixText);
  const int held = ::open((folder / "~Veldor.cfg-8.tmp").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  Frame f;

  MDIMainLoad(f.game, folder.path);

  ::close(held);
  std::set<std::string> expected = others;
  expected.insert({"Veldor.cfg", "~Veldor.cfg-5.tmp", "~Veldor.cfg-8.tmp"});
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(folder.path)) present.insert(entry.path().filename().string());
  EXPECT_EQ(present, expected);
  for (const std::string& name : others) EXPECT_EQ(ReadFile(folder / name.c_str()), "someone else's") << name;
  EXPECT_EQ(ReadFile(folder / "Veldor.cfg"), kSpeedSixText);
  EXPECT_EQ(f.game.MapSpeed, 6);
  EXPECT_TRUE(f.ui.shown.empty());
}

// Where General Preferences writes through a link to a settings file kept
// elsewhere, its temporary files lie beside that file and are named after it;
// the next start removes them there as well as those that writes made beside
// the settings file before it became a link. Nothing else goes, in either
// folder: not a file held by a write in progress, nor one named after
// another file.
TEST(BadSettingsFiles, StartUpRemovesTheLeftoversBesideTheFileALinkLeadsTo) {
  const struct {
    const char* name;
    std::function<void(const fs::path& link, const fs::path& elsewhere)> make;
  } cases[] = {
      {"absolute link",
       [](const fs::path& link, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "mine.cfg", link); }},
      {"relative link",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink(fs::relative(elsewhere, link.parent_path()) / "mine.cfg", link);
       }},
      {"chain of two links",
       [](const fs::path& link, const fs::path& elsewhere) {
         fs::create_symlink("mine.cfg", elsewhere / "middle.cfg");
         fs::create_symlink(elsewhere / "middle.cfg", link);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    const TempFolder elsewhere;
    WriteFile(elsewhere / "mine.cfg", kSpeedSixText);
    c.make(folder / "Veldor.cfg", elsewhere.path);
    WriteFile(folder / "~Veldor.cfg-3.tmp", kSpeedSixText);
    for (const char* name : {"~mine.cfg-0.tmp", "~mine.cfg-17.tmp"}) WriteFile(elsewhere / name, kSpeedSixText);
    const std::set<std::string> others = {"~Veldor.cfg-1.tmp", "~middle.cfg-2.tmp", "~mine.cfg-x.tmp",
                                          "mine.cfg.backup"};
    for (const std::string& name : others) WriteFile(elsewhere / name, "someone else's");
    WriteFile(elsewhere / "~mine.cfg-8.tmp", kSpeedSixText);
    const int held = ::open((elsewhere / "~mine.cfg-8.tmp").c_str(), O_RDWR | O_CLOEXEC);
    if (held < 0 || ::flock(held, LOCK_EX | LOCK_NB) != 0) {
      ADD_FAILURE() << "the leftover of a write in progress cannot be held: " << std::strerror(errno);
      if (held >= 0) ::close(held);
      continue;
    }
    std::set<std::string> expected = others;
    expected.insert({"mine.cfg", "~mine.cfg-8.tmp"});
    if (fs::is_symlink(elsewhere / "middle.cfg")) expected.insert("middle.cfg");
    Frame f;

    MDIMainLoad(f.game, folder.path);

    ::close(held);
    EXPECT_EQ(testing::FilesIn(folder.path), std::set<std::string>{"Veldor.cfg"});
    EXPECT_TRUE(fs::is_symlink(folder / "Veldor.cfg"));
    EXPECT_EQ(testing::FilesIn(elsewhere.path), expected);
    for (const std::string& name : others) EXPECT_EQ(ReadFile(elsewhere / name), "someone else's") << name;
    EXPECT_EQ(ReadFile(elsewhere / "mine.cfg"), kSpeedSixText);
    EXPECT_EQ(f.game.MapSpeed, 6);
    EXPECT_TRUE(f.ui.shown.empty());
  }
}

}  // namespace
}  // namespace veldor
