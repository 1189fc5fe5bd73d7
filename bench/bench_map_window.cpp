// A full repaint of the game window: the map bitmap and 39 counter pictures
// with their markers, painted offscreen into an image.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/qt/game_window.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"

namespace {

using veldor::testing::AddCounter;
using veldor::testing::FillSmallMap;
using veldor::testing::TestGame;

// 39 counters in stacks of one and two, some moved, one selected: the map
// of a crowded turn, with the counter bitmaps of the program folder.
void FillCrowdedMap(TestGame& t) {
  veldor::testing::UseFolders(t.game, veldor::testing::ProgramFolder());
  FillSmallMap(t.game);
  int id = 1;
  for (int c = 1; c <= veldor::kColumns && id <= veldor::kMaxCounter; c += 1) {
    for (int r = 2; r <= veldor::kRows && id <= veldor::kMaxCounter; r += 3) {
      const int owner = c <= 7 ? 1 : 2;
      AddCounter(t.game, id++, owner, 1, veldor::MakeGrid(c, r));
      if (r == 5 && id <= veldor::kMaxCounter) AddCounter(t.game, id++, owner, 2, veldor::MakeGrid(c, r));
    }
  }
  for (int moved = 1; moved <= veldor::kMaxCounter; moved += 4) {
    t.game.SelCounter = moved;
    veldor::CounterMoveTrue(t.game);
  }
  t.game.SelCounter = 2;
  veldor::CounterSelectTrue(t.game);
}

void BM_GameWindowFullRepaint(benchmark::State& state) {
  TestGame t;
  FillCrowdedMap(t);
  veldor::qt::GameWindow window(t.game, [] {});
  window.resize(1000, 620);
  window.Refresh();
  QImage image(window.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    window.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameWindowFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_MapWidgetRepaint(benchmark::State& state) {
  TestGame t;
  FillCrowdedMap(t);
  veldor::qt::GameWindow window(t.game, [] {});
  window.Refresh();
  veldor::qt::MapWidget* map = window.map();
  QImage image(map->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    map->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_MapWidgetRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
