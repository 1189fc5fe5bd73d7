// Wherever the map is scrolled to, it is the unscrolled map moved by whole
// pixels: counters, markers and ownership marks never shift against the
// bitmap, on ordinary and on dense screens.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/qt/game_window.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

// The visible part of the map, painted as a device of `ratio` device pixels
// to a pixel would show it.
QImage PaintView(QWidget* view, qreal ratio) {
  QImage image(QSize(std::ceil(view->width() * ratio), std::ceil(view->height() * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  QPainter painter(&image);
  view->render(&painter);
  return image;
}

TEST(ScrolledMap, IsTheUnscrolledMapMovedByWholePixels) {
  TestGame t;
  // Counters at every fraction of a pixel their hexes give, with a moved, a
  // selected and a combat marker: the hatched ones show a slide at once. The
  // selected one near the map's corner stays in sight at every scroll.
  testing::FillMarkedMap(t.game, 5);
  ASSERT_GT(t.game.Main.RussianHexCount, 50);

  // Smaller than the map both ways: the map scrolls to 3960 twips left and
  // 2310 up.
  qt::GameWindow window(t.game, [] {});
  window.resize(600, 450);
  window.show();
  qt::MapWidget* map = window.map();
  QWidget* view = map->parentWidget();
  ASSERT_EQ(view->size(), QSize(450, 450));

  // Steps of every map speed, half pixels, whole pixels and both limits.
  const QPointF scrolls[] = {{-185.5, -215},   {-371, -430},        {-123.66667f, -143.33333f},
                             {-7.5, -22.5},    {-15, -30},          {-742, -860},
                             {-3960, -2310},   {-3774.5, -2166.6667f}};
  for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    t.game.Main.MapLeft = 0;
    t.game.Main.MapTop = 0;
    window.Refresh();
    const QImage unscrolled = PaintView(view, ratio);
    for (const QPointF scroll : scrolls) {
      SCOPED_TRACE(::testing::Message() << "ratio " << ratio << ", scrolled to " << scroll.x() << ", " << scroll.y());
      t.game.Main.MapLeft = scroll.x();
      t.game.Main.MapTop = scroll.y();
      window.Refresh();
      const QImage scrolled = PaintView(view, ratio);
      // Whole pixels, and on a dense screen the device pixel nearest the box's corner.
      const QPoint moved(std::lround(map->x() * ratio), std::lround(map->y() * ratio));
      EXPECT_EQ(map->pos(), QPoint(std::floor(scroll.x() / 15), std::floor(scroll.y() / 15)));
      // The last device row and column may be cut by the view's edge.
      const int width = static_cast<int>(view->width() * ratio) - 1;
      const int height = static_cast<int>(view->height() * ratio) - 1;
      int differ = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const QPoint from(x - moved.x(), y - moved.y());
          if (from.x() >= width || from.y() >= height) continue;
          differ += scrolled.pixel(x, y) != unscrolled.pixel(from);
        }
      }
      EXPECT_EQ(differ, 0);
    }
  }
}

}  // namespace
}  // namespace veldor
