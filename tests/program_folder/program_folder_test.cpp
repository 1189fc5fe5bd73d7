// The player's program folder across builds: laying the build's files into
// it, and `make clean`, keep the saved games and the preferences; `make clean`
// removes nothing but the build.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/fixture.h"
#include "support/temp_folder.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::FolderContents;
using testing::ReadWholeFile;
using testing::TempFolder;

const char kPlayersSettings[] = "\"MapSpeed = \",2\r\n\"MapRefresh = \",#FALSE#\r\n";

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every file under the folder by its path inside it, with its bytes.
std::map<std::string, std::string> AllFilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path().string());
    }
  }
  return files;
}

// Runs a shell command; a failure shows its exit code and what it wrote.
void RunCommand(const std::string& command, const fs::path& output) {
  const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << command << "\nexit status " << status << "\n" << ReadWholeFile(output.string());
}

// Lays the build's files into `folder` as the build does for build/Veldor.
void LayProgramFolder(const fs::path& folder, const TempFolder& scratch) {
  RunCommand("'" VELDOR_CMAKE_COMMAND "' -DFILES='" + testing::ProgramFolder() + "' -DFOLDER='" + folder.string() +
          "' -P '" + testing::SourceFolder() + "/tools/install_program_folder.cmake'",
      scratch / "install.txt");
}

std::map<std::string, std::string> BuiltPictures(const char* folder) {
  auto pictures = FolderContents(testing::ProgramFolder() + "/" + folder);
  pictures.erase(".drawn");
  return pictures;
}

TEST(ProgramFolderLayout, AFolderWithoutSettingsGetsTheDefaultOnes) {
  const TempFolder scratch;
  const fs::path folder = scratch / "Veldor";

  LayProgramFolder(folder, scratch);

  EXPECT_EQ(ReadWholeFile((folder / "Veldor.cfg").string()), ReadWholeFile(testing::ProgramFolder() + "/Veldor.cfg"));
  EXPECT_EQ(FolderContents((folder / "save").string()), FolderContents(testing::ProgramFolder() + "/save"));
  EXPECT_EQ(FolderContents((folder / "images").string()), BuiltPictures("images"));
  EXPECT_EQ(FolderContents((folder / "icones").string()), BuiltPictures("icones"));
}

// A folder as a player leaves it: saved games, a file of the player's own,
// changed preferences, and the new-game file and pictures of an older build.
TEST(ProgramFolderLayout, KeepsThePlayersSavesAndSettingsAndRenewsTheBuildsFiles) {
  const TempFolder scratch;
  const fs::path folder = scratch / "Veldor";
  const std::string newGame = ReadWholeFile(testing::ProgramFolder() + "/save/Veldor.mdb");
  WriteText(folder / "save" / "mygame.mdb", newGame + "played");
  WriteText(folder / "save" / "notes.txt", "the player's");
  WriteText(folder / "Veldor.cfg", kPlayersSettings);
  WriteText(folder / "save" / "Veldor.mdb", "an older build");
  WriteText(folder / "images" / "Ge1-1.bmp", "an older picture");
  WriteText(folder / "icones" / "Snow.ico", "an older icon");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  for (const char* file : {"save/Veldor.mdb", "images/Ge1-1.bmp", "icones/Snow.ico"}) {
    fs::last_write_time(folder / file, old);
  }

  LayProgramFolder(folder, scratch);
  LayProgramFolder(folder, scratch);

  EXPECT_EQ(ReadWholeFile((folder / "Veldor.cfg").string()), kPlayersSettings);
  const std::map<std::string, std::string> saves = {
      {"Veldor.mdb", newGame}, {"mygame.mdb", newGame + "played"}, {"notes.txt", "the player's"}};
  EXPECT_EQ(FolderContents((folder / "save").string()), saves);
  EXPECT_EQ(FolderContents((folder / "images").string()), BuiltPictures("images"));
  EXPECT_EQ(FolderContents((folder / "icones").string()), BuiltPictures("icones"));
}

// Settings kept elsewhere through a link, one that leads to them and one
// that leads where the preferences dialog has yet to write them: the link
// stays as the player made it.
TEST(ProgramFolderLayout, KeepsASettingsLinkEvenOneThatLeadsNowhereYet) {
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "a link to settings" : "a link to settings not written yet");
    const TempFolder scratch;
    const fs::path folder = scratch / "Veldor";
    const fs::path kept = scratch / "elsewhere" / "Veldor.cfg";
    fs::create_directories(kept.parent_path());
    if (targetExists) WriteText(kept, kPlayersSettings);
    fs::create_directories(folder);
    fs::create_symlink(kept, folder / "Veldor.cfg");

    LayProgramFolder(folder, scratch);

    EXPECT_TRUE(fs::is_symlink(folder / "Veldor.cfg"));
    EXPECT_EQ(fs::read_symlink(folder / "Veldor.cfg"), kept);
    EXPECT_EQ(fs::exists(kept), targetExists);
    if (targetExists) EXPECT_EQ(ReadWholeFile(kept.string()), kPlayersSettings);
  }
}

struct CleanCase {
  const char* name;
  std::vector<std::string> files;  // under the temporary folder; "build" is the build folder
  std::vector<std::string> kept;
};

const CleanCase kCleanCases[] = {
    {"a build the player has played",
     {"build/CMakeCache.txt", "build/generated/program/Veldor.cfg", "build/generated/program/save/Veldor.mdb",
      "build/Veldor/veldor", "build/Veldor/images/Ge1-1.bmp", "build/Veldor/icones/Snow.ico",
      "build/Veldor/save/Veldor.mdb", "build/Veldor/save/mygame.mdb", "build/Veldor/save/notes.txt",
      "build/Veldor/Veldor.cfg", "build-sanitize/CMakeCache.txt"},
     {"build/Veldor/save/mygame.mdb", "build/Veldor/save/notes.txt", "build/Veldor/Veldor.cfg"}},
    {"a build never run", {"build/CMakeCache.txt", "build/generated/program/Veldor.cfg"}, {}},
    {"no build at all", {}, {}},
};

TEST(MakeClean, KeepsOnlyThePlayersSavesAndSettings) {
  for (const CleanCase& c : kCleanCases) {
    SCOPED_TRACE(c.name);
    const TempFolder scratch;
    const fs::path root = scratch / "root";
    std::map<std::string, std::string> kept;
    for (const std::string& file : c.files) WriteText(root / file, "bytes of " + file);
    for (const std::string& file : c.kept) kept[file] = "bytes of " + file;

    // An outer make's job server is not this one's.
    RunCommand("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -C '" + testing::SourceFolder() +
            "' clean BUILD='" + (root / "build").string() + "'",
        scratch / "make.txt");

    EXPECT_EQ(AllFilesIn(root), kept);
  }
}

// What a `make clean` run did: its exit code and everything it wrote.
struct MakeOutcome {
  int exitCode;
  std::string output;
};

// Runs `make clean` in `tree` with BUILD as given; an outer make's job server
// is not this one's.
MakeOutcome MakeCleanIn(const fs::path& tree, const std::string& build, const TempFolder& logs) {
  const fs::path output = logs / "make.txt";
  const int status = std::system(("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -C '" +
                                  tree.string() + "' clean BUILD='" + build + "' >'" + output.string() + "' 2>&1")
                                     .c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(output.string())};
}

// A stand-in for the source folder, so that a `make clean` that goes wrong
// never reaches the real one: the real Makefile beside a history, sources and
// a build of its own.
void LaySourceTree(const fs::path& tree) {
  for (const char* file : {".git/HEAD", ".git/objects/4b/825dc642cb6eb9a060e54bf8d69288fbee4904", "README.md",
           "rules/combat/odds.cpp", "build/CMakeCache.txt", "build/Veldor/veldor", "build/Veldor/save/Veldor.mdb",
           "build-sanitize/CMakeCache.txt"}) {
    WriteText(tree / file, std::string("bytes of ") + file);
  }
  fs::copy_file(fs::path(testing::SourceFolder()) / "Makefile", tree / "Makefile");
}

// A build folder whose name holds a blank is one folder: neither the folder
// named after its first word nor a folder named after its second (the stand-in
// source folder's own `build`) is touched.
TEST(MakeClean, TakesABuildWhoseNameHoldsABlankAsOneFolder) {
  const struct {
    const char* name;
    const char* folder;  // where "my build" lies, under the temporary folder
    const char* build;   // BUILD, relative to the source folder or absolute from <scratch>
  } cases[] = {
      {"inside the source folder, given relative to it", "work/tree", "my build"},
      {"elsewhere, given as an absolute path", "games", "<scratch>/games/my build"},
  };
  const std::vector<std::string> made = {
      "CMakeCache.txt", "Veldor/veldor", "Veldor/images/Ge1-1.bmp", "Veldor/save/Veldor.mdb"};
  const std::vector<std::string> players = {"Veldor/save/mygame.mdb", "Veldor/Veldor.cfg"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder scratch;
    const TempFolder logs;
    const fs::path tree = scratch / "work/tree";
    LaySourceTree(tree);
    const fs::path folder = scratch / c.folder;
    WriteText(folder / "my" / "notes.txt", "not the build's");
    for (const auto& file : made) WriteText(folder / "my build" / file, "made " + file);
    for (const auto& file : players) WriteText(folder / "my build" / file, "the player's " + file);
    WriteText(folder / "my build-sanitize" / "CMakeCache.txt", "made");
    std::string build = c.build;
    if (build.rfind("<scratch>", 0) == 0) build.replace(0, 9, scratch.path);
    auto expected = AllFilesIn(scratch.path);
    for (const auto& file : made) expected.erase(c.folder + std::string("/my build/") + file);
    expected.erase(c.folder + std::string("/my build-sanitize/CMakeCache.txt"));

    const MakeOutcome outcome = MakeCleanIn(tree, build, logs);

    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(AllFilesIn(scratch.path), expected);
    EXPECT_FALSE(fs::exists(folder / "my build-sanitize"));
  }
}

// Everything in a BUILD that is the source folder or holds it would be taken
// for the build: make refuses it, says so and removes nothing, whatever way
// the folder is named.
TEST(MakeClean, RefusesTheSourceFolderAndTheFoldersHoldingIt) {
  const struct {
    const char* name;
    const char* build;  // relative to the source folder, or absolute from <work>, which holds it
  } cases[] = {
      {"the source folder as .", "."},
      {"the source folder as ./", "./"},
      {"the source folder by a way out and back", "../tree"},
      {"the source folder as an absolute path", "<work>/tree"},
      {"the source folder as an absolute path with a trailing slash", "<work>/tree/"},
      {"a link to the source folder", "<work>/link"},
      {"a link to the source folder with a trailing slash", "<work>/link/"},
      {"the folder holding it as ..", ".."},
      {"the folder holding it as an absolute path", "<work>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder scratch;
    const TempFolder logs;
    const fs::path work = scratch / "work";
    const fs::path tree = work / "tree";
    LaySourceTree(tree);
    WriteText(work / "notes.txt", "beside the sources");
    fs::create_directory_symlink("tree", work / "link");
    std::string build = c.build;
    if (build.rfind("<work>", 0) == 0) build.replace(0, 6, work.string());
    const auto before = AllFilesIn(scratch.path);

    const MakeOutcome outcome = MakeCleanIn(tree, build, logs);

    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_THAT(outcome.output, HasSubstr("make clean: refusing to clean " + build +
                                          ": it is the source folder or holds it; nothing removed"));
    EXPECT_EQ(AllFilesIn(scratch.path), before);
    EXPECT_TRUE(fs::is_symlink(work / "link"));
  }
}

// The sanitizer build, BUILD's name with "-sanitize", is refused the same way
// when it holds the source folder, though BUILD itself is not there.
TEST(MakeClean, RefusesASanitizerBuildHoldingTheSourceFolder) {
  const TempFolder scratch;
  const TempFolder logs;
  const fs::path tree = scratch / "work-sanitize" / "tree";
  LaySourceTree(tree);
  const auto before = AllFilesIn(scratch.path);

  const MakeOutcome outcome = MakeCleanIn(tree, (scratch / "work").string(), logs);

  EXPECT_NE(outcome.exitCode, 0);
  EXPECT_THAT(outcome.output, HasSubstr("make clean: refusing to clean " + (scratch / "work").string() +
                                        "-sanitize: it is the source folder or holds it; nothing removed"));
  EXPECT_EQ(AllFilesIn(scratch.path), before);
}

}  // namespace
}  // namespace veldor
