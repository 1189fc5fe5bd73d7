// Reading the new-game file, and one save of a running game into a copy.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/game_file.h"
#include "data/game_save.h"
#include "data/model.h"
#include "support/fixture.h"
#include "support/game_file_fixture.h"

namespace {

using namespace veldor;

// Builds the path again on every call, so in BM_ReadNewGameFile the string joining is part of each
// timed iteration.
std::string NewGameFile() { return testing::ProgramFolder() + "/save/" + kNewGameFile; }

void BM_ReadNewGameFile(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto file = GameFileRead(NewGameFile(), error);
    if (!file) {
      state.SkipWithError(("cannot read the new-game file: " + error).c_str());
      break;
    }
    // Keeps the parsed hex table observed so the read is not optimised away.
    benchmark::DoNotOptimize(file->Hexes.data());
  }
}
BENCHMARK(BM_ReadNewGameFile)->Unit(benchmark::kMillisecond);

void BM_SaveGame(benchmark::State& state) {
  testing::TempProgramFolder folder;
  std::error_code failed;
  // Works on a copy in a temporary program folder. The copy's error is checked only after the
  // folders are set up.
  std::filesystem::copy_file(NewGameFile(), folder.save() + kNewGameFile, failed);
  testing::TestGame t;
  Game& game = t.game;
  testing::UseFolders(game, folder.path);
  if (failed) {
    state.SkipWithError(("cannot copy the new-game file: " + failed.message()).c_str());
    return;
  }
  if (!DatabaseOpen(game, kNewGameFile)) {
    // DatabaseOpen reports its failure through a message box, and the test UI keeps that text, so
    // it becomes the skip reason.
    state.SkipWithError(t.ui.LastText().c_str());
    return;
  }
  GameInit(game);
  // GameInit reads no counter rows, so the counters are copied from the file by hand, indexed by
  // each row's Value.
  for (const CounterRow& row : game.GameDb->Counters) {
    game.Counters[row.Value].Value = row.Value;
    game.Counters[row.Value].Grid = row.Grid;
    game.Counters[row.Value].Step = row.Step;
  }
  // GameDb is reset before timing, so every timed save starts from the same in-memory game.
  DatabaseClose(game);
  for (auto _ : state) {
    std::string error;
    // Each iteration writes bench.mdb again. Any outcome other than Saved ends the run with the
    // error text.
    if (GameWrite(game, "bench.mdb", error) != SaveOutcome::Saved) {
      state.SkipWithError(("save failed: " + error).c_str());
      break;
    }
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
