// The player's program folder across builds: laying the build's files into
// it, and `make clean`, keep the saved games and the preferences.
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

}  // namespace
}  // namespace veldor
