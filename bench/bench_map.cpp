// The map's per-event work: the point-to-hex search, a pointer move with
// Shift (scroll step, hex and unit panels) and the phase-end stacking count.
#include <benchmark/benchmark.h>

#include "data/text_fields.h"
#include "map/geometry.h"
#include "map/hex_info.h"
#include "map/stacks.h"
#include "support/fixture.h"

namespace {

using veldor::testing::AddCounter;
using veldor::testing::FillSmallMap;
using veldor::testing::TestGame;

// Sweeps points 50 units apart: x takes 213 values (0 to 10600) and y takes 180 values (0 to
// 8950), so there are 38340 searches per iteration.
void BM_HexFindFromPointWholeBitmap(benchmark::State& state) {
  TestGame t;
  int points = 0;
  for (auto _ : state) {
    for (double y = 0; y < 9000; y += 50) {
      for (double x = 0; x < 10650; x += 50) {
        veldor::HexFindFromPoint(t.game, x, y);
        // Observes CurCol after each call so the search is not dropped as having no use.
        benchmark::DoNotOptimize(t.game.CurCol);
        ++points;
      }
    }
  }
  // points counts across all iterations, so items per second is searches per second.
  state.SetItemsProcessed(points);
}
BENCHMARK(BM_HexFindFromPointWholeBitmap);

void BM_MapMouseMoveShiftInBottomBand(benchmark::State& state) {
  TestGame t;
  FillSmallMap(t.game);
  t.game.PanelHex = 3;
  t.game.PanelUnit = 4;
  t.game.MapSpeed = 4;
  t.game.MapRefresh = true;
  // The frame is the map part plus the info panel, so the part left for the map is 6000 wide.
  t.game.Main.ScaleWidth = 6000 + veldor::kInfoPanelWidth;
  t.game.Main.ScaleHeight = 5000;
  AddCounter(t.game, 1, 1, 1, "04,06");
  const double x = veldor::testing::CentreX(4, 6);
  const double y = veldor::testing::CentreY(4, 6);
  for (auto _ : state) {
    // Set again on each iteration because a Shift move in the band may scroll the map and change
    // MapTop. Resetting it keeps every iteration in the same case.
    t.game.Main.MapTop = -200;  // the hex's centre lies in the bottom band
    // No button, Shift held: this is the case that scrolls and refreshes the hex and unit panels.
    veldor::MapMouseMove(t.game, 0, veldor::kShiftMask, x, y);
    // Index 4 is the panel chosen by PanelUnit above.
    benchmark::DoNotOptimize(t.game.Panels[4].data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapMouseMoveShiftInBottomBand);

void BM_HexControlStackEnd(benchmark::State& state) {
  TestGame t;
  FillSmallMap(t.game);
  int id = 1;
  // Fills every other column and every third row with two counters per hex. The inner bound id + 1
  // keeps both counters of a pair within kMaxCounter.
  for (int c = 1; c <= veldor::kColumns && id <= veldor::kMaxCounter; c += 2) {
    for (int r = 1; r <= veldor::kRows && id + 1 <= veldor::kMaxCounter; r += 3) {
      // id is always odd here (it starts at 1 and grows by 2), so 1 + id % 2 is 2. Each stack
      // therefore holds one side-2 counter and one side-1 counter.
      AddCounter(t.game, id, 1 + id % 2, 1, veldor::MakeGrid(c, r));
      AddCounter(t.game, id + 1, 1, 1, veldor::MakeGrid(c, r));
      id += 2;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(veldor::HexControlStackEnd(t.game));
}
BENCHMARK(BM_HexControlStackEnd);

}  // namespace

BENCHMARK_MAIN();
