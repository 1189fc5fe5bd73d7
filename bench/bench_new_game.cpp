// New game as the player sees it: toolbar New, the two message boxes
// answered, until the map has been painted with every counter. Side by side
// in the same run, a plain Qt program doing the same: two message boxes and
// a window of the map's size showing a picture, in an MDI area.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "app/qt/program.h"
#include "app/random_source.h"
#include "bench/offscreen_benchmarks.h"
#include "map/qt/game_window.h"
#include "map/qt/map_widget.h"
#include "qt/toolbar_button.h"
#include "support/fixture.h"

namespace {

// Answers every message box the moment it shows, with its default button.
class BoxAnswerer : public QObject {
 public:
  BoxAnswerer() {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      QAbstractButton* button = box->defaultButton();
      if (button == nullptr && !box->buttons().isEmpty()) button = box->buttons().first();
      if (button != nullptr) button->click();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// Set once a widget of the given name has been painted, from the moment it
// is made: the map may well be painted inside a message box's event loop.
class Painted : public QObject {
 public:
  explicit Painted(const char* name) : name_(QString::fromLatin1(name)) { qApp->installEventFilter(this); }
  ~Painted() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == name_) done = true;
    return false;
  }
  bool done = false;

 private:
  QString name_;
};

void PaintUntil(const Painted& painted) {
  while (!painted.done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_NewGame(benchmark::State& state) {
  const std::string folder = veldor::testing::CopyProgramFolder();
  veldor::ClockRandom random(1);
  veldor::qt::Program program(random);
  program.Start(folder);
  veldor::qt::FrameWindow& frame = program.frame;
  frame.resize(1200, 800);
  frame.show();
  QApplication::processEvents();
  BoxAnswerer answerer;
  for (auto _ : state) {
    Painted painted("Map");
    veldor::testing::ToolbarButton(frame, "New")->trigger();
    PaintUntil(painted);

    state.PauseTiming();
    frame.GameWindowCloseBox();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// state.range(0): 0 shows the picture window after the first box, 1 shows it
// before both, as the game must: its questions stand over the map.
void BM_PlainQtNewGame(benchmark::State& state) {
  const bool windowFirst = state.range(0) != 0;
  QMainWindow frame;
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  frame.resize(1200, 800);
  frame.show();
  QApplication::processEvents();
  const QPixmap picture(QString::fromStdString(veldor::testing::ProgramFolder() + "/../generated/pictures/map.bmp"));
  BoxAnswerer answerer;
  for (auto _ : state) {
    Painted painted("Picture");
    auto showWindow = [&] {
      auto* window = new QMdiSubWindow;
      auto* label = new QLabel;
      label->setObjectName("Picture");
      label->setPixmap(picture);
      label->setFixedSize(picture.size());
      window->setWidget(label);
      area->addSubWindow(window);
      window->showMaximized();
      return window;
    };
    QMdiSubWindow* window = windowFirst ? showWindow() : nullptr;
    QMessageBox question(QMessageBox::Question, "Battle For Veldor", "Standart German Set-Up ?",
                         QMessageBox::Ok | QMessageBox::Cancel, &frame);
    question.setDefaultButton(QMessageBox::Ok);
    question.exec();
    if (!windowFirst) window = showWindow();
    QMessageBox information(QMessageBox::Information, "Battle For Veldor", "German Panzer Phase", QMessageBox::Ok,
                            &frame);
    information.exec();
    PaintUntil(painted);

    state.PauseTiming();
    area->removeSubWindow(window);
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainQtNewGame)
    ->ArgName("windowFirst")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return veldor::bench::RunOffscreenBenchmarks(argc, argv); }
