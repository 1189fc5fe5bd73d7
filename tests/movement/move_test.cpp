// Whole moves on the small map: selection, the end of a move, zones of
// control, stacking, the six-hex limit and taking a move back.
#include <gtest/gtest.h>

#include "data/text_fields.h"
#include "data/ui.h"
#include "map/geometry.h"
#include "rules/movement/movement.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::TestGame;

// Counter types passed to AddCounter; only kArmour may move in the Panzer phase.
constexpr int kInfantry = 1;
constexpr int kArmour = 2;

// The fixture is a small map owned by side 1, in the Movement phase with side 1 to move.
class Movement : public ::testing::Test {
 protected:
  TestGame t;
  Game& game = t.game;

  void SetUp() override {
    testing::FillSmallMap(game, 1);
    game.Phase = "Movement";
    game.Owner = 1;
  }

  // Every click, whether it selects or steps, goes through PhaseMovementControl, which reads the
  // hex from CurCol and CurRow.
  void Click(int col, int row) {
    game.CurCol = col;
    game.CurRow = row;
    PhaseMovementControl(game);
  }

  // Selects the counter at `from` and steps through `hexes`.
  void Move(std::pair<int, int> from, std::initializer_list<std::pair<int, int>> hexes) {
    Click(from.first, from.second);
    for (const auto& [c, r] : hexes) Click(c, r);
  }

  // Checks the counter's grid and that it tops its hex's stack. It then checks that its screen
  // position matches HexComputePosition, which leaves its result in PosLeft and PosTop.
  void ExpectAt(int id, int col, int row) {
    EXPECT_EQ(game.Counters[id].Grid, MakeGrid(col, row));
    EXPECT_EQ(game.Hexes[col][row].Stack[1], id);
    HexComputePosition(game, col, row);
    EXPECT_EQ(game.Main.Cnt[id].Left, game.PosLeft);
    EXPECT_EQ(game.Main.Cnt[id].Top, game.PosTop);
  }
};

TEST_F(Movement, SelectionShowsNameStepAndPoints) {
  // Selecting fills MovementInfo with the counter's name and three figures set by these AddCounter
  // arguments, and shows no message.
  AddCounter(game, 3, 1, kInfantry, "05,05", "06 04", "05 03", 2, 2);
  Click(5, 5);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_EQ(game.SelCounter, 3);
  EXPECT_TRUE(game.Main.IsSelect.Visible);
  EXPECT_EQ(game.Main.MovementInfo, (std::array<std::string, 4>{"Ge unit 3", "2", "3", "3"}));
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST_F(Movement, SelectionRefusals) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  AddCounter(game, 2, 2, kArmour, "07,05");

  // Nothing to select, or the other side's counter: silent.
  Click(6, 6);
  Click(7, 5);
  Click(0, 0);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(t.ui.shown.empty());

  // In the Panzer phase infantry is refused with a message, and MovementInfo[0] shows "...".
  game.Phase = "Panzer";
  Click(5, 5);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Only German Armors can move during this phase"});
  EXPECT_EQ(game.Main.MovementInfo[0], "...");
}

TEST_F(Movement, OwnHexBeforeAnyStepDeselectsWithoutMarker) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  Click(5, 5);
  // Clicking the counter's own hex before any step deselects it with no Moved flag and no marker,
  // and blanks the four info fields.
  Click(5, 5);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_FALSE(game.Counters[1].Moved);
  EXPECT_FALSE(game.Main.IsMoved[1].exists);
  EXPECT_FALSE(game.Main.IsSelect.Visible);
  EXPECT_EQ(game.Main.MovementInfo, (std::array<std::string, 4>{" ", " ", " ", " "}));
  // Selected again, it has its points and no take-back question.
  Click(5, 5);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_EQ(game.MPLeft, 4.0f);
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST_F(Movement, OwnHexAfterStepsEndsWithMovedMarker) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  Move({5, 5}, {{5, 4}, {5, 3}});
  ASSERT_TRUE(game.CounterSelected);
  // A second click on the hex just reached ends the move, sets Moved and places the marker at the
  // counter's own Left.
  Click(5, 3);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_TRUE(game.Main.IsMoved[1].exists);
  EXPECT_TRUE(game.Main.IsMoved[1].Visible);
  EXPECT_EQ(game.Main.IsMoved[1].Left, game.Main.Cnt[1].Left);
  EXPECT_EQ(game.Counters[1].Path[1], "05,04");
  EXPECT_EQ(game.Counters[1].Path[2], "05,03");
  // Path holds one entry per entered hex from index 1 and leaves the rest blank. StartGrid keeps
  // the hex where the move began.
  EXPECT_EQ(game.Counters[1].Path[3], kBlank);
  EXPECT_EQ(game.Counters[1].StartGrid, "05,05");
  ExpectAt(1, 5, 3);
}

TEST_F(Movement, StepRefusalsKeepSelectionAndChangeNothing) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  AddCounter(game, 2, 2, kInfantry, "05,04");  // enemy on the north neighbour
  AddCounter(game, 3, 1, kInfantry, "04,05");  // own pair on the south-west neighbour
  AddCounter(game, 4, 1, kInfantry, "04,05");
  Click(5, 5);
  // Clearing drops any selection messages, so only the refusals are compared.
  t.ui.Clear();
  // The refusals come in this order: not a neighbour, no hex, an own pair (overstack), and an
  // enemy hex.
  Click(5, 7);  // not a neighbour
  Click(0, 0);  // no hex
  Click(4, 5);
  Click(5, 4);
  const std::string adjacent = "Choose an adjacent empty hex or deselect current unit";
  EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{adjacent, adjacent, "Running Overstack in hex", adjacent}));
  EXPECT_TRUE(game.CounterSelected);
  // No refusal spends points or adds to the path.
  EXPECT_EQ(game.MPLeft, 4.0f);
  EXPECT_EQ(game.PathCount, 0);
  EXPECT_EQ(game.Counters[1].Path[1], kBlank);
  ExpectAt(1, 5, 5);
  ExpectAt(2, 5, 4);
  EXPECT_EQ(game.Hexes[4][5].StackCount, 2);
  EXPECT_EQ(game.Hexes[4][5].Stack[1], 4);
  EXPECT_EQ(game.Hexes[5][4].StackCount, 1);
}

TEST_F(Movement, ZoneOfControlStopsOnEntryNotOnLeaving) {
  // This counter starts with 9 points, and each clear step here costs one.
  AddCounter(game, 1, 1, kInfantry, "05,05", "04", "09", 1, 1);
  AddCounter(game, 2, 2, kInfantry, "06,05");  // next to the start hex
  Move({5, 5}, {{4, 5}});                      // leaves the zone: goes on
  EXPECT_TRUE(game.CounterSelected);
  Click(5, 6);  // next to the enemy again: stops there
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(game.Counters[1].Moved);
  // Two steps spent 2 of the 9, and the zone ends the move with 7 still left.
  EXPECT_EQ(game.MPLeft, 7.0f);
  ExpectAt(1, 5, 6);
}

TEST_F(Movement, OwnCounterPassedThroughAndStoppedOn) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  AddCounter(game, 2, 1, kInfantry, "05,04");
  // Entering a hex that holds an own counter puts the mover on top of it.
  Move({5, 5}, {{5, 4}});
  EXPECT_EQ(game.Hexes[5][4].StackCount, 2);
  EXPECT_EQ(game.Hexes[5][4].Stack[1], 1);
  // Leaving pops the mover, so the other counter is the top again.
  Click(5, 3);
  ExpectAt(1, 5, 3);
  ExpectAt(2, 5, 4);
  EXPECT_EQ(game.Hexes[5][4].StackCount, 1);

  // Back onto the own counter, and the move ends there: the stack stays.
  Click(5, 4);
  Click(5, 4);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_EQ(game.Hexes[5][4].StackCount, 2);
  EXPECT_EQ(game.Hexes[5][4].Stack[1], 1);
  EXPECT_EQ(game.Hexes[5][4].Stack[2], 2);
  // The top counter stands offset in front of the bottom one.
  EXPECT_EQ(game.Main.Cnt[1].Left, game.Main.Cnt[2].Left - 78.5);
  EXPECT_EQ(game.Main.Cnt[1].Top, game.Main.Cnt[2].Top - 137.5);
  EXPECT_GT(game.Main.Cnt[1].z, game.Main.Cnt[2].z);
  EXPECT_TRUE(t.ui.shown.empty());
}

TEST_F(Movement, MoveEndsAfterSixHexesWhateverPointsAreLeft) {
  // 20 points are far more than six steps cost.
  AddCounter(game, 1, 1, kInfantry, "05,10", "04", "20", 1, 1);
  Move({5, 10}, {{5, 9}, {5, 8}, {5, 7}, {5, 6}, {5, 5}});
  EXPECT_TRUE(game.CounterSelected);
  // The sixth step ends the move with 14 points left.
  Click(5, 4);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_EQ(game.MPLeft, 14.0f);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(game.Counters[1].Path[k], MakeGrid(5, 10 - k));
  // A further click asks to take the move back; it enters nothing.
  t.ui.Answer({kAnswerCancel});
  Click(5, 4);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Abort unit move ?"});
  ExpectAt(1, 5, 4);
}

TEST_F(Movement, TakeBackRestoresStartHexPathAndFullPoints) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  Move({5, 5}, {{5, 4}, {6, 3}});
  Click(6, 3);
  ASSERT_TRUE(game.Counters[1].Moved);

  // Cancel keeps the finished move and deselects the counter.
  t.ui.Answer({kAnswerCancel});
  Click(6, 3);
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_FALSE(game.CounterSelected);
  ExpectAt(1, 6, 3);

  t.ui.Clear();
  // Ok returns the counter to its StartGrid and clears Path, PathCount, Moved and the marker. It
  // also empties the hex the counter left.
  t.ui.Answer({kAnswerOk});
  Click(6, 3);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Abort unit move ?"});
  EXPECT_FALSE(game.Counters[1].Moved);
  EXPECT_FALSE(game.Main.IsMoved[1].exists);
  EXPECT_FALSE(game.CounterSelected);
  EXPECT_EQ(game.PathCount, 0);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(game.Counters[1].Path[k], kBlank);
  EXPECT_EQ(game.Hexes[6][3].StackCount, 0);
  ExpectAt(1, 5, 5);
  // CurCol and CurRow keep the clicked hex, not the start hex.
  EXPECT_EQ(game.CurCol, 6);
  EXPECT_EQ(game.CurRow, 3);

  // Selected again, the counter has its full points back.
  Click(5, 5);
  EXPECT_TRUE(game.CounterSelected);
  EXPECT_EQ(game.MPLeft, 4.0f);
}

TEST_F(Movement, TakeBackRefusedWhenStartHexHoldsTwo) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  AddCounter(game, 2, 1, kInfantry, "05,06");
  AddCounter(game, 3, 1, kInfantry, "04,05");
  // The repeated hex ends each move. Counters 2 and 3 then fill 5,5 once counter 1 has left it.
  Move({5, 5}, {{5, 4}, {5, 4}});
  Move({5, 6}, {{5, 5}, {5, 5}});
  Move({4, 5}, {{5, 5}, {5, 5}});  // two counters now fill the start hex
  ASSERT_EQ(game.Hexes[5][5].StackCount, 2);
  ASSERT_TRUE(t.ui.shown.empty()) << t.ui.LastText();

  t.ui.Answer({kAnswerOk});
  // The take-back is agreed to but refused because the start hex holds two. The overstack message
  // follows and the move stands.
  Click(5, 4);
  EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{"Abort unit move ?", "Running Overstack in hex"}));
  EXPECT_TRUE(game.Counters[1].Moved);
  EXPECT_TRUE(game.Main.IsMoved[1].exists);
  EXPECT_EQ(game.Counters[1].Path[1], "05,04");
  ExpectAt(1, 5, 4);
  EXPECT_EQ(game.Hexes[5][5].StackCount, 2);
  EXPECT_EQ(game.CurCol, 5);
  EXPECT_EQ(game.CurRow, 4);
}

TEST_F(Movement, TakeBackTestsTheStartHexNotTheClickedOne) {
  AddCounter(game, 1, 1, kInfantry, "05,05");
  AddCounter(game, 2, 1, kInfantry, "05,03");
  Move({5, 5}, {{5, 4}, {5, 3}});
  Click(5, 3);  // ends on top of the other counter: the clicked hex holds two
  t.ui.Answer({kAnswerOk});
  // The start hex 5,5 is empty, so the take-back goes ahead and the clicked hex drops to one
  // counter.
  Click(5, 3);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Abort unit move ?"});
  ExpectAt(1, 5, 5);
  ExpectAt(2, 5, 3);
  EXPECT_EQ(game.Hexes[5][3].StackCount, 1);
}

}  // namespace
}  // namespace veldor
