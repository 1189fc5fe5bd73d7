/*
 * Tests MapMouseMove over the map. It writes the hex and unit panels for the hex under the point,
 * and with Shift alone held inside a band along an edge it scrolls the map by a step set by
 * MapSpeed, stopping at the limits the view allows. MainResize takes the window's new size and
 * raises the map to any new limit it lies below. With the Pointer fixture's view the limits are
 * 5000 - 9060 = -4060 down and 6000 - 10710 = -4710 across.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/hex_info.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::CentreX;
using testing::CentreY;
using testing::FillSmallMap;
using testing::TestGame;

// Modifier bits as MapMouseMove takes them: Shift is 1 and Ctrl is 2.
constexpr int kShift = 1;
constexpr int kCtrl = 2;

// A window showing W = 6000 by H = 5000 twips of the 10710 x 9060 map.
struct Pointer : TestGame {
  Pointer() {
    FillSmallMap(game);
    // The hex text lands in Panels[3] and the unit text in Panels[4].
    game.PanelHex = 3;
    game.PanelUnit = 4;
    game.MapSpeed = 4;
    game.MapRefresh = true;
    game.Main.ScaleWidth = 6000 + kInfoPanelWidth;
    game.Main.ScaleHeight = 5000;
  }
  // The point in map coordinates under a window position.
  void MoveTo(double windowX, double windowY, int shift = kShift) {
    // MapTop and MapLeft are zero or negative, so subtracting them turns a window position into
    // the map point under it.
    MapMouseMove(game, 0, shift, windowX - game.Main.MapLeft, windowY - game.Main.MapTop);
  }
};

// With owner 0 the owner name is empty, leaving two runs of six spaces; Clear is the hex's own
// terrain and Setup its terrain 12. Off the map the hex reads 0,0, the unit panel a single space,
// and both terrain names come from terrain 0, which is empty until it is set.
TEST(HexInfo, PanelsForAHexOwnedByNobodyAndForNoHex) {
  Pointer p;
  p.game.Hexes[3][4].Owner = 0;
  p.game.Hexes[3][4].SecondTerrain = 12;
  p.game.Terrains[12].Name = "Setup";
  AddCounter(p.game, 8, 2, 1, "03,04", "04 02", "04 04", 2, 2);
  p.game.Counters[8].Name = "Guards";

  MapMouseMove(p.game, 0, 0, CentreX(3, 4), CentreY(3, 4));
  const std::string six(6, ' ');
  EXPECT_EQ(p.game.Panels[3], "Hex: 3,4" + six + six + "Clear . Setup");
  EXPECT_EQ(p.game.Panels[4], "Guards      Russian      Steps = 2");

  MapMouseMove(p.game, 0, 0, 10, 10);
  EXPECT_EQ(p.game.Panels[3], "Hex: 0,0" + six + six + " . ");
  EXPECT_EQ(p.game.Panels[4], " ");

  p.game.Terrains[0].Name = "Nothing";
  MapMouseMove(p.game, 0, 0, 10, 10);
  EXPECT_EQ(p.game.Panels[3], "Hex: 0,0" + six + six + "Nothing . Nothing");
}

TEST(HexInfo, OwnedHexAndTheTopCounterOfAStack) {
  Pointer p;
  AddCounter(p.game, 1, 1, 1, "12,10");
  AddCounter(p.game, 2, 1, 2, "12,10", "04 02", "04 04", 1, 2);
  MapMouseMove(p.game, 0, 0, CentreX(12, 10), CentreY(12, 10));
  EXPECT_EQ(p.game.Panels[3], "Hex: 12,10      German      Clear . ");
  // "Hex: 12,10" is 10 characters, and six spaces bring German to index 16.
  EXPECT_EQ(p.game.Panels[3].find("German"), 16u);
  // The unit panel shows the counter at the top of the stack, so swapping the stack changes it.
  EXPECT_EQ(p.game.Panels[4], "Ge unit 2      German      Steps = 1");
  std::swap(p.game.Hexes[12][10].Stack[1], p.game.Hexes[12][10].Stack[2]);
  MapMouseMove(p.game, 0, 0, CentreX(12, 10), CentreY(12, 10));
  EXPECT_EQ(p.game.Panels[4], "Ge unit 1      German      Steps = 1");
}

// Scrolls down with the pointer in the bottom band until nothing moves;
// returns the successive tops.
std::vector<double> ScrollToBottom(Pointer& p) {
  // Stops at the first event that leaves MapTop unchanged; the 100 tries only bound the loop.
  std::vector<double> tops;
  for (int i = 0; i < 100; ++i) {
    const double before = p.game.Main.MapTop;
    p.MoveTo(3000, 4900);
    if (p.game.Main.MapTop == before) break;
    tops.push_back(p.game.Main.MapTop);
  }
  return tops;
}

// At speed 4 a step is 860 / 4 = 215, and 4060 / 215 = 18.9, so 18 steps reach -3870 and the 19th
// stops at -4060 instead of passing it. Each step repaints both window and map, and the 20th
// event, which moves nothing, repaints neither.
TEST(MapScroll, SpeedFourStepsARowInFourAndStopsExactlyAtTheLimit) {
  Pointer p;
  const std::vector<double> tops = ScrollToBottom(p);
  ASSERT_EQ(tops.size(), 19u);  // 18 steps of 215, then 190 to the limit
  for (size_t i = 0; i < 18; ++i) EXPECT_DOUBLE_EQ(tops[i], -215.0 * (i + 1)) << i;
  EXPECT_DOUBLE_EQ(tops.back(), 5000 - 9060);
  EXPECT_EQ(p.ui.repaints, 19);
  EXPECT_EQ(p.game.Main.mapRepaints, 19);
  EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, 0.0);

  // Back up with the pointer in the top band.
  for (int i = 0; i < 19; ++i) p.MoveTo(3000, 100);
  EXPECT_DOUBLE_EQ(p.game.Main.MapTop, 0.0);
  // At the top nothing moves, so the repaint count stays at 38.
  p.MoveTo(3000, 100);
  EXPECT_EQ(p.ui.repaints, 38);
}

// Steps of 860 / 6 are taken in single precision, and the last one is shorter and stops exactly at
// -4060.
TEST(MapScroll, SpeedSixTakesSingleStepsAndAShortLastOne) {
  Pointer p;
  p.game.MapSpeed = 6;
  const std::vector<double> tops = ScrollToBottom(p);
  ASSERT_EQ(tops.size(), 29u);  // 4060 / (860 / 6) = 28.3
  const float step = 860.0f / 6.0f;
  double previous = 0.0;
  for (size_t i = 0; i + 1 < tops.size(); ++i) {
    // Each step is a single-precision subtraction of the single-precision step.
    EXPECT_EQ(static_cast<float>(previous) - step, static_cast<float>(tops[i])) << i;
    previous = tops[i];
  }
  EXPECT_DOUBLE_EQ(tops.back(), -4060.0);
  EXPECT_LT(previous - tops.back(), step);

  // Horizontally: 742 / 6 per step up to W - width = -4710.
  int steps = 0;
  for (int i = 0; i < 100; ++i) {
    const double before = p.game.Main.MapLeft;
    p.MoveTo(5900, 2500);
    if (p.game.Main.MapLeft == before) break;
    ++steps;
  }
  EXPECT_EQ(steps, 39);  // 4710 / 123.667 = 38.1
  EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, -4710.0);
  EXPECT_DOUBLE_EQ(p.game.Main.MapTop, -4060.0);
}

// The bottom band begins past y 4800 and the right band past x 5800, and an unscrolled map is
// already at its upper limit of 0. In the corner one event scrolls both ways: 215 down and 742 / 4
// = 185.5 across.
TEST(MapScroll, OnlyShiftAloneInsideTheBandScrolls) {
  struct Case {
    const char* what;
    int shift;
    double x, y;
    double top, left;
  } cases[] = {
      {"no Shift", 0, 3000, 4900, 0, 0},
      {"Shift with Ctrl", kShift | kCtrl, 3000, 4900, 0, 0},
      {"just outside the bottom band", kShift, 3000, 4800, 0, 0},
      {"just inside the bottom band", kShift, 3000, 4801, -215, 0},
      {"top band of an unscrolled map", kShift, 3000, 100, 0, 0},
      {"just inside the right band", kShift, 5801, 2500, 0, -185.5},
      {"bottom-right corner: both, vertical first", kShift, 5900, 4900, -215, -185.5},
  };
  for (const Case& c : cases) {
    Pointer p;
    p.MoveTo(c.x, c.y, c.shift);
    EXPECT_DOUBLE_EQ(p.game.Main.MapTop, c.top) << c.what;
    EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, c.left) << c.what;
    EXPECT_NE(p.game.Panels[3], "Hex Infos") << c.what;
  }
}

// -300 + 215 = -85, while -100 + 185.5 would pass 0 and stops there; with MapRefresh off neither
// repaint is made.
TEST(MapScroll, CornerOfAScrolledMapScrollsUpAndLeftInOneEvent) {
  Pointer p;
  p.game.MapRefresh = false;
  p.game.Main.MapTop = -300;
  p.game.Main.MapLeft = -100;
  p.MoveTo(50, 50);
  EXPECT_DOUBLE_EQ(p.game.Main.MapTop, -85);
  EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, 0);
  EXPECT_EQ(p.ui.repaints, 0);
  EXPECT_EQ(p.game.Main.mapRepaints, 0);
}

// A view of 20000 minus the panel width is wider than the map, so its limit of 0 holds across;
// speed 0 still steps 215, as speed 4 does.
TEST(MapScroll, AMapThatFitsTheWindowNeverMovesAndABadSpeedStillSteps) {
  Pointer p;
  p.game.Main.ScaleWidth = 20000;
  p.MoveTo(20000 - kInfoPanelWidth - 10, 2500);
  EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, 0);

  p.game.MapSpeed = 0;
  p.MoveTo(3000, 4900);
  EXPECT_DOUBLE_EQ(p.game.Main.MapTop, -215);
}

TEST(MapScroll, PanelsShowTheHexUnderThePointBeforeTheScroll) {
  Pointer p;
  // The centre of (4,6) lies at y 5160 on the map, in the bottom band once
  // the map is scrolled down by 200.
  p.game.Main.MapTop = -200;
  // The panels come from the point before the scroll moves the map by 215.
  MapMouseMove(p.game, 0, kShift, CentreX(4, 6), CentreY(4, 6));
  EXPECT_DOUBLE_EQ(p.game.Main.MapTop, -415);
  EXPECT_EQ(p.game.CurCol, 4);
  EXPECT_EQ(p.game.CurRow, 6);
  EXPECT_EQ(p.game.Panels[3].substr(0, 8), "Hex: 4,6");
}

// The map in the W 6000 x H 5000 window, mostly scrolled to its bottom-right
// limit (top -4060, left -4710); then the window takes a new size, given by
// its visible width and height.
TEST(MapResize, AGrowingWindowBringsTheMapBackWithinItsLimitsAndAShrinkingOneLeavesIt) {
  // The new limits are w - 10710 and h - 9060, capped at 0, and each position is raised to its
  // limit only if it lies below it. For example, 8000 by 7000 takes -4710, -4060 to -2710, -2060.
  // A shrinking window only lowers the limits, so the map stays, and width and height are handled
  // apart.
  struct Case {
    const char* what;
    double startTop, startLeft;
    double w, h;
    double top, left;
  } cases[] = {
      {"grows, the map still larger: its far edges meet the visible edges", -4060, -4710, 8000, 7000, -2060,
       -2710},
      {"grows past the map: back to 0", -4060, -4710, 12000, 10000, 0, 0},
      {"grows exactly to the map's size", -4060, -4710, 10710, 9060, 0, 0},
      {"grows in height alone: the left stays", -4060, -4710, 6000, 7000, -2060, -4710},
      {"grows in width, shrinks in height", -4060, -4710, 8000, 3000, -4060, -2710},
      {"grows with the map well within the new limits", -1000, -500, 8000, 7000, -1000, -500},
      {"grows by one pixel", -4060, -4710, 6015, 5015, -4045, -4695},
      {"shrinks: the limits widen, nothing moves", -4060, -4710, 4000, 3000, -4060, -4710},
      {"same size", -4060, -4710, 6000, 5000, -4060, -4710},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pointer p;
    p.game.Main.MapTop = c.startTop;
    p.game.Main.MapLeft = c.startLeft;
    // MainResize takes the full width, info panel included, as ScaleWidth stores it.
    MainResize(p.game, c.w + kInfoPanelWidth, c.h);
    EXPECT_DOUBLE_EQ(p.game.Main.ScaleWidth, c.w + kInfoPanelWidth);
    EXPECT_DOUBLE_EQ(p.game.Main.ScaleHeight, c.h);
    EXPECT_DOUBLE_EQ(p.game.Main.MapTop, c.top);
    EXPECT_DOUBLE_EQ(p.game.Main.MapLeft, c.left);
  }
}

}  // namespace
}  // namespace veldor
