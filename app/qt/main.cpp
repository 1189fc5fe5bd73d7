// Battle For Veldor: the frame window, its start-up, and the event loop.
#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cstdint>

#include "app/qt/frame_window.h"
#include "app/qt/qt_ui.h"
#include "app/random_source.h"
#include "app/startup.h"
#include "data/model.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  veldor::Game game;
  veldor::ClockRandom random(static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  veldor::qt::QtUi ui;
  game.ui = &ui;
  game.random = &random;

  veldor::qt::FrameWindow frame(game);
  ui.SetFrame(&frame);
  veldor::MDIMainLoad(game, QCoreApplication::applicationDirPath().toStdString());
  frame.RefreshAll();
  // Where no window manager maximises the window, it still fills the screen.
  if (QScreen* screen = frame.screen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  return app.exec();
}
