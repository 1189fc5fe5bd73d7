// Deploying counters from the Reinforcement Box onto set-up hexes, and
// taking a deployment back.
#include <gtest/gtest.h>

#include <vector>

#include "data/text_fields.h"
#include "data/ui.h"
#include "rules/reinforcement/deployment.h"
#include "rules/turn/counter_init.h"
#include "reinforcement/box_fixture.h"

namespace veldor {
namespace {

using testing::AddBoxedCounter;
using testing::AddCounter;
using testing::ExpectSound;
using testing::TestGame;

// German Reinforcement phase: counters 1, 2, 3 in the German box; own set-up
// hexes (3,3) (12) and (4,4) (13), an own victory hex (6,6) (11) and a
// Russian set-up hex (8,5).
class Deployment : public TestGame {
 public:
  // Hex (8,5) keeps set-up terrain 12 but is handed to side 2. A refusal there therefore comes
  // from the hex's owner, not its terrain.
  Deployment() {
    testing::FillSmallMap(game, 1);
    game.Phase = "Reinforcement";
    game.Owner = 1;
    game.Hexes[3][3].SecondTerrain = 12;
    game.Hexes[4][4].SecondTerrain = 13;
    game.Hexes[6][6].SecondTerrain = 11;
    game.Hexes[8][5].SecondTerrain = 12;
    game.Hexes[8][5].Owner = 2;
    for (int id : {1, 2, 3}) AddBoxedCounter(game, Box::Rnf, id, 1);
  }

  void Pick(int slot) { RnfBoxMouseDown(game, 1, 1, 0, (slot - 1) * 585.0 + 100.0, 100.0); }

  // Sets the current hex directly and calls the phase handler, so no mouse-to-hex conversion takes
  // part.
  void Click(int col, int row) {
    game.CurCol = col;
    game.CurRow = row;
    PhaseReinforcementControl(game);
  }

  // RnfBoxList[1] is used from index 1, with element 0 skipped. With RnfBoxCount[1] == 2 this
  // returns elements [1] and [2].
  std::vector<int> Box() const {
    return {game.RnfBoxList[1].begin() + 1, game.RnfBoxList[1].begin() + 1 + game.RnfBoxCount[1]};
  }
};

struct DeployCase {
  const char* name;
  int slot;
  int col;
  int row;
  int alreadyThere;     // own counters standing on the hex before the phase
  const char* refusal;  // nullptr when the counter is deployed
  std::vector<int> boxAfter;
};

// A refusal leaves the box as it was. A deployment removes the picked id, and the later ids close
// up. Two counters already on a set-up hex refuse a third, but one does not.
const DeployCase kDeployCases[] = {
    {"OtherSidesSetupHex", 1, 8, 5, 0, "Choose a Setup hex", {1, 2, 3}},
    {"OwnVictoryHexIsNoSetupHex", 1, 6, 6, 0, "Choose a Setup hex", {1, 2, 3}},
    {"PlainOwnHex", 2, 5, 5, 0, "Choose a Setup hex", {1, 2, 3}},
    {"OffTheMap", 2, 0, 0, 0, "Choose a Setup hex", {1, 2, 3}},
    {"FullSetupHex", 3, 3, 3, 2, "Running Overstack in hex", {1, 2, 3}},
    {"SetupHexWithOneCounter", 2, 3, 3, 1, nullptr, {1, 3}},
    {"FirstOfThreeClosesUp", 1, 3, 3, 0, nullptr, {2, 3}},
    {"LastSlotMovesNoOther", 3, 4, 4, 0, nullptr, {1, 2}},
};

class DeployCases : public ::testing::TestWithParam<DeployCase> {};

TEST_P(DeployCases, PlacesOrRefuses) {
  const DeployCase& c = GetParam();
  Deployment t;
  Game& game = t.game;
  // Ids start at 20 so they never clash with the boxed counters 1 to 3.
  for (int k = 0; k < c.alreadyThere; ++k) AddCounter(game, 20 + k, 1, 1, MakeGrid(c.col, c.row));
  const int id = c.slot;
  t.Pick(c.slot);
  // Asserted because the click that follows acts only on a selected counter.
  ASSERT_TRUE(game.CounterSelected);
  t.Click(c.col, c.row);

  EXPECT_EQ(t.Box(), c.boxAfter);
  // The entry just past the count must be 0, so the freed slot is cleared rather than left holding
  // a stale id. For example, {1,2,3} becomes {2,3,0}.
  EXPECT_EQ(game.RnfBoxList[1][c.boxAfter.size() + 1], 0);
  for (size_t k = 0; k < c.boxAfter.size(); ++k) {
    const CounterPicture& picture = game.Main.Cnt[c.boxAfter[k]];
    EXPECT_EQ(picture.container, Container::RnfBox);
    // Each remaining picture is redrawn at 585 times its 0-based position, so a counter that
    // closes up moves on screen too.
    EXPECT_EQ(picture.Left, 585.0 * k) << "slot " << k + 1;
  }
  const CounterRecord& counter = game.Counters[id];
  if (c.refusal != nullptr) {
    EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{c.refusal});
    // On a refusal the counter stays selected in its slot, so the player can simply click another
    // hex.
    EXPECT_TRUE(game.CounterSelected);
    EXPECT_EQ(game.SelCounter, id);
    EXPECT_EQ(game.RnfBoxSlot[1], c.slot);
    EXPECT_EQ(counter.Grid, "Rnf");
    EXPECT_FALSE(counter.Moved);
    EXPECT_EQ(game.Hexes[c.col][c.row].StackCount, c.alreadyThere);
  } else {
    EXPECT_TRUE(t.ui.shown.empty()) << t.ui.LastText();
    EXPECT_FALSE(game.CounterSelected);
    EXPECT_FALSE(game.Main.IsSelect.Visible);
    EXPECT_EQ(counter.Grid, MakeGrid(c.col, c.row));
    EXPECT_EQ(counter.StartGrid, "Rnf");
    EXPECT_TRUE(counter.Moved);
    // Index 1 is the top of the stack. A deployed counter lands there, above any counter that was
    // already on the hex.
    EXPECT_EQ(game.Hexes[c.col][c.row].Stack[1], id);
    EXPECT_EQ(game.Hexes[c.col][c.row].StackCount, c.alreadyThere + 1);
    EXPECT_EQ(game.Main.Cnt[id].container, Container::Map);
    EXPECT_TRUE(game.Main.IsMoved[id].Visible);
    EXPECT_EQ(game.Main.IsMoved[id].Left, game.Main.Cnt[id].Left);
    EXPECT_EQ(game.Main.IsMoved[id].Top, game.Main.Cnt[id].Top);
  }
  ExpectSound(game);
}

INSTANTIATE_TEST_SUITE_P(Deployment, DeployCases, ::testing::ValuesIn(kDeployCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Queued answers are used one prompt at a time. The first take-back gets Cancel and keeps the
// deployment; the second gets Ok and returns counter 1. The counter goes to the end of the box,
// slot 3, so its Left is 2*585.
TEST(DeploymentTakeBack, CancelKeepsItOkSendsItToTheEndOfTheBox) {
  Deployment t;
  Game& game = t.game;
  t.Pick(1);
  t.Click(3, 3);
  t.ui.Answer({kAnswerCancel, kAnswerOk});
  t.Click(3, 3);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_EQ(t.Box(), (std::vector<int>{2, 3}));

  t.Click(3, 3);
  EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{"Abort unit deployment ?", "Abort unit deployment ?"}));
  EXPECT_EQ(t.Box(), (std::vector<int>{2, 3, 1}));
  const CounterRecord& counter = game.Counters[1];
  EXPECT_EQ(counter.Grid, "Rnf");
  EXPECT_EQ(counter.StartGrid, "Rnf");
  EXPECT_FALSE(counter.Moved);
  EXPECT_FALSE(game.Main.IsMoved[1].exists);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_EQ(game.Hexes[3][3].StackCount, 0);
  EXPECT_EQ(game.Main.Cnt[1].container, Container::RnfBox);
  EXPECT_EQ(game.Main.Cnt[1].Left, 2 * 585.0);
  ExpectSound(game);

  // Back in the box, it can be deployed again from its new slot.
  t.Pick(3);
  // Counter 1 now sits in slot 3 and deploys from there like any boxed counter.
  t.Click(4, 4);
  EXPECT_EQ(game.Counters[1].Grid, "04,04");
  EXPECT_EQ(t.Box(), (std::vector<int>{2, 3}));
}

// A take-back removes the top counter. Counter 2, deployed last, sits at Stack[1], so it returns
// first, giving {3,2}. Counter 1 stays Moved on the hex until its own take-back.
TEST(DeploymentTakeBack, TwoOnOneHexComeBackTopFirst) {
  Deployment t;
  Game& game = t.game;
  t.Pick(1);
  t.Click(3, 3);
  t.Pick(1);  // counter 2 has moved up to slot 1
  t.Click(3, 3);
  ASSERT_EQ(game.Hexes[3][3].Stack[1], 2);
  ASSERT_EQ(game.Hexes[3][3].Stack[2], 1);

  t.Click(3, 3);
  EXPECT_EQ(t.Box(), (std::vector<int>{3, 2}));
  EXPECT_EQ(game.Hexes[3][3].StackCount, 1);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_EQ(game.Counters[1].Grid, "03,03");
  ExpectSound(game);

  t.Click(3, 3);
  EXPECT_EQ(t.Box(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(game.Hexes[3][3].StackCount, 0);
  // Each take-back asks once, so two take-backs produced two prompts.
  EXPECT_EQ(t.ui.Texts().size(), 2u);
  ExpectSound(game);
}

// Clicks on a counter placed before the phase, the other side's counter, an empty hex and a hex
// off the map all ask nothing and change nothing.
TEST(DeploymentTakeBack, SilentWithoutADeploymentOfThisPhase) {
  Deployment t;
  Game& game = t.game;
  AddCounter(game, 20, 1, 1, "03,03");  // stood there before the phase
  AddCounter(game, 21, 2, 1, "05,05");
  t.Click(3, 3);
  t.Click(5, 5);
  t.Click(7, 7);
  t.Click(0, 0);
  EXPECT_TRUE(t.ui.shown.empty());
  EXPECT_EQ(game.Hexes[3][3].Stack[1], 20);
  EXPECT_EQ(t.Box(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(game.CounterSelected);

  // After the phase end a deployment is final.
  t.Pick(2);
  t.Click(4, 4);
  // After CounterInit, counter 2's StartGrid is its hex rather than "Rnf", so the next click no
  // longer treats it as this phase's deployment.
  CounterInit(game);
  t.Click(4, 4);
  EXPECT_TRUE(t.ui.shown.empty());
  EXPECT_EQ(game.Counters[2].StartGrid, "04,04");
  EXPECT_EQ(game.Hexes[4][4].Stack[1], 2);
  ExpectSound(game);
}

}  // namespace
}  // namespace veldor
