// Each map keeps the picture beneath its counters: two maps never show each
// other's.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "map/ownership_overlay.h"
#include "map/qt/game_window.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"
#include "support/qt/map_pixels.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::TestGame;

// Two games' maps painting in turn each keep showing their own marks and
// scroll, never the other's.
TEST(MapBackdrop, MapsOfTwoGamesPaintingInTurnEachShowTheirOwnBackdrop) {
  struct Side {
    TestGame t;
    std::unique_ptr<qt::GameWindow> window;
  };
  Side sides[2];
  for (int i = 0; i < 2; ++i) {
    Game& game = sides[i].t.game;
    testing::FillSmallMap(game);
    testing::UseFolders(game, testing::ProgramFolder());
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) game.Hexes[c][r].Owner = 2;
    }
    AddCounter(game, 1, 1, 1, "02,01");
    sides[i].window = std::make_unique<qt::GameWindow>(game, [] {});
    sides[i].window->resize(800, 620);
    sides[i].window->show();
  }
  // Only the first shows the overlay, and the second is scrolled a little.
  HexOwnerDisplay(sides[0].t.game);
  ASSERT_GT(sides[0].t.game.Main.RussianHexCount, 10);
  sides[1].t.game.Main.MapLeft = -30;

  auto paint = [&](int i) {
    sides[i].window->Refresh();
    qt::MapWidget* map = sides[i].window->map();
    QImage image(map->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    map->render(&painter);
    return image;
  };
  const QImage first = paint(0);
  const QImage second = paint(1);
  EXPECT_GT(testing::RedPixels(first), 1000);
  EXPECT_EQ(testing::RedPixels(second), 0);
  EXPECT_TRUE(paint(0) == first);
  EXPECT_TRUE(paint(1) == second);
  // The second game closes its overlay-free window; the first paints alone.
  sides[1].window.reset();
  EXPECT_TRUE(paint(0) == first);
}

}  // namespace
}  // namespace veldor
