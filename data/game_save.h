// Saving the running game into a copy of the new-game file.
#pragma once

#include <functional>
#include <string>

namespace veldor {

struct Game;

inline const char kNewGameFile[] = "Veldor.mdb";

// Offers the save, asks for a name in the file dialog, and writes the game.
// The copy is built in a temporary file and renamed over the chosen name only
// when every table has been rewritten, so a failure leaves any earlier file
// intact; it is reported in a critical box and play goes on.
void GameSave(Game& game);

// The steps of GameWrite, where a test makes it fail on purpose, as a full
// disk or a vanished file would: right after that step has done its work
// (Create: in place of the check that the file just created is the one its
// name gives, which then fails as on an I/O error; Rename: in place of the
// rename; Sync: in place of the save folder's sync after the rename, which
// then fails as on an I/O error). The game itself always uses None.
enum class SaveFault { None, Create, Copy, Open, Parameters, Hexes, Counters, Commit, Rename, Sync };

// What a test does at each step of GameWrite that is reached, before a fault
// there: from Create on, the temporary file exists and the save holds it.
using SaveWatch = std::function<void(SaveFault step)>;

// The writing part of GameSave, without the question and the dialog: copies
// the new-game file to SaveFolder + fileName and rewrites the game state.
// Before the copy replaces anything it is read back and compared with the
// game. Returns false and sets `error` on failure (nothing of an earlier file
// of that name is changed then, and no temporary file is left).
bool GameWrite(Game& game, const std::string& fileName, std::string& error, SaveFault failAt = SaveFault::None,
               const SaveWatch& watch = {});

// Removes from the save folder the temporary files that a save stopped
// midway (the program killed, the machine switched off) left behind: those
// named like a save's own, "~save-<n>.tmp". No other file is touched, nor
// one that a save in progress holds, in this copy of the program or in
// another running on the same folder.
void SaveLeftoversRemove(const std::string& saveFolder);

}  // namespace veldor
