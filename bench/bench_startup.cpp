// Start-up time: from launching a process to the first painted frame window,
// for the game's frame against a bare Qt main window started the same way.
// Each run is a fresh process; the medians and their ratio are printed.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/qt/frame_window.h"
#include "app/qt/qt_ui.h"
#include "app/random_source.h"
#include "app/startup.h"
#include "data/model.h"

extern char** environ;

namespace {

// Tells the parent the moment the first widget has been painted, then quits.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

int Child(int argc, char** argv, bool game) {
  QApplication app(argc, argv);
  FirstPaint watcher;
  app.installEventFilter(&watcher);
  if (!game) {
    QMainWindow bare;
    bare.setWindowTitle("Bare");
    bare.showMaximized();
    return app.exec();
  }
  veldor::Game model;
  veldor::ClockRandom random(1);
  veldor::qt::QtUi ui;
  model.ui = &ui;
  model.random = &random;
  veldor::qt::FrameWindow frame(model);
  ui.SetFrame(&frame);
  veldor::MDIMainLoad(model, VELDOR_PROGRAM_DIR);
  frame.RefreshAll();
  frame.showMaximized();
  return app.exec();
}

double LaunchOnce(const char* self, const char* mode) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(mode), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0) return -1;
  close(out[1]);
  char buffer[16];
  const bool painted = read(out[0], buffer, sizeof buffer) > 0;
  const auto end = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return painted ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv, std::strcmp(argv[2], "game") == 0);
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const int runs = 15;
  std::vector<double> game;
  std::vector<double> bare;
  LaunchOnce(argv[0], "game");  // warm the file cache
  for (int i = 0; i < runs; ++i) {
    game.push_back(LaunchOnce(argv[0], "game"));
    bare.push_back(LaunchOnce(argv[0], "bare"));
  }
  if (std::min(Median(game), Median(bare)) <= 0) {
    std::fputs("a child never painted\n", stderr);
    return 1;
  }
  std::printf("launch to first paint, median of %d: game frame %.1f ms, bare main window %.1f ms, ratio %.2f\n", runs,
              Median(game), Median(bare), Median(game) / Median(bare));
  return 0;
}
