// Start-up of the game's frame window as the program starts it, built like
// the program (the game's libraries and Qt, nothing of the tests), reporting
// once the frame is fully painted.
#include "app/qt/frame_window.h"
#include "app/qt/qt_ui.h"
#include "app/random_source.h"
#include "app/startup.h"
#include "data/model.h"
#include "fully_painted.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  veldor::Game game;
  veldor::ClockRandom random(1);
  veldor::qt::QtUi ui;
  game.ui = &ui;
  game.random = &random;
  veldor::qt::FrameWindow frame(game);
  ui.SetFrame(&frame);
  veldor::MDIMainLoad(game, VELDOR_PROGRAM_DIR);
  frame.RefreshAll();
  veldor::bench::FullyPainted painted({frame.centralWidget(), frame.toolbar(), frame.statusBar()});
  frame.showMaximized();
  return app.exec();
}
