// Saving the running game into a copy of the new-game file.
#pragma once

#include <string>

namespace veldor {

struct Game;

inline const char kNewGameFile[] = "Veldor.mdb";

// Offers the save, asks for a name in the file dialog, and writes the game.
// The copy is built in a temporary file and renamed over the chosen name only
// when every table has been rewritten, so a failure leaves any earlier file
// intact; it is reported in a critical box and play goes on.
void GameSave(Game& game);

// The writing part of GameSave, without the question and the dialog: copies
// the new-game file to SaveFolder + fileName and rewrites the game state.
// Returns false and sets `error` on failure (nothing of an earlier file of
// that name is changed then).
bool GameWrite(Game& game, const std::string& fileName, std::string& error);

}  // namespace veldor
