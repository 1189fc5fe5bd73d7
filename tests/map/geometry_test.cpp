/*
 * Tests the hex geometry of the map bitmap. HexComputePosition writes the top-left corner of a
 * hex's picture into PosLeft and PosTop, and HexFindFromPoint sets CurCol and CurRow to the hex
 * under a point, or to 0, 0 when no centre lies close enough. Both are checked against worked
 * values and against the plain rule recomputed here, the second over a sweep of the whole bitmap
 * and a margin around it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/grid_layout.h"
#include "data/text_fields.h"
#include "map/geometry.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

// The bitmap's size in twips; a 585 twip picture at the last hex must fit inside it.
constexpr double kBitmapWidth = 710 * 15.0;
constexpr double kBitmapHeight = 600 * 15.0;

// For (1,1), 742 - 247.33 - 292.5 rounds to 202, and the odd column takes 430 off the centre's y:
// 860 - 430 - 292.5 = 137.5 rounds half to even to 138. For (2,1) the even column keeps 860, and
// 567.5 rounds to 568.
TEST(HexComputePosition, WorkedExamplesAndBottomRightHexInsideBitmap) {
  struct Case {
    int col, row, left, top;
  } cases[] = {{1, 1, 202, 138}, {2, 1, 944, 568}, {14, 10, 9848, 8308}, {13, 10, 9106, 7878}};
  TestGame t;
  for (const Case& c : cases) {
    HexComputePosition(t.game, c.col, c.row);
    EXPECT_EQ(t.game.PosLeft, c.left) << c.col << "," << c.row;
    EXPECT_EQ(t.game.PosTop, c.top) << c.col << "," << c.row;
  }
  HexComputePosition(t.game, 14, 10);
  EXPECT_LE(t.game.PosLeft + 585, kBitmapWidth);
  EXPECT_LE(t.game.PosTop + 585, kBitmapHeight);
}

TEST(HexComputePosition, MatchesTheRoundedFormulaForAnyColumnAndRow) {
  TestGame t;
  for (int c = -3; c <= 20; ++c) {
    for (int r = -3; r <= 14; ++r) {
      HexComputePosition(t.game, c, r);
      // Comparing the double half with the whole-number half tells odd from even for negative
      // columns too: -3 / 2.0 = -1.5 differs from -3 / 2 = -1.
      const bool even = static_cast<double>(c) / 2 == c / 2;
      const double centreY = even ? 860.0 * r : 860.0 * r - RoundHalfEven(860.0 / 2);
      EXPECT_EQ(t.game.PosLeft, RoundHalfEven(742.0 * c - 742.0 / 3 - 585.0 / 2)) << c << "," << r;
      EXPECT_EQ(t.game.PosTop, RoundHalfEven(centreY - 585.0 / 2)) << c << "," << r;
    }
  }
}

struct PointCase {
  double x, y;
  int col, row;
  const char* why;
};

void PrintTo(const PointCase& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ") " << p.why; }

class HexFindFromPointCases : public ::testing::TestWithParam<PointCase> {};

TEST_P(HexFindFromPointCases, FindsTheHexUnderThePoint) {
  const PointCase& p = GetParam();
  TestGame t;
  // A point on no hex must clear the starting 7, 7 to 0, 0.
  t.game.CurCol = 7;
  t.game.CurRow = 7;
  HexFindFromPoint(t.game, p.x, p.y);
  EXPECT_EQ(t.game.CurCol, p.col) << p.why;
  EXPECT_EQ(t.game.CurRow, p.row) << p.why;
}

// These cases take (2,1)'s centre as 1237, 860: a point 379 twips away hits, exactly 380 misses,
// and 380 - 1e-5 away becomes 380 in single precision and misses too.
INSTANTIATE_TEST_SUITE_P(
    Table, HexFindFromPointCases,
    ::testing::Values(PointCase{1000, 1000, 2, 1, "second candidate of the base"},
                      PointCase{1237, 481, 2, 1, "379 twips from the centre"},
                      PointCase{1237, 480, 0, 0, "exactly 380 twips from the centre"},
                      PointCase{1237 + 379, 860, 2, 1, "379 twips to the right"},
                      PointCase{1237 + 380, 860, 0, 0, "380 twips to the right"},
                      PointCase{1237 + 380 - 1e-5, 860, 0, 0, "380 twips once taken to single precision"},
                      PointCase{1237 - 380 + 1e-5, 860, 0, 0, "380 twips to the left in single precision"},
                      PointCase{495, 430, 1, 1, "centre of (1,1)"},
                      PointCase{9881, 8600, 14, 10, "centre of (14,10)"},
                      PointCase{-10, 430, 0, 0, "negative x"},
                      PointCase{495, -1, 0, 0, "negative y"},
                      PointCase{-600, -600, 0, 0, "both negative"},
                      PointCase{0, 0, 0, 0, "top-left corner"},
                      PointCase{kBitmapWidth - 1, kBitmapHeight - 1, 0, 0, "bottom-right corner"},
                      PointCase{1237, 100, 0, 0, "top edge: row 0 of an even column"},
                      PointCase{10, 860, 0, 0, "left edge: column 0"},
                      PointCase{10640, 430, 0, 0, "right edge: column 15"},
                      PointCase{495, 8990, 0, 0, "bottom edge: row 11 of an odd column"}));

// The search through four candidates must agree with the plain rule: the hex
// of the grid whose centre lies strictly less than 380 twips away.
TEST(HexFindFromPoint, AgreesWithTheNearestCentreRuleOverTheWholeBitmap) {
  TestGame t;
  int found = 0;
  // The sweep reaches 500 twips beyond every edge, so points off the bitmap are checked as well.
  for (double y = -500.5; y < kBitmapHeight + 500; y += 37.25) {
    for (double x = -500.5; x < kBitmapWidth + 500; x += 41.5) {
      int col = 0;
      int row = 0;
      for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
          const auto [cx, cy] = HexCentre(c, r);
          // Should two centres be in range, the last in column-then-row order wins.
          if (std::hypot(x - cx, y - cy) < 380.0) {
            col = c;
            row = r;
          }
        }
      }
      HexFindFromPoint(t.game, x, y);
      ASSERT_EQ(t.game.CurCol, col) << x << "," << y;
      ASSERT_EQ(t.game.CurRow, row) << x << "," << y;
      if (col != 0) ++found;
    }
  }
  // More than 10000 hits shows the sweep does not agree only on misses.
  EXPECT_GT(found, 10000);
}

}  // namespace
}  // namespace veldor
