/*
 * Tests the two-slot counter stack kept per hex. HexUpdateNew pushes the selected counter onto
 * Stack[1] and moves the old top to Stack[2]. HexUpdateOld pops the top and moves the lower
 * counter up, and StackCount tracks the fill. HexControlStackNext checks the two-counter limit for
 * the hex about to be entered, and HexControlStackEnd checks it across the map for the side to
 * move.
 */
#include <gtest/gtest.h>

#include "map/stacks.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

// HexUpdateNew pushes whatever SelCounter holds, so the helper sets it first.
void Push(Game& game, int id, int col, int row) {
  game.SelCounter = id;
  HexUpdateNew(game, col, row);
}

TEST(HexStacks, PushGoesOnTopAndPopTakesTheTop) {
  TestGame t;
  FillSmallMap(t.game);
  const HexRecord& hex = t.game.Hexes[3][4];

  Push(t.game, 7, 3, 4);
  // Slot 0 is unused and slot 1 is the top.
  EXPECT_EQ(hex.Stack, (std::array<int, 3>{0, 7, 0}));
  EXPECT_EQ(hex.StackCount, 1);

  Push(t.game, 9, 3, 4);
  EXPECT_EQ(hex.Stack, (std::array<int, 3>{0, 9, 7}));
  EXPECT_EQ(hex.StackCount, 2);

  HexUpdateOld(t.game, 3, 4);
  EXPECT_EQ(hex.Stack, (std::array<int, 3>{0, 7, 0}));
  EXPECT_EQ(hex.StackCount, 1);

  HexUpdateOld(t.game, 3, 4);
  EXPECT_EQ(hex.Stack, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(hex.StackCount, 0);
}

TEST(HexControlStackNext, RefusesOnlyAHexOfTwoAndChangesNothing) {
  // Covers zero, one and two counters; only the full hex is refused.
  for (int already = 0; already <= 2; ++already) {
    TestGame t;
    FillSmallMap(t.game);
    for (int k = 1; k <= already; ++k) AddCounter(t.game, k, 1, 1, "04,04");
    const HexRecord before = t.game.Hexes[4][4];
    t.game.CurCol = 4;
    t.game.CurRow = 4;
    // It reads the hex from CurCol and CurRow.
    const bool overstacked = HexControlStackNext(t.game);
    EXPECT_EQ(overstacked, already == 2) << already;
    // Even a refusal leaves the stack as it was.
    EXPECT_EQ(t.game.Hexes[4][4].Stack, before.Stack);
    EXPECT_EQ(t.game.Hexes[4][4].StackCount, before.StackCount);
    if (already == 2) {
      EXPECT_EQ(t.ui.shown.size(), 1u);
      if (!t.ui.shown.empty()) {
        EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
        EXPECT_EQ(t.ui.shown[0].text, "Running Overstack in hex");
      }
    } else {
      EXPECT_TRUE(t.ui.shown.empty());
    }
  }
}

TEST(HexControlStackEnd, CountsHexesWithTwoCountersOfTheSideToMove) {
  struct Case {
    const char* what;
    int owner;  // side to move
    int expected;
  } cases[] = {{"German to move", 1, 2}, {"Russian to move", 2, 1}};
  for (const Case& c : cases) {
    TestGame t;
    FillSmallMap(t.game, 2);  // the hexes' owner does not count
    AddCounter(t.game, 1, 1, 1, "02,02");  // two German
    AddCounter(t.game, 2, 1, 2, "02,02");
    AddCounter(t.game, 3, 1, 1, "14,10");  // two German in the last hex
    AddCounter(t.game, 4, 1, 1, "14,10");
    AddCounter(t.game, 5, 2, 1, "07,05");  // two Russian
    AddCounter(t.game, 6, 2, 1, "07,05");
    AddCounter(t.game, 7, 1, 1, "09,01");  // one of each
    AddCounter(t.game, 8, 2, 1, "09,01");
    AddCounter(t.game, 9, 1, 1, "11,03");  // alone
    // Row 0 and column 0 are never looked at.
    t.game.Counters[10].Owner = c.owner;
    t.game.Counters[11].Owner = c.owner;
    for (auto [col, row] : {std::pair{0, 3}, std::pair{3, 0}}) {
      t.game.Hexes[col][row].Stack = {0, 10, 11};
      t.game.Hexes[col][row].StackCount = 2;
    }
    t.game.Owner = c.owner;
    // German to move counts 02,02 and 14,10, and Russian to move counts 07,05. The mixed pair at
    // 09,01 and the lone counter never count.
    EXPECT_EQ(HexControlStackEnd(t.game), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace veldor
