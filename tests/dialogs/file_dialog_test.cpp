/*
 * Drives the file dialog through FileDialogLoad, FileDialogListClick and FileDialogCommand against
 * a scripted UI, checking which files are listed, which names Save accepts and what ends up in
 * GameFileName. Load fixes the state for a mode, a list click or typed text fills typedName, and
 * the command either closes the dialog with a name or a blank, or keeps it open after a message.
 * ListGameFiles and IsPlainGameFileName are also tested alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/file_dialog.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

// A save folder holding the new-game file, one saved game and things that
// are not game files.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named folder.mdb sits beside the files, so a listing or a save that took every name
    // ending in .mdb would pick it up.
    fs::create_directories(folder_ / "save" / "folder.mdb");
    for (const char* name : {"Veldor.mdb", "saved.mdb", "notes.txt", "OLD.MDB", "zz.mdb"}) {
      std::ofstream(folder_ / "save" / name) << "x";
    }
    testing::UseFolders(t_.game, folder_.string());
  }

  FileDialogState Load(const std::string& mode) {
    t_.game.FileMode = mode;
    return FileDialogLoad(t_.game);
  }

  // temp_ is declared before folder_ because members are initialised in declaration order and
  // folder_ is copied from temp_.path.
  const testing::TempFolder temp_;
  const fs::path folder_ = temp_.path;
  TestGame t_;
};

TEST_F(FileDialogTest, LoadListsOnlyGameFilesAndSetsControlsByMode) {
  const FileDialogState open = Load("Open");
  // notes.txt, OLD.MDB and the folder are left out: the extension must match in lower case, and
  // only files count.
  EXPECT_EQ(open.files, (std::vector<std::string>{"saved.mdb", "Veldor.mdb", "zz.mdb"}));
  EXPECT_EQ(open.selected, -1);
  EXPECT_EQ(open.typedName, "*.mdb");
  EXPECT_FALSE(open.nameEnabled);
  EXPECT_EQ(open.confirmCaption, "Open");

  const FileDialogState save = Load("Save");
  EXPECT_TRUE(save.nameEnabled);
  EXPECT_EQ(save.confirmCaption, "Save");
  EXPECT_EQ(save.typedName, "*.mdb");

  // Any mode other than Save sets the controls as Open does.
  const FileDialogState other = Load("New");
  EXPECT_FALSE(other.nameEnabled);
  EXPECT_EQ(other.confirmCaption, "Open");

  EXPECT_TRUE(ListGameFiles((folder_ / "missing").string()).empty());
}

TEST_F(FileDialogTest, OpenNeedsASelectedFile) {
  FileDialogState state = Load("Open");
  t_.game.GameFileName = "earlier.mdb";
  // Command 0 confirms; with the "*.mdb" placeholder still in the box it refuses and blanks
  // GameFileName, which was "earlier.mdb".
  EXPECT_FALSE(FileDialogCommand(t_.game, state, 0));
  EXPECT_EQ(t_.ui.Texts(), std::vector<std::string>{"Choose a valid filename"});
  EXPECT_EQ(t_.game.GameFileName, " ");

  // The new-game file opens like any other game file.
  FileDialogListClick(state, 1);
  EXPECT_EQ(state.typedName, "Veldor.mdb");
  EXPECT_TRUE(FileDialogCommand(t_.game, state, 0));
  EXPECT_EQ(t_.game.GameFileName, "Veldor.mdb");
}

TEST_F(FileDialogTest, CancelReturnsABlankInEitherMode) {
  for (const char* mode : {"Open", "Save"}) {
    FileDialogState state = Load(mode);
    FileDialogListClick(state, 1);
    t_.game.GameFileName = "saved.mdb";
    // Command 1 cancels: it closes the dialog without a message, even with a file selected.
    EXPECT_TRUE(FileDialogCommand(t_.game, state, 1)) << mode;
    EXPECT_EQ(t_.game.GameFileName, " ") << mode;
  }
  EXPECT_TRUE(t_.ui.shown.empty());
}

// Save mode: the name typed (or picked from the list) and what the player
// answers to the overwrite question.
struct SaveCase {
  const char* typed;
  int pickFromList;  // index of a listed file clicked instead of typing, or -1
  // Replies queued for the overwrite question, used in order.
  std::vector<int> answers;
  std::vector<std::string> messages;
  bool closes;
  const char* result;
};

// The extension is checked first, case and all, so "a/b.MDB" fails on its extension while
// "a/b.mdb" fails as a name; the new-game file Veldor.mdb may never be chosen.
const SaveCase kSaveCases[] = {
    {"new game.mdb", -1, {}, {}, true, "new game.mdb"},
    {"*.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"game", -1, {}, {"Invalid file extension"}, false, " "},
    {"game.MDB", -1, {}, {"Invalid file extension"}, false, " "},
    {"a/b.MDB", -1, {}, {"Invalid file extension"}, false, " "},
    {"", -1, {}, {"Invalid file extension"}, false, " "},
    {".mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"../x.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"a/b.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"/tmp/x.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"..\\x.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"c:x.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"g?me.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"a|b.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"tab\t.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    {"Veldor.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    // A folder of the save folder can never become a game file.
    {"folder.mdb", -1, {}, {"Choose a valid filename"}, false, " "},
    // The file system tells names apart by case.
    {"veldor.mdb", -1, {}, {}, true, "veldor.mdb"},
    {"Saved.mdb", -1, {}, {}, true, "Saved.mdb"},
    {"saved.mdb", -1, {kAnswerOk}, {"This file already exists. Overwrite ?"}, true, "saved.mdb"},
    {"saved.mdb", -1, {kAnswerCancel}, {"This file already exists. Overwrite ?"}, false, " "},
    // Picking a listed file runs the same checks, the new-game file included.
    {"", 2, {kAnswerOk}, {"This file already exists. Overwrite ?"}, true, "zz.mdb"},
    {"", 1, {}, {"Choose a valid filename"}, false, " "},
};

TEST_F(FileDialogTest, SaveChecksTheName) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\", picked " + std::to_string(c.pickFromList));
    t_.ui.Clear();
    t_.ui.answers.assign(c.answers.begin(), c.answers.end());
    // A name other than the blank, so that a refusal shows as GameFileName turning to " ".
    t_.game.GameFileName = "earlier.mdb";
    FileDialogState state = Load("Save");
    if (c.pickFromList >= 0) {
      FileDialogListClick(state, c.pickFromList);
    } else {
      state.typedName = c.typed;
    }
    EXPECT_EQ(FileDialogCommand(t_.game, state, 0), c.closes);
    EXPECT_EQ(t_.ui.Texts(), c.messages);
    EXPECT_EQ(t_.game.GameFileName, c.result);
    // Every queued answer was used, so the overwrite question came exactly as often as the case
    // expects.
    EXPECT_TRUE(t_.ui.answers.empty());
  }
}

// A file manager's order: case does not decide before the letters do, and
// names equal but for case still come in one fixed order.
TEST(GameFileList, IsSortedWithoutRegardToCaseThenByBytes) {
  const testing::TempFolder temp;
  const fs::path folder = temp.path;
  // Compared folded to lower case, '_' (0x5F) comes before 'a' (0x61), so "_draft.mdb" precedes
  // "Attack.mdb"; "Attack" precedes "attack" on the byte tie-break, 'A' 0x41 < 'a' 0x61; the name
  // starting with byte 0xC3 sorts after every ASCII letter.
  const std::vector<std::string> sorted = {
      "1941.mdb", "_draft.mdb", "Attack.mdb", "attack.mdb", "b.mdb", "BB.mdb", "bb.mdb",
      "Veldor.mdb", "z.mdb", "Zug.mdb", "\xc3\x84rger.mdb",
  };
  // The files are created in reverse of the expected order, so a listing that kept creation order
  // would not pass.
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) std::ofstream(folder / *it) << "x";
  const std::vector<std::string> listed = ListGameFiles(folder.string());
  EXPECT_EQ(listed, sorted);
}

TEST(PlainGameFileName, KeepsEveryNameInsideTheSaveFolder) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"game.mdb", true},   {"my game 2.mdb", true}, {"..mdb", true},   {".mdb", false},
      {"x.txt", false},     {"../x.mdb", false},     {"a/b.mdb", false}, {"a\\b.mdb", false},
      {"*.mdb", false},     {"a?.mdb", false},       {"a\"b.mdb", false}, {"a<b>.mdb", false},
      {std::string("a\0b.mdb", 7), false},           {"a\nb.mdb", false}, {"a\x7f.mdb", false},
      {std::string(251, 'a') + ".mdb", true},        {std::string(252, 'a') + ".mdb", false},
  };
  // 251 letters plus ".mdb" is 255 bytes and passes, 256 fails; "..mdb" has a name before its
  // extension while ".mdb" has none; the NUL case is built with an explicit length of 7 so the
  // byte stays in the string.
  for (const auto& c : cases) EXPECT_EQ(IsPlainGameFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace veldor
