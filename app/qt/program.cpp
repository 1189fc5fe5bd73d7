/*
 * Wires the game to its message boxes and its die before the frame window is built, then runs the
 * load step.
 */
#include "app/qt/program.h"

#include "app/startup.h"
#include "data/random_source.h"

namespace veldor::qt {

Game& Program::Wired(Game& game, QtUi& ui, RandomSource& random) {
  game.ui = &ui;
  game.random = &random;
  return game;
}

// The members are built in the order game, ui, frame, so both already exist when the frame is
// made.
Program::Program(RandomSource& random) : frame(Wired(game, ui, random)) { ui.SetFrame(&frame); }

void Program::Start(const std::string& folder) {
  MDIMainLoad(game, folder);
  frame.RefreshAll();
}

}  // namespace veldor::qt
