/*
 * Tests the hex neighbour lookup and the zone-of-control check on the small map. Each hex carries
 * six side entries, and each entry names a neighbour grid followed by two hexside codes.
 * HexFindAdjacent searches the given hex's own entries for a grid and writes IsAdjacent, SideCode1
 * and SideCode2 into the game. HexFindZOC builds on that adjacency to set InEnemyZOC for the
 * selected counter. Every test starts from a fresh TestGame filled by FillSmallMap, then edits
 * entries or adds counters before calling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/grid_layout.h"
#include "data/text_fields.h"
#include "map/neighbours.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

TEST(HexFindAdjacent, EverySideEntryIsATrueNeighbourThatListsTheHexBack) {
  TestGame t;
  FillSmallMap(t.game);
  int links = 0;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      for (int k = 1; k <= 6; ++k) {
        const std::string& entry = t.game.Hexes[c][r].Side[k];
        // Entries whose first two characters are "00" name no neighbour and are skipped, so only
        // real links are checked and counted.
        if (entry.compare(0, 2, "00") == 0) continue;
        const int nc = GridColumn(entry);
        const int nr = GridRow(entry);
        const auto [x1, y1] = HexCentre(c, r);
        const auto [x2, y2] = HexCentre(nc, nr);
        // The two hex centres must lie within 861 of each other, so an entry that names a distant
        // hex fails here.
        EXPECT_LT(std::hypot(x1 - x2, y1 - y2), 861.0) << entry << " listed by " << c << "," << r;
        // The neighbour lists this hex back, and the hex lists the neighbour.
        HexFindAdjacent(t.game, MakeGrid(c, r), nc, nr);
        EXPECT_TRUE(t.game.IsAdjacent) << nc << "," << nr << " does not list " << c << "," << r;
        HexFindAdjacent(t.game, MakeGrid(nc, nr), c, r);
        EXPECT_TRUE(t.game.IsAdjacent);
        // Each hexside is counted once from each of its two hexes, so the total is 2 x 373 = 746.
        ++links;
      }
    }
  }
  // 14 x 10 flat-topped grid: 2 x (vertical + diagonal hexsides).
  EXPECT_EQ(links, 2 * (14 * 9 + 13 * 19));
  // Same column but two rows apart, so the lookup must miss.
  HexFindAdjacent(t.game, MakeGrid(5, 5), 5, 7);
  EXPECT_FALSE(t.game.IsAdjacent);
}

TEST(HexFindAdjacent, FirstMatchingEntryGivesTheCodesAndAMissKeepsThem) {
  TestGame t;
  FillSmallMap(t.game);
  HexRecord& hex = t.game.Hexes[5][5];
  // An entry is the neighbour grid, then the two codes, so "06,04:21:01" yields 21 and 1.
  hex.Side[2] = "06,04:21:01";
  hex.Side[3] = "06,04:05:00";  // a second entry for the same neighbour
  t.game.Hexes[6][4].Side[5] = "05,05:07:00";  // the other side of the hexside differs

  // Side[2] is searched before Side[3], so its codes win over the duplicate's 5 and 0.
  HexFindAdjacent(t.game, "06,04", 5, 5);
  EXPECT_TRUE(t.game.IsAdjacent);
  EXPECT_EQ(t.game.SideCode1, 21);
  EXPECT_EQ(t.game.SideCode2, 1);

  // No entry names 09,09, so IsAdjacent drops to false but the codes from the last hit stay.
  HexFindAdjacent(t.game, "09,09", 5, 5);
  EXPECT_FALSE(t.game.IsAdjacent);
  EXPECT_EQ(t.game.SideCode1, 21);
  EXPECT_EQ(t.game.SideCode2, 1);

  // The codes come from the searched hex's entry, here (6,4)'s 7 and 0, not from (5,5)'s entry for
  // the same hexside.
  HexFindAdjacent(t.game, "05,05", 6, 4);
  EXPECT_TRUE(t.game.IsAdjacent);
  EXPECT_EQ(t.game.SideCode1, 7);
  EXPECT_EQ(t.game.SideCode2, 0);
}

TEST(HexFindAdjacent, AHexWithoutNeighbourDataIsAdjacentToNothingAndInNoZoc) {
  TestGame t;
  FillSmallMap(t.game);
  // With every entry an edge entry, (5,5) has no neighbours, even though (5,4) next to it on the
  // grid holds an enemy.
  for (int k = 1; k <= 6; ++k) t.game.Hexes[5][5].Side[k] = kEdgeEntry;
  AddCounter(t.game, 1, 1, 1, "05,05");
  AddCounter(t.game, 2, 2, 1, "05,04");
  t.game.SelCounter = 1;
  HexFindAdjacent(t.game, "05,04", 5, 5);
  EXPECT_FALSE(t.game.IsAdjacent);
  HexFindZOC(t.game, 5, 5);
  EXPECT_FALSE(t.game.InEnemyZOC);
}

TEST(HexFindZOC, OnlyTheTopCounterOfANeighbourCountsAgainstTheSelectedCounter) {
  struct Case {
    const char* what;
    int topOwner;     // owner of the top counter on (5,4); 0 for none
    int bottomOwner;  // owner of the counter under it; 0 for none
    int selOwner;
    bool zoc;
  } cases[] = {
      {"enemy on top", 2, 0, 1, true},
      {"friend on top of an enemy", 1, 2, 1, false},
      {"enemy on top of a friend", 2, 1, 1, true},
      {"empty neighbours", 0, 0, 1, false},
      {"the selected counter's side decides, not the side to move", 1, 0, 2, true},
  };
  for (const Case& c : cases) {
    TestGame t;
    FillSmallMap(t.game, 2);  // the hexes' owner plays no part
    AddCounter(t.game, 1, c.selOwner, 1, "05,05");
    // The counter added later goes on top, so the bottom one is added first.
    if (c.bottomOwner != 0) AddCounter(t.game, 3, c.bottomOwner, 1, "05,04");
    if (c.topOwner != 0) AddCounter(t.game, 4, c.topOwner, 1, "05,04");
    t.game.Owner = 1;
    t.game.SelCounter = 1;
    // The flag starts as the opposite of the expected value, so each case proves the call writes
    // it rather than leaving it.
    t.game.InEnemyZOC = !c.zoc;
    HexFindZOC(t.game, 5, 5);
    EXPECT_EQ(t.game.InEnemyZOC, c.zoc) << c.what;
  }
}

TEST(HexFindZOC, CountersInTheTestedHexItselfExertNoZoc) {
  TestGame t;
  FillSmallMap(t.game);
  AddCounter(t.game, 2, 2, 1, "05,05");
  AddCounter(t.game, 1, 1, 1, "05,05");
  t.game.SelCounter = 1;
  HexFindZOC(t.game, 5, 5);
  // The enemy shares the tested hex with a friend on top, and counters in the tested hex itself do
  // not count.
  EXPECT_FALSE(t.game.InEnemyZOC);
  HexFindZOC(t.game, 5, 4);  // next to the enemy underneath
  EXPECT_FALSE(t.game.InEnemyZOC) << "the enemy lies under a friendly top counter";
}

}  // namespace
}  // namespace veldor
