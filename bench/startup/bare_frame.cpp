// Start-up reference: a bare Qt main window, shown maximised.
#include <QMainWindow>

#include "fully_painted.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow bare;
  bare.setWindowTitle("Bare");
  veldor::bench::FullyPainted painted({&bare});
  bare.showMaximized();
  return app.exec();
}
