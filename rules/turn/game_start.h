// Opening and closing the game window; its load handler starts the game.
#pragma once

namespace veldor {

struct Game;

// Opens the game window and runs the game start from game.GameFileName and
// game.FileMode. A game file that cannot be read is refused with a critical
// box and the window is closed again.
void MainOpen(Game& game);

// The load handler of the game window: the game start.
void MainLoad(Game& game);

// Closes the game window without a question and without saving.
void MainClose(Game& game);

}  // namespace veldor
