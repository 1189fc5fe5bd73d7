// Repaints of the game window: the map's kept picture (border, bitmap,
// ownership marks) copied under 39 counter pictures with their markers, and
// the cold repaint that paints that picture again, offscreen into an image
// at the screen's device pixel ratio (QT_SCALE_FACTOR sets it); and pointer
// moves over the map with the repaint they bring, through the frame window
// as the player moves it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/qt/frame_window.h"
#include "app/qt/game_window.h"
#include "bench/offscreen_benchmarks.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/ownership_overlay.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"
#include "support/qt/map_pixels.h"
#include "support/qt/paint_counter.h"

namespace {

using veldor::testing::AddCounter;

using veldor::testing::FillSmallMap;
using veldor::testing::HexPixel;
using veldor::testing::PaintCounter;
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

// The overlay of a mid-game map: 110 Russian-held hexes, the east of the map.
void ShowOwnership(TestGame& t) {
  int marks = 0;
  for (int c = veldor::kColumns; c >= 1; --c) {
    for (int r = 1; r <= veldor::kRows && marks < 110; ++r, ++marks) t.game.Hexes[c][r].Owner = 2;
  }
  veldor::HexOwnerDisplay(t.game);
}

// An image for `widget` at the device pixel ratio of its screen.
QImage ImageFor(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  QImage image(widget.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  return image;
}

// The whole game window of `t`, rendered again and again: after the first
// time, the map copies its kept picture.
void BM_GameWindowRepaintCopyingThePicture(benchmark::State& state) {
  const bool overlay = state.range(0) != 0;
  TestGame t;
  FillCrowdedMap(t);
  if (overlay) ShowOwnership(t);
  veldor::qt::GameWindow window(t.game, [] {});
  window.resize(1000, 620);
  window.Refresh();
  QImage image = ImageFor(window);
  for (auto _ : state) {
    window.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["marks"] = t.game.Main.RussianHexCount;
  state.counters["ratio"] = window.devicePixelRatioF();
}
BENCHMARK(BM_GameWindowRepaintCopyingThePicture)->ArgName("overlay")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The cold repaint: the first repaint of the whole game window after the
// overlay is switched on, which paints the map's picture again with its 110
// marks. Switching it off, with the repaint that brings, is not timed.
void BM_GameWindowColdRepaintWithOverlay(benchmark::State& state) {
  TestGame t;
  FillCrowdedMap(t);
  ShowOwnership(t);
  veldor::qt::GameWindow window(t.game, [] {});
  window.resize(1000, 620);
  QImage image = ImageFor(window);
  for (auto _ : state) {
    state.PauseTiming();
    veldor::HexOwnerDisplay(t.game);  // off
    window.Refresh();
    window.render(&image);
    state.ResumeTiming();
    veldor::HexOwnerDisplay(t.game);  // on
    window.Refresh();
    window.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["marks"] = t.game.Main.RussianHexCount;
  state.counters["ratio"] = window.devicePixelRatioF();
}
BENCHMARK(BM_GameWindowColdRepaintWithOverlay)->Unit(benchmark::kMicrosecond);

// The shown frame window over the game of `t`, its map ready for the pointer.
class ShownFrame {
 public:
  explicit ShownFrame(TestGame& t, QSize size = QSize(1200, 800)) : frame_(Prepared(t)) {
    frame_.resize(size);
    frame_.show();
    frame_.RefreshAll();
    QApplication::processEvents();
  }
  veldor::qt::MapWidget* map() const { return frame_.gameWindow()->map(); }

 private:
  static veldor::Game& Prepared(TestGame& t) {
    t.game.PanelHex = 3;  // as the program's settings number them
    t.game.PanelUnit = 4;
    return t.game;
  }
  veldor::qt::FrameWindow frame_;
};

// A pointer move from hex to hex over the map of a crowded turn in the shown
// frame window, and everything it has painted: the hex and unit panels
// change with every move.
void BM_PointerMoveWithItsRepaint(benchmark::State& state) {
  const bool overlay = state.range(0) != 0;
  TestGame t;
  FillCrowdedMap(t);
  if (overlay) ShowOwnership(t);
  ShownFrame frame(t);
  veldor::qt::MapWidget* map = frame.map();
  const QPointF hexes[] = {HexPixel(3, 3), HexPixel(9, 5)};
  PaintCounter count;
  count.WatchEverything();
  int k = 0;
  for (auto _ : state) {
    const QPointF at = hexes[++k % 2];
    QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    QApplication::processEvents();
  }
  state.counters["paints"] = benchmark::Counter(count.Total(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerMoveWithItsRepaint)->ArgName("overlay")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A pointer move with Shift held near an edge of a frame smaller than the
// map: every move scrolls the map one step, to the left and back in turn;
// the map moves by whole pixels and what comes into sight is copied from its
// picture.
void BM_PointerMoveThatScrolls(benchmark::State& state) {
  const bool overlay = state.range(0) != 0;
  TestGame t;
  FillCrowdedMap(t);
  if (overlay) ShowOwnership(t);
  ShownFrame frame(t, QSize(700, 500));
  veldor::qt::MapWidget* map = frame.map();
  const veldor::MainWindowView& view = t.game.Main;
  const double inside = 100;  // twips inside the visible part, within the edge band
  PaintCounter count;
  count.WatchEverything();
  int scrolls = 0;
  for (auto _ : state) {
    const double before = view.MapLeft;
    const double right = view.ScaleWidth - veldor::kInfoPanelWidth - view.MapLeft - inside;
    const double x = view.MapLeft < 0 ? inside - view.MapLeft : right;
    const QPointF at = map->PixelAt(x, view.ScaleHeight / 2 - view.MapTop);
    QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(map, &move);
    QApplication::processEvents();
    scrolls += view.MapLeft != before;
  }
  state.counters["scrolls"] = benchmark::Counter(scrolls, benchmark::Counter::kAvgIterations);
  state.counters["paints"] = benchmark::Counter(count.Total(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerMoveThatScrolls)->ArgName("overlay")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A pointer move inside one hex: no panel text changes, nothing to paint.
void BM_PointerMoveInsideAHex(benchmark::State& state) {
  TestGame t;
  FillCrowdedMap(t);
  ShowOwnership(t);
  ShownFrame frame(t);
  veldor::qt::MapWidget* map = frame.map();
  const QPointF centre = HexPixel(5, 5);
  PaintCounter count;
  count.WatchEverything();
  int k = 0;
  for (auto _ : state) {
    const QPointF at = centre + QPointF(++k % 3, 0);
    QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    QApplication::processEvents();
  }
  state.counters["paints"] = benchmark::Counter(count.Total(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerMoveInsideAHex)->Unit(benchmark::kMicrosecond);

// The map alone, copying its kept picture under the counters.
void BM_MapRepaintCopyingThePicture(benchmark::State& state) {
  TestGame t;
  FillCrowdedMap(t);
  veldor::qt::GameWindow window(t.game, [] {});
  window.Refresh();
  veldor::qt::MapWidget* map = window.map();
  QImage image = ImageFor(*map);
  for (auto _ : state) {
    map->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_MapRepaintCopyingThePicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return veldor::bench::RunOffscreenBenchmarks(argc, argv); }
