// Start-up time: from launching a process to the fully painted frame window
// (its MDI area, toolbar and status bar each painted), for the game's frame
// built like the program, against two plain Qt programs built apart from the
// game: a frame with the same widgets (MDI area, seven-button toolbar, four
// status panels) and a bare main window. Each run is a fresh process, the
// three taking turns; the medians and both ratios are printed. The game
// starts in a copy of the program folder.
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

#include "support/fixture.h"

extern char** environ;

namespace {

// Runs the program (with its arguments) until it reports being painted.
double LaunchOnce(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& word : command) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) return -1;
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

int main(int, char**) {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const veldor::testing::TempFolder folder = veldor::testing::CopyProgramFolder();
  const std::vector<std::string> programs[] = {
      {VELDOR_BENCH_STARTUP_DIR "/startup_game_frame", folder.path},
      {VELDOR_BENCH_STARTUP_DIR "/startup_plain_frame"},
      {VELDOR_BENCH_STARTUP_DIR "/startup_bare_frame"},
  };
  const int runs = 15;
  std::vector<double> times[3];
  for (const auto& program : programs) LaunchOnce(program);  // warm the file cache
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < 3; ++p) times[p].push_back(LaunchOnce(programs[p]));
  }
  double medians[3];
  for (int p = 0; p < 3; ++p) {
    if (*std::min_element(times[p].begin(), times[p].end()) <= 0) {
      std::fprintf(stderr, "%s never painted\n", programs[p][0].c_str());
      return 1;
    }
    medians[p] = Median(times[p]);
  }
  std::printf("launch to the fully painted frame, median of %d: game frame %.1f ms, plain Qt frame with the same "
              "widgets %.1f ms, bare Qt main window %.1f ms\n",
              runs, medians[0], medians[1], medians[2]);
  std::printf("ratio to the plain frame %.2f, ratio to the bare main window %.2f\n", medians[0] / medians[1],
              medians[0] / medians[2]);
  return 0;
}
