// The map in device pixels: at every screen scale it paints each device pixel
// Qt gives it, as the map box painted straight onto the device shows it, and
// it paints the picture it keeps beneath the counters only when that changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <qdrawutil.h>

#include "app/qt/game_window.h"
#include "map/qt/look.h"
#include "map/qt/map_widget.h"
#include "map/qt/picture_painter.h"
#include "support/fixture.h"
#include "support/qt/paint_counter.h"

namespace veldor {
namespace {

using testing::TestGame;

// The device pixels Qt gives a widget at `logical` (root coordinates): from
// the one nearest its corner to the one nearest its far corner.
QRect DevicePixels(const QRect& logical, qreal ratio) {
  const QPoint from(qRound(logical.left() * ratio), qRound(logical.top() * ratio));
  const QPoint to(qRound((logical.right() + 1) * ratio), qRound((logical.bottom() + 1) * ratio));
  return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
}

// The map box as it should stand on the device: painted straight at the
// device's ratio with its corner on the device pixel nearest it, a device
// pixel it covers only in part along its far sides showing the border's
// light edge. Its top-left pixel is the box's corner.
QImage MapBox(const Game& game, const QPalette& palette, qreal ratio) {
  const QRect box(0, 0, qt::Px(kMapWidth), qt::Px(kMapHeight));
  QImage image(static_cast<int>(box.width() * ratio) + 1, static_cast<int>(box.height() * ratio) + 1,
               QImage::Format_RGB32);
  image.fill(palette.light().color());
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  painter.fillRect(box, palette.window());
  qDrawShadePanel(&painter, box, palette, true, qt::MapWidget::kBorder);
  const int border = qt::MapWidget::kBorder;
  painter.translate(border, border);
  const QRect inside(0, 0, box.width() - 2 * border, box.height() - 2 * border);
  painter.setClipRect(inside);
  painter.fillRect(inside, QColor(0x40, 0x40, 0x40));  // the ground, where the smoothed bitmap's edge lets it through
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1.0);
  painter.drawPixmap(QPointF(0, 0), QPixmap(QStringLiteral(":/pictures/map.bmp")));
  qt::PaintOwnershipMarks(painter, qt::OwnershipMarks(game));
  qt::PaintPictures(painter, game, Container::Map, 0);
  painter.end();
  image.setDevicePixelRatio(1);
  return image;
}

TEST(MapPicture, EveryDevicePixelOfTheMapShowsTheMapBoxPaintedStraightOntoTheDevice) {
  TestGame t;
  // The selected counter across the map's far edges, where the box meets the
  // panel and the window's bottom when scrolled to its limits.
  testing::FillMarkedMap(t.game, 7);
  ASSERT_GT(t.game.Main.RussianHexCount, 50);
  qt::GameWindow window(t.game, [] {});
  window.show();
  qt::MapWidget* map = window.map();
  QWidget* view = map->parentWidget();

  const QPointF kLimits(-1e9, -1e9);  // as far right and down as the window lets it go
  const struct {
    QSize window;
    QPointF scroll;
    QPoint at;  // where the window's corner falls on the device, in pixels
  } cases[] = {
      // The whole map in sight, its far edges inside the view; its corner on
      // a device pixel, or inside one.
      {{1000, 700}, {0, 0}, {0, 0}},
      {{1000, 700}, {0, 0}, {7, 5}},
      // Scrolled to its limits, the far edges against the panel and the
      // window's bottom, the corner far out at odd and even pixels: at 1.5
      // the box stands half way between device pixels at both ends, at 1.75
      // the painter's origin comes out a rounding error short of its device
      // pixel.
      {{601, 451}, kLimits, {0, 0}},
      {{601, 451}, kLimits, {1, 1}},
      {{601, 451}, kLimits, {2, 4}},
      {{600, 450}, kLimits, {3, 2}},
      {{600, 450}, {-185.5, -215}, {0, 0}},
  };
  for (const qreal ratio : {1.0, 1.1, 1.25, 4.0 / 3.0, 1.5, 1.75, 2.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "ratio " << ratio << ", window " << c.window.width() << " x "
                                        << c.window.height() << " at " << c.at.x() << ", " << c.at.y()
                                        << ", scrolled to " << c.scroll.x() << ", " << c.scroll.y());
      window.resize(c.window);
      const double leftLimit = std::min(0.0, t.game.Main.ScaleWidth - kInfoPanelWidth - kMapWidth);
      const double topLimit = std::min(0.0, t.game.Main.ScaleHeight - kMapHeight);
      t.game.Main.MapLeft = std::max(c.scroll.x(), leftLimit);
      t.game.Main.MapTop = std::max(c.scroll.y(), topLimit);
      window.Refresh();

      const QSize size = (c.window + QSize(c.at.x() + 8, c.at.y() + 8)) * ratio;
      QImage shown(size, QImage::Format_RGB32);
      shown.fill(Qt::magenta);
      shown.setDevicePixelRatio(ratio);
      qreal scale = 0;  // Qt paints with the ratio rounded down to a 65536th
      {
        QPainter painter(&shown);
        scale = painter.deviceTransform().m11();
        window.render(&painter, c.at);
      }
      shown.setDevicePixelRatio(1);

      // The map's part of the view, and the box where it stands.
      const QRect inView(view->mapTo(&window, QPoint(0, 0)) + c.at, view->size());
      const QRect boxAt(map->mapTo(&window, QPoint(0, 0)) + c.at, map->size());
      const QRect region = DevicePixels(boxAt & inView, scale);
      const QPoint corner(std::lround(boxAt.x() * scale), std::lround(boxAt.y() * scale));
      if (region.isEmpty()) {
        ADD_FAILURE() << "no map in sight";
        continue;
      }
      // At the limits the map reaches the panel and the window's bottom.
      if (c.scroll == kLimits) {
        EXPECT_EQ(region.right(), DevicePixels(inView, scale).right());
        EXPECT_EQ(region.bottom(), DevicePixels(inView, scale).bottom());
      }

      const QImage box = MapBox(t.game, map->palette(), scale);
      int rowsDiffering = 0;
      int firstRow = -1;
      for (int y = region.top(); y <= region.bottom(); ++y) {
        const auto* got = reinterpret_cast<const QRgb*>(shown.constScanLine(y)) + region.left();
        const auto* want =
            reinterpret_cast<const QRgb*>(box.constScanLine(y - corner.y())) + region.left() - corner.x();
        if (std::memcmp(got, want, region.width() * sizeof(QRgb)) != 0) {
          if (rowsDiffering++ == 0) firstRow = y;
        }
      }
      EXPECT_EQ(rowsDiffering, 0) << "first at device row " << firstRow << " of " << region.top() << " to "
                                  << region.bottom();
    }
  }
}

// Activating or deactivating the window, as every message box does, repaints
// the map; the picture beneath the counters is painted again only when a
// colour it uses differs between an active and an inactive window.
TEST(MapPicture, IsPaintedAgainOnActivationOnlyWhenItsColoursDiffer) {
  TestGame t;
  testing::FillSmallMap(t.game);
  testing::UseFolders(t.game, testing::ProgramFolder());
  const struct {
    QPalette::ColorRole role;  // red in an inactive window
    bool paintedAgain;
  } cases[] = {{QPalette::Highlight, false}, {QPalette::Light, true}, {QPalette::Dark, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "inactive role " << c.role);
    qt::GameWindow window(t.game, [] {});
    QPalette palette = window.palette();
    palette.setColor(QPalette::Inactive, c.role, Qt::red);
    window.setPalette(palette);
    window.resize(800, 620);
    window.show();
    QWidget box;
    box.resize(200, 100);
    box.show();
    auto activate = [](QWidget& w) {
      w.activateWindow();
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      return w.isActiveWindow();
    };
    // A window that cannot be made active tells nothing of what activation
    // paints.
    if (!activate(window)) {
      ADD_FAILURE() << "the game window cannot be made active";
      continue;
    }
    qt::MapWidget* map = window.map();
    testing::PaintCounter painted;
    painted.Watch(map);
    const int before = map->picturePaints();

    if (!activate(box)) {
      ADD_FAILURE() << "the other window cannot be made active";
      continue;
    }
    EXPECT_EQ(painted.Take().value("Map"), 1);
    EXPECT_EQ(map->picturePaints() - before, c.paintedAgain ? 1 : 0);
    EXPECT_TRUE(activate(window));
    EXPECT_EQ(painted.Take().value("Map"), 1);
    EXPECT_EQ(map->picturePaints() - before, c.paintedAgain ? 2 : 0);
  }
}

}  // namespace
}  // namespace veldor
