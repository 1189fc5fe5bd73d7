// Start-up reference: a plain Qt frame with the game frame's widgets, an MDI
// area, a toolbar of seven buttons with their pictures and a status bar of
// four panels, shown maximised.
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>
#include <QToolBar>

#include "fully_painted.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Plain");
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  auto* toolbar = frame.addToolBar("Toolbar");
  for (int i = 1; i <= 7; ++i) {
    toolbar->addAction(QIcon(QStringLiteral(VELDOR_PICTURES_DIR "/toolbar%1.png").arg(i)), QString::number(i));
  }
  for (int i = 1; i <= 4; ++i) frame.statusBar()->addWidget(new QLabel(QStringLiteral("Panel %1").arg(i)), i == 4);
  veldor::bench::FullyPainted painted({area, toolbar, frame.statusBar()});
  frame.showMaximized();
  return app.exec();
}
