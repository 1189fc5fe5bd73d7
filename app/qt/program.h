// The running program as it starts: the one game, its die, the message boxes
// and the frame window, wired to each other.
#pragma once

#include <string>

#include "app/qt/frame_window.h"
#include "app/qt/qt_ui.h"
#include "data/model.h"

namespace veldor {
class RandomSource;
}

namespace veldor::qt {

class Program {
 public:
  explicit Program(RandomSource& random);

  // Reads the settings of the program folder and brings the frame up to date.
  void Start(const std::string& folder);

  Game game;
  QtUi ui;
  FrameWindow frame;

 private:
  // The game knows its boxes and its die before the frame is made.
  static Game& Wired(Game& game, QtUi& ui, RandomSource& random);
};

}  // namespace veldor::qt
