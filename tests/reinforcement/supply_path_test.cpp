// The supply test: a chain of own hexes outside enemy zones of control to the
// side's edge column, with the Russian objective-city exception.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/text_fields.h"
#include "rules/reinforcement/supply_path.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::TestGame;
using Hex = std::pair<int, int>;

constexpr int kObjectiveCity = 4;

int VisitedCount(const Game& game) {
  int count = 0;
  for (int c = 0; c <= kColumns; ++c) {
    for (int r = 0; r <= kRows; ++r) count += game.Hexes[c][r].Visited;
  }
  return count;
}

// Every hex belongs to the other side but those listed; the counter to be
// replaced (id 1) belongs to the side to move.
struct SupplyCase {
  const char* name;
  int side;
  std::vector<Hex> own;
  std::vector<Hex> nobody;
  std::vector<Hex> enemies;  // enemy counters
  Hex start;
  bool objectiveCity;
  bool found;
};

const SupplyCase kSupplyCases[] = {
    {"GermanEdgeHexCutOff", 1, {{1, 5}}, {}, {{2, 4}, {1, 6}}, {1, 5}, false, true},
    {"RussianEdgeHexCutOff", 2, {{14, 5}}, {}, {{13, 5}, {14, 6}}, {14, 5}, false, true},
    {"RussianObjectiveCityCutOff", 2, {{7, 5}}, {}, {{7, 4}, {8, 5}}, {7, 5}, true, true},
    {"GermanObjectiveCityIsSearched", 1, {{7, 5}}, {}, {}, {7, 5}, true, false},
    {"ThroughColumnTwo", 1, {{3, 5}, {2, 5}, {1, 5}}, {}, {}, {3, 5}, false, true},
    {"StartInEnemyZoneIsFine", 1, {{3, 5}, {2, 5}, {1, 5}}, {}, {{4, 5}}, {3, 5}, false, true},
    {"EdgeHexInEnemyZoneCuts", 1, {{3, 5}, {2, 5}, {1, 5}}, {}, {{1, 4}}, {3, 5}, false, false},
    {"AnotherEdgeHexStillReached", 1, {{3, 5}, {2, 5}, {1, 5}, {1, 6}}, {}, {{1, 4}}, {3, 5}, false, true},
    {"HexOfNobodyCuts", 1, {{3, 5}, {1, 5}}, {{2, 5}}, {}, {3, 5}, false, false},
    {"RussianChainToColumn14", 2, {{12, 5}, {13, 5}, {14, 5}}, {}, {}, {12, 5}, false, true},
    {"GermanChainToColumn14Useless", 1, {{12, 5}, {13, 5}, {14, 5}}, {}, {}, {12, 5}, false, false},
};

class Supply : public ::testing::TestWithParam<SupplyCase> {};

TEST_P(Supply, FindsOrNotAndLeavesNoMark) {
  const SupplyCase& c = GetParam();
  TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, 3 - c.side);
  game.Owner = c.side;
  for (const auto& [col, row] : c.own) game.Hexes[col][row].Owner = c.side;
  for (const auto& [col, row] : c.nobody) game.Hexes[col][row].Owner = 0;
  int id = 10;
  for (const auto& [col, row] : c.enemies) AddCounter(game, id++, 3 - c.side, 1, MakeGrid(col, row));
  AddCounter(game, 1, c.side, 1, MakeGrid(c.start.first, c.start.second));
  if (c.objectiveCity) game.Hexes[c.start.first][c.start.second].MainTerrain = kObjectiveCity;
  game.SelCounter = 1;

  EXPECT_EQ(SupplyTest(game, c.start.first, c.start.second), c.found);
  EXPECT_EQ(game.PathFound, c.found);
  EXPECT_EQ(VisitedCount(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Supply, ::testing::ValuesIn(kSupplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SupplySearch, DepthFirstInSideOrderStopsAtTheFirstEdgeHex) {
  TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, 2);
  // From (3,5) the south-west neighbour (2,5) comes before the north-west
  // one (2,4); from (2,5) the north neighbour (2,4) comes before the
  // north-west one (1,5); from (2,4) the south-west (1,5) before (1,4).
  for (const Hex& own : std::vector<Hex>{{3, 5}, {2, 5}, {2, 4}, {1, 4}, {1, 5}}) {
    game.Hexes[own.first][own.second].Owner = 1;
  }
  AddCounter(game, 1, 1, 1, "03,05");
  game.SelCounter = 1;
  game.PathFound = false;
  PathControl(game, 3, 5);
  EXPECT_TRUE(game.PathFound);
  // (3,5) -> (2,5) -> (2,4) -> (1,5): found there, so (1,4) is never entered.
  std::vector<Hex> visited;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      if (game.Hexes[c][r].Visited) visited.emplace_back(c, r);
    }
  }
  EXPECT_EQ(visited, (std::vector<Hex>{{1, 5}, {2, 4}, {2, 5}, {3, 5}}));
  PathReset(game);
  EXPECT_EQ(VisitedCount(game), 0);
}

TEST(SupplySearch, FruitlessSearchEntersEveryReachableHexOnce) {
  // An open map without a reachable edge: a search that entered hexes again
  // from other branches would never end.
  TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, 1);
  for (int r = 1; r <= kRows; ++r) game.Hexes[1][r].Owner = 0;
  AddCounter(game, 1, 1, 1, "07,05");
  game.SelCounter = 1;
  game.Owner = 1;
  game.PathFound = false;
  PathControl(game, 7, 5);
  EXPECT_FALSE(game.PathFound);
  EXPECT_EQ(VisitedCount(game), (kColumns - 1) * kRows);
  PathReset(game);
  EXPECT_EQ(VisitedCount(game), 0);
}

TEST(SupplySearch, StepsOnlyAlongTheEnteredHexsOwnList) {
  TestGame t;
  Game& game = t.game;
  testing::FillSmallMap(game, 2);
  for (const Hex& own : std::vector<Hex>{{3, 5}, {2, 5}, {1, 5}}) game.Hexes[own.first][own.second].Owner = 1;
  AddCounter(game, 1, 1, 1, "03,05");
  game.SelCounter = 1;
  EXPECT_TRUE(SupplyTest(game, 3, 5));
  // (1,5) still lists (2,5), but (2,5) no longer lists (1,5).
  for (int k = 1; k <= 6; ++k) {
    if (game.Hexes[2][5].Side[k].substr(0, 5) == "01,05") game.Hexes[2][5].Side[k] = kEdgeEntry;
  }
  EXPECT_FALSE(SupplyTest(game, 3, 5));
}

}  // namespace
}  // namespace veldor
