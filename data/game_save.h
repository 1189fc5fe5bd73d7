// Saving the running game into a copy of the new-game file.
#pragma once

#include <string>

namespace veldor {

struct Game;

inline const char kNewGameFile[] = "Veldor.mdb";

// How a message names a file of the save folder, "save/<name>", and the
// new-game file, "the new-game file save/Veldor.mdb".
std::string SaveFolderShown(const std::string& name);
std::string NewGameFileShown();

// What a save reads of the new-game file before it copies it, checked at a
// game start as at every save: the file, in the save folder `saveFolder`,
// can be read, its header is a SQLite file's, and no later SQLite wrote it
// in a format that the game cannot write into. False, with the reason
// naming the file, when a save would be refused.
bool NewGameFileCopyable(const std::string& saveFolder, std::string& reason);

// Offers the save, asks for a name in the file dialog, and writes the game.
// A save that fails is told in a critical box, and the save is offered
// again, as many times as it fails; one whose folder cannot be synced to the
// disk is told in an information box. It returns once the game is saved or
// the player declines the offer or cancels the dialog.
void GameSave(Game& game);

// What a save leaves.
enum class SaveOutcome {
  // The game is in the file of the chosen name, on the disk.
  Saved,
  // The game is in the file of the chosen name, but the save folder could
  // not be synced to the disk: until the system writes it out, a power cut
  // could bring back the earlier file of that name, or none.
  SavedUnsynced,
  // Nothing changed: an earlier file of that name is as it was, and no
  // temporary file is left.
  Failed,
};

// The writing part of GameSave, without the question and the dialog. The
// new-game file is copied into a temporary file beside the chosen name, the
// game state is rewritten in the copy, and the copy is read back and compared
// with the game before it is renamed over SaveFolder + fileName. `reason`
// tells why a save Failed, or what kept it SavedUnsynced.
SaveOutcome GameWrite(Game& game, const std::string& fileName, std::string& reason);

// Removes from the save folder the temporary files that a save stopped
// midway (the program killed, the machine switched off) left behind: those
// named like a save's own, "~save-<n>.tmp". No other file is touched, nor
// one that a save in progress holds, in this copy of the program or in
// another running on the same folder.
void SaveLeftoversRemove(const std::string& saveFolder);

}  // namespace veldor
