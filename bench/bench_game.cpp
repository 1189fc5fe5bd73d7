// Whole-game figures: starting a game from the new-game file, opening a
// saved game, and a headless scripted game of 14 turns in which every phase
// is ended at once.
#include <benchmark/benchmark.h>

#include <random>

#include "app/toolbar.h"
#include "data/game_save.h"
#include "rules/turn/phase_machine.h"
#include "support/fixture.h"

namespace veldor {
namespace {

class SeededDie : public RandomSource {
 public:
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_{14};
};

// A new game in a copy of the program folder, with the standard set-up, every
// question answered OK.
void NewGame(testing::TestGame& t, SeededDie& die, const testing::TempFolder& folder) {
  t.game.random = &die;
  t.game.MapSpeed = 4;
  testing::UseFolders(t.game, folder.path);
  Toolbar1ButtonClick(t.game, "New");
}

void BM_GameStart(benchmark::State& state) {
  const testing::TempFolder folder = testing::CopyProgramFolder();
  for (auto _ : state) {
    testing::TestGame t;
    SeededDie die;
    NewGame(t, die, folder);
    benchmark::DoNotOptimize(t.game.Phase);
  }
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond);

// Open, the saved game picked in the file dialog, until its first phase is
// announced: the game file and the new-game file are both read and checked.
void BM_OpenSavedGame(benchmark::State& state) {
  const testing::TempFolder folder = testing::CopyProgramFolder();
  {
    testing::TestGame t;
    SeededDie die;
    NewGame(t, die, folder);
    std::string reason;
    if (GameWrite(t.game, "saved.mdb", reason) != SaveOutcome::Saved) state.SkipWithError(reason.c_str());
  }
  for (auto _ : state) {
    testing::TestGame t;
    SeededDie die;
    t.game.random = &die;
    t.game.MapSpeed = 4;
    testing::UseFolders(t.game, folder.path);
    t.ui.SaveAs("saved.mdb");
    Toolbar1ButtonClick(t.game, "Open");
    if (!t.game.Main.open) state.SkipWithError("the saved game did not open");
    benchmark::DoNotOptimize(t.game.Phase);
  }
}
BENCHMARK(BM_OpenSavedGame)->Unit(benchmark::kMillisecond);

void BM_FourteenTurnGame(benchmark::State& state) {
  const testing::TempFolder folder = testing::CopyProgramFolder();
  for (auto _ : state) {
    testing::TestGame t;
    SeededDie die;
    NewGame(t, die, folder);
    int clicks = 0;
    while (t.game.Main.open && clicks < 1000) {
      EndPhaseClick(t.game);  // every question answered OK; every save dialog cancelled
      ++clicks;
    }
    if (t.game.Main.open) state.SkipWithError("the game did not end");
    benchmark::DoNotOptimize(clicks);
  }
}
BENCHMARK(BM_FourteenTurnGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veldor

BENCHMARK_MAIN();
