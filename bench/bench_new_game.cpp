// New game as the player sees it: toolbar New, the two message boxes
// answered, until the map has been painted with every counter; the first
// New game of a fresh process, and later ones. Side by side in the same
// run, a plain Qt program doing the same: two message boxes and a window of
// the map's size showing a picture, in an MDI area.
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
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/qt/game_window.h"
#include "app/qt/program.h"
#include "bench/offscreen_benchmarks.h"
#include "data/random_source.h"
#include "map/qt/map_widget.h"
#include "support/qt/toolbar_button.h"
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

// The program's frame, shown over a copy of the program folder, ready for New.
class ShownProgram {
 public:
  ShownProgram() : folder_(veldor::testing::CopyProgramFolder()), random_(1), program_(random_) {
    program_.Start(folder_.path);
    frame().resize(1200, 800);
    frame().show();
    QApplication::processEvents();
  }
  veldor::qt::FrameWindow& frame() { return program_.frame; }

  // Toolbar New, both boxes answered, until the map has painted.
  void NewGame() {
    Painted painted("Map");
    veldor::testing::ToolbarButton(frame(), "New")->trigger();
    PaintUntil(painted);
  }

 private:
  const veldor::testing::TempFolder folder_;
  veldor::ClockRandom random_;
  veldor::qt::Program program_;
};

// Later New games: each after the game before it was closed by its close box.
void BM_NewGame(benchmark::State& state) {
  ShownProgram program;
  BoxAnswerer answerer;
  for (auto _ : state) {
    program.NewGame();

    state.PauseTiming();
    program.frame().GameWindowCloseBox();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NewGame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The plain Qt program: a main window with an MDI area, shown.
class PlainQtFrame {
 public:
  PlainQtFrame()
      : area_(new QMdiArea(&frame_)),
        picture_(QString::fromStdString(veldor::testing::BuildFolder() + "/generated/pictures/map.bmp")) {
    frame_.setCentralWidget(area_);
    frame_.resize(1200, 800);
    frame_.show();
    QApplication::processEvents();
  }

  // Both boxes answered and the picture window painted. windowFirst shows
  // the window before both boxes, as the game must (its questions stand
  // over the map); otherwise between them.
  void NewGame(bool windowFirst) {
    Painted painted("Picture");
    auto showWindow = [&] {
      auto* window = new QMdiSubWindow;
      auto* label = new QLabel;
      label->setObjectName("Picture");
      label->setPixmap(picture_);
      label->setFixedSize(picture_.size());
      window->setWidget(label);
      area_->addSubWindow(window);
      window->showMaximized();
      return window;
    };
    if (windowFirst) window_ = showWindow();
    QMessageBox question(QMessageBox::Question, "Battle For Veldor", "Standart German Set-Up ?",
                         QMessageBox::Ok | QMessageBox::Cancel, &frame_);
    question.setDefaultButton(QMessageBox::Ok);
    question.exec();
    if (!windowFirst) window_ = showWindow();
    QMessageBox information(QMessageBox::Information, "Battle For Veldor", "German Panzer Phase", QMessageBox::Ok,
                            &frame_);
    information.exec();
    PaintUntil(painted);
  }

  void CloseWindow() {
    area_->removeSubWindow(window_);
    delete window_;
    window_ = nullptr;
    QApplication::processEvents();
  }

 private:
  QMainWindow frame_;
  QMdiArea* area_;
  const QPixmap picture_;
  QMdiSubWindow* window_ = nullptr;
};

// state.range(0): 0 shows the picture window between the boxes, 1 before both.
void BM_PlainQtNewGame(benchmark::State& state) {
  const bool windowFirst = state.range(0) != 0;
  PlainQtFrame frame;
  BoxAnswerer answerer;
  for (auto _ : state) {
    frame.NewGame(windowFirst);

    state.PauseTiming();
    frame.CloseWindow();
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

constexpr char kFirstNewGame[] = "--first-new-game";

// Run as `bench_new_game --first-new-game game` (or `plain`, for the plain Qt
// program with its window shown first, as the game shows it): one New game
// in this fresh process, its time in milliseconds on stdout.
int FirstNewGameOfThisProcess(int argc, char** argv) {
  veldor::bench::OffscreenUnlessAsked();
  QApplication app(argc, argv);
  auto timed = [](auto newGame) {
    BoxAnswerer answerer;
    const auto start = std::chrono::steady_clock::now();
    newGame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  double milliseconds = 0;
  if (std::strcmp(argv[2], "plain") == 0) {
    PlainQtFrame frame;
    milliseconds = timed([&] { frame.NewGame(true); });
  } else {
    ShownProgram program;
    milliseconds = timed([&] { program.NewGame(); });
  }
  std::printf("%f\n", milliseconds);
  return 0;
}

// The first New game of a fresh process, when nothing of an earlier game is
// in Qt's caches yet: the game (plainQt:0) and the plain Qt program
// (plainQt:1). Each iteration launches this program again and takes the
// time it reports.
void BM_FirstNewGame(benchmark::State& state) {
  const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " + kFirstNewGame +
                              (state.range(0) != 0 ? " plain" : " game") + " 2>/dev/null";
  for (auto _ : state) {
    std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
    double milliseconds = -1;
    if (child == nullptr || std::fscanf(child.get(), "%lf", &milliseconds) != 1) {
      state.SkipWithError("the New game process reported no time");
      break;
    }
    state.SetIterationTime(milliseconds / 1000.0);
  }
}
BENCHMARK(BM_FirstNewGame)
    ->ArgName("plainQt")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kFirstNewGame) == 0) return FirstNewGameOfThisProcess(argc, argv);
  return veldor::bench::RunOffscreenBenchmarks(argc, argv);
}
