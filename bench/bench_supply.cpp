// The supply test: a typical one on the new game's map, and the worst case,
// a search that enters every hex of the map without finding the edge.
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "app/toolbar.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "rules/reinforcement/supply_path.h"
#include "support/fixture.h"

namespace veldor {
namespace {

void BM_SupplyScenario(benchmark::State& state) {
  testing::TestGame t;
  t.ui.defaultAnswer = kAnswerOk;
  const testing::TempFolder folder = testing::CopyProgramFolder();
  MDIMainLoad(t.game, folder.path);
  t.game.Main.open = false;
  Toolbar1ButtonClick(t.game, "New");
  Game& game = t.game;
  // A German infantry corps in the front line, four columns from its edge.
  game.SelCounter = 8;
  const int col = GridColumn(game.Counters[8].Grid);
  const int row = GridRow(game.Counters[8].Grid);
  for (auto _ : state) benchmark::DoNotOptimize(SupplyTest(game, col, row));
  if (!game.PathFound) state.SkipWithError("the scenario counter should be in supply");
}
BENCHMARK(BM_SupplyScenario);

void BM_SupplyWorstCase(benchmark::State& state) {
  testing::TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, 1);
  // The edge column belongs to nobody: every other hex is entered, in vain.
  for (int r = 1; r <= kRows; ++r) game.Hexes[1][r].Owner = 0;
  testing::AddCounter(game, 1, 1, 1, "14,10");
  game.SelCounter = 1;
  game.Owner = 1;
  for (auto _ : state) benchmark::DoNotOptimize(SupplyTest(game, kColumns, kRows));
  if (game.PathFound) state.SkipWithError("the worst case must find no path");
}
BENCHMARK(BM_SupplyWorstCase);

}  // namespace
}  // namespace veldor

BENCHMARK_MAIN();
