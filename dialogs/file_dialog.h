// The logic of the "Open / Save Game" dialog (Form1), free of any window.
#pragma once

#include <string>
#include <vector>

namespace veldor {

struct Game;

struct FileDialogState {
  std::string mode;                // game.FileMode when the dialog was loaded
  std::vector<std::string> files;  // the "*.mdb" files of the save folder, in list order
  int selected = -1;               // index into files, -1 when none
  std::string typedName = "*.mdb";
  bool nameEnabled = false;        // TxtFileName enabled (Save mode)
  std::string confirmCaption = "Open";
};

// The window's Load: lists SaveFolder and sets the controls by FileMode.
FileDialogState FileDialogLoad(Game& game);

// The "*.mdb" files of a folder, sorted by name as a file manager lists them:
// without regard to the case of ASCII letters, names equal but for it in
// byte order.
std::vector<std::string> ListGameFiles(const std::string& folder);

// A click on the file list copies the name into the name box.
void FileDialogListClick(FileDialogState& state, int index);

// The player cleared the file list's selection: no file is selected any more;
// the name box keeps its text.
void FileDialogListClear(FileDialogState& state);

// Command1 with index 0 (Open/Save) or 1 (Cancel). Sets game.GameFileName and
// returns true when the dialog closes; false when it stays open after a
// refusal or a Cancel to the overwrite question.
bool FileDialogCommand(Game& game, FileDialogState& state, int index);

// Is `name` a plain file name (no folder part, no wildcard or character a
// file name may not hold, something before ".mdb")?
bool IsPlainGameFileName(const std::string& name);

}  // namespace veldor
