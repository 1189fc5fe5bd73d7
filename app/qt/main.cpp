// Battle For Veldor: the frame window, its start-up, and the event loop.
#include <QApplication>
#include <QScreen>
#include <chrono>
#include <cstdint>

#include "app/qt/program.h"
#include "data/random_source.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  veldor::ClockRandom random(static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  veldor::qt::Program program(random);
  program.Start(QCoreApplication::applicationDirPath().toStdString());
  veldor::qt::FrameWindow& frame = program.frame;
  // Where no window manager maximises the window, it still fills the screen.
  if (QScreen* screen = frame.screen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  return app.exec();
}
