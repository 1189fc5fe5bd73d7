/*
 * Tests the map button that toggles markers over every hex owned by side 2. The first press places
 * one marker per such hex behind the counters, and the next press removes them. A press that finds
 * none leaves the toggle ready to scan again.
 */
#include <gtest/gtest.h>

#include "map/ownership_overlay.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

TEST(HexOwnerDisplay, MarksRussianHexesBehindTheCountersAndTogglesOff) {
  TestGame t;
  FillSmallMap(t.game, 1);
  t.game.Hexes[9][2].Owner = 2;
  t.game.Hexes[3][7].Owner = 2;
  t.game.Hexes[3][5].Owner = 2;
  // Owner 0 is neither side and gets no marker.
  t.game.Hexes[4][4].Owner = 0;
  AddCounter(t.game, 1, 2, 1, "03,05");

  HexOwnerDisplay(t.game);
  const MainWindowView& v = t.game.Main;
  ASSERT_EQ(v.RussianHexCount, 3);
  // Markers are kept from index 1, and slot 0 stays an unused placeholder.
  ASSERT_EQ(v.RussianHex.size(), 4u);
  EXPECT_FALSE(v.RussianHex[0].exists);
  const int expected[][2] = {{3, 5}, {3, 7}, {9, 2}};  // by column, then row
  for (int i = 1; i <= 3; ++i) {
    const Marker& mark = v.RussianHex[i];
    const int c = expected[i - 1][0];
    const int r = expected[i - 1][1];
    EXPECT_TRUE(mark.exists);
    EXPECT_TRUE(mark.Visible);
    EXPECT_EQ(mark.container, Container::Map);
    // For (3,5) this gives 742*3-540-135 = 1551 and, with an odd column, 860*5-722-135 = 3443.
    EXPECT_DOUBLE_EQ(mark.Left, 742 * c - 540 - 135) << i;
    EXPECT_DOUBLE_EQ(mark.Top, (c % 2 == 0 ? 860 * r - 292 : 860 * r - 722) - 135) << i;
    EXPECT_LT(mark.z, v.Cnt[1].z);
  }
  // Later markers lie below earlier ones.
  EXPECT_LT(v.RussianHex[3].z, v.RussianHex[1].z);

  HexOwnerDisplay(t.game);
  EXPECT_EQ(v.RussianHexCount, 0);
  EXPECT_EQ(v.RussianHex.size(), 1u);

  // Ownership changes show at the next press.
  t.game.Hexes[9][2].Owner = 1;
  HexOwnerDisplay(t.game);
  EXPECT_EQ(v.RussianHexCount, 2);
}

TEST(HexOwnerDisplay, WithNoRussianHexThePressShowsNothingAndTheNextScansAgain) {
  TestGame t;
  FillSmallMap(t.game, 1);
  HexOwnerDisplay(t.game);
  EXPECT_EQ(t.game.Main.RussianHexCount, 0);
  t.game.Hexes[14][10].Owner = 2;
  HexOwnerDisplay(t.game);
  ASSERT_EQ(t.game.Main.RussianHexCount, 1);
  // 9848 is 742*14-540, and 8308 is 860*10-292 for the even column 14.
  EXPECT_DOUBLE_EQ(t.game.Main.RussianHex[1].Left, 9848 - 135);
  EXPECT_DOUBLE_EQ(t.game.Main.RussianHex[1].Top, 8308 - 135);
}

}  // namespace
}  // namespace veldor
