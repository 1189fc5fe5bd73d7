// Start-up of the game's frame window as the program starts it, built like
// the program (the game's libraries and Qt, nothing of the tests), reporting
// once the frame is fully painted. Its one argument is the program folder.
#include "app/qt/program.h"
#include "data/random_source.h"
#include "fully_painted.h"

#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  QApplication app(argc, argv);
  veldor::ClockRandom random(1);
  veldor::qt::Program program(random);
  program.Start(folder);
  veldor::qt::FrameWindow& frame = program.frame;
  veldor::bench::FullyPainted painted({frame.centralWidget(), frame.toolbar(), frame.statusBar()});
  frame.showMaximized();
  return app.exec();
}
