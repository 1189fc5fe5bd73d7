// The player's program folder across builds: laying the build's files into
// it, and `make clean`, keep the saved games and the preferences; `make clean`
// removes nothing but a build of this source folder.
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

// A CMakeCache.txt as CMake writes it in a build folder of `source`.
std::string CacheNaming(const fs::path& source) {
  return "# This is the CMakeCache file.\nBattleForVeldor_SOURCE_DIR:STATIC=" + source.string() +
         "\nCMAKE_HOME_DIRECTORY:INTERNAL=" + source.string() + "\n";
}

bool IsCache(const std::string& file) { return fs::path(file).filename() == "CMakeCache.txt"; }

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
    // What a clean leaves holds no CMakeCache.txt, and nothing to remove.
    {"a build cleaned before", {"build/Veldor/save/mygame.mdb", "build/Veldor/Veldor.cfg"},
     {"build/Veldor/save/mygame.mdb", "build/Veldor/Veldor.cfg"}},
    {"no build at all", {}, {}},
};

TEST(MakeClean, KeepsOnlyThePlayersSavesAndSettings) {
  for (const CleanCase& c : kCleanCases) {
    SCOPED_TRACE(c.name);
    const TempFolder scratch;
    const fs::path root = scratch / "root";
    std::map<std::string, std::string> kept;
    for (const std::string& file : c.files) {
      WriteText(root / file, IsCache(file) ? CacheNaming(testing::SourceFolder()) : "bytes of " + file);
    }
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
// a build of its own, played in.
void LaySourceTree(const fs::path& tree) {
  for (const char* file : {".git/HEAD", ".git/objects/4b/825dc642cb6eb9a060e54bf8d69288fbee4904", "README.md",
           "rules/combat/odds.cpp", "build/Veldor/veldor", "build/Veldor/save/Veldor.mdb",
           "build/Veldor/save/mygame.mdb", "build/Veldor/Veldor.cfg"}) {
    WriteText(tree / file, std::string("bytes of ") + file);
  }
  WriteText(tree / "build/CMakeCache.txt", CacheNaming(tree));
  WriteText(tree / "build-sanitize/CMakeCache.txt", CacheNaming(tree));
  fs::copy_file(fs::path(testing::SourceFolder()) / "Makefile", tree / "Makefile");
}

// Everything under the folder by its path inside it: a file with its bytes, a
// folder, a link with where it leads, never followed.
std::map<std::string, std::string> EverythingIn(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      entries[path] = "a link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[path] = "a folder";
    } else {
      entries[path] = entry.path().filename() == "Makefile" ? "the Makefile" : ReadWholeFile(entry.path().string());
    }
  }
  return entries;
}

// What `make clean` meets beside the stand-in source folder work/tree, whose
// own build has been played in: a folder of the player's, a build of another
// source folder, links to the build and to the source folder, and builds
// elsewhere with their sanitizer twins and a save folder kept elsewhere.
void LayFoldersBesideTheSourceTree(const fs::path& scratch) {
  const fs::path tree = scratch / "work/tree";
  LaySourceTree(tree);
  WriteText(tree / "-x/CMakeCache.txt", CacheNaming(tree));
  WriteText(tree / "-x/Veldor/veldor", "made");
  WriteText(scratch / "home/notes.txt", "the player's");
  WriteText(scratch / "home/Veldor/save/mygame.mdb", "the player's");
  WriteText(scratch / "work/other/build/CMakeCache.txt", CacheNaming(scratch / "work/other"));
  WriteText(scratch / "work/other/build/Veldor/veldor", "made");
  fs::create_directory_symlink("tree/build", scratch / "work/build-link");
  fs::create_directory_symlink("tree", scratch / "work/tree-link");
  WriteText(scratch / "linked/CMakeCache.txt", CacheNaming(scratch / "work/tree-link"));
  WriteText(scratch / "linked/Veldor/veldor", "made");
  WriteText(scratch / "games/b/CMakeCache.txt", CacheNaming(tree));
  WriteText(scratch / "games/b/Veldor/veldor", "made");
  WriteText(scratch / "games/b-sanitize/notes.txt", "the player's");
  WriteText(scratch / "games/c-sanitize/CMakeCache.txt", CacheNaming(tree));
  WriteText(scratch / "games/c-sanitize/tests_game", "made");
  WriteText(scratch / "fast/d-sanitize/CMakeCache.txt", CacheNaming(tree));
  WriteText(scratch / "fast/d-sanitize/tests_game", "made");
  fs::create_directory_symlink("../fast/d-sanitize", scratch / "games/d-sanitize");
  fs::create_directories(scratch / "fast/e-sanitize");
  fs::create_directory_symlink("../fast/e-sanitize", scratch / "games/e-sanitize");
  WriteText(scratch / "games/f/CMakeCache.txt", "# written by hand\n");
  WriteText(scratch / "games/f/Veldor/veldor", "made");
  WriteText(scratch / "games/g/CMakeCache.txt", CacheNaming(tree));
  WriteText(scratch / "saves/Veldor.mdb", "made");
  WriteText(scratch / "saves/mygame.mdb", "the player's");
  fs::create_directories(scratch / "games/g/Veldor");
  fs::create_directory_symlink("../../../saves", scratch / "games/g/Veldor/save");
}

// Only a build folder of this source folder is cleaned, and only what the
// build made in it goes; everything else is refused with the reason, and
// nothing at all is removed, not even from a build that BUILD names rightly
// beside a twin that is refused.
TEST(MakeClean, CleansOnlyABuildFolderOfThisSourceTree) {
  const struct {
    const char* name;
    const char* build;    // relative to the source folder, or absolute from <scratch>
    const char* refusal;  // what make says, nullptr when the build is cleaned; <scratch> and <tree> as in BUILD
    std::vector<std::string> removed;  // under the temporary folder, when the build is cleaned
  } cases[] = {
      {"the default build, played in", "build", nullptr,
       {"work/tree/build/CMakeCache.txt", "work/tree/build/Veldor/veldor", "work/tree/build/Veldor/save/Veldor.mdb",
        "work/tree/build-sanitize"}},
      {"a link to the build folder, cleaned where it leads", "<scratch>/work/build-link", nullptr,
       {"work/tree/build/CMakeCache.txt", "work/tree/build/Veldor/veldor", "work/tree/build/Veldor/save/Veldor.mdb"}},
      {"a build made through a link to the source folder", "<scratch>/linked", nullptr,
       {"linked/CMakeCache.txt", "linked/Veldor/veldor"}},
      {"a sanitizer build without its build", "<scratch>/games/c", nullptr, {"games/c-sanitize"}},
      {"a sanitizer build reached through a link, emptied where it leads", "<scratch>/games/d", nullptr,
       {"fast/d-sanitize/CMakeCache.txt", "fast/d-sanitize/tests_game"}},
      {"a sanitizer build emptied before through its link", "<scratch>/games/e", nullptr, {}},
      {"a build whose save folder is a link", "<scratch>/games/g", nullptr,
       {"games/g/CMakeCache.txt", "saves/Veldor.mdb"}},
      {"the program folder inside the build", "build/Veldor",
       "refusing to clean build/Veldor: it holds no CMakeCache.txt, so it is no build folder", {}},
      {"a folder of the player's", "<scratch>/home",
       "refusing to clean <scratch>/home: it holds no CMakeCache.txt, so it is no build folder", {}},
      {"a file of the player's", "<scratch>/home/notes.txt",
       "refusing to clean <scratch>/home/notes.txt: it is a file, not a folder", {}},
      {"an empty name", "", "BUILD is empty: name the build folder to clean", {}},
      {"a name that reads as an option", "-x",
       "refusing to clean -x: a build folder's name cannot start with \"-\"", {}},
      {"a build of another source folder", "<scratch>/work/other/build",
       "refusing to clean <scratch>/work/other/build: it is a build folder of <scratch>/work/other, not of this "
       "source folder <tree>",
       {}},
      {"a CMakeCache.txt that names no source folder", "<scratch>/games/f",
       "refusing to clean <scratch>/games/f: its CMakeCache.txt names no source folder, so it is no build folder", {}},
      {"a build beside a sanitizer twin that is no build", "<scratch>/games/b",
       "refusing to clean <scratch>/games/b-sanitize: it holds no CMakeCache.txt, so it is no build folder", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder scratch;
    const TempFolder logs;
    LayFoldersBesideTheSourceTree(scratch.path);
    const fs::path tree = scratch / "work/tree";
    const auto named = [&](std::string text) {
      for (auto at = text.find("<scratch>"); at != std::string::npos; at = text.find("<scratch>")) {
        text.replace(at, 9, scratch.path);
      }
      if (const auto at = text.find("<tree>"); at != std::string::npos) {
        text.replace(at, 6, fs::canonical(tree).string());
      }
      return text;
    };
    auto expected = EverythingIn(scratch.path);
    for (const std::string& gone : c.removed) {
      std::erase_if(expected, [&](const auto& entry) {
        return entry.first == gone || entry.first.rfind(gone + "/", 0) == 0;
      });
    }

    const MakeOutcome outcome = MakeCleanIn(tree, named(c.build), logs);

    if (c.refusal == nullptr) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
      EXPECT_EQ(outcome.output, "");
    } else {
      EXPECT_NE(outcome.exitCode, 0);
      EXPECT_THAT(outcome.output, HasSubstr("make clean: " + named(c.refusal) + "; nothing removed\n"));
    }
    EXPECT_EQ(EverythingIn(scratch.path), expected);
  }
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
    for (const auto& file : made) {
      WriteText(folder / "my build" / file, IsCache(file) ? CacheNaming(tree) : "made " + file);
    }
    for (const auto& file : players) WriteText(folder / "my build" / file, "the player's " + file);
    WriteText(folder / "my build-sanitize" / "CMakeCache.txt", CacheNaming(tree));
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
// the folder is named, even where an in-source configure left a
// CMakeCache.txt naming the source folder.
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
    WriteText(tree / "CMakeCache.txt", CacheNaming(tree));
    WriteText(work / "CMakeCache.txt", CacheNaming(tree));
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
  WriteText(scratch / "work-sanitize" / "CMakeCache.txt", CacheNaming(tree));
  const auto before = AllFilesIn(scratch.path);

  const MakeOutcome outcome = MakeCleanIn(tree, (scratch / "work").string(), logs);

  EXPECT_NE(outcome.exitCode, 0);
  EXPECT_THAT(outcome.output, HasSubstr("make clean: refusing to clean " + (scratch / "work").string() +
                                        "-sanitize: it is the source folder or holds it; nothing removed"));
  EXPECT_EQ(AllFilesIn(scratch.path), before);
}

}  // namespace
}  // namespace veldor
