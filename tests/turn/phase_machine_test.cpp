/*
 * Tests EndPhaseClick, the End Phase button, and PhaseText. A table of phase, combat step, side
 * and box contents drives one case per row, answered with a scripted OK or Cancel. Each case
 * checks the question asked, the next phase and step, and the status panel text. It also checks
 * whether the end-of-phase reset ran, the info panel caption, and any announcement. Further cases
 * cover refusals for overstacked units and for combats still waiting, the game-over close, and a
 * combat step that matches no branch.
 */
#include <gtest/gtest.h>

#include "rules/turn/phase_machine.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::TestGame;

// A small game in some phase of `side`'s player turn: one counter of that side
// on 04,04, marked as replaced and with 05,04 in its path, so that the
// end-of-phase reset shows whether it ran.
struct InPhase : TestGame {
  // The map is given to the other side (3 - side), so the reset shows itself by handing hex 05,04
  // to the moving side; panel 2 and the caption start as "before" so that a redraw can be told
  // apart from no change.
  InPhase(int side, const std::string& phase, const std::string& step = "Declare") {
    FillSmallMap(game, 3 - side);
    game.Owner = side;
    game.Phase = phase;
    game.CombatStep = step;
    game.PanelTurn = 1;
    game.PanelPhase = 2;
    Panel(game, 2) = "before";
    game.Main.InfoPanelCaption = "before";
    AddCounter(game, 5, side, 1, "04,04");
    game.Counters[5].Replaced = true;
    game.Counters[5].Path[1] = "05,04";
  }
  // True only when the reset has cleared Replaced and passed 05,04 from the other side to the
  // moving side.
  bool ResetRan() const { return !game.Counters[5].Replaced && game.Hexes[5][4].Owner == game.Owner; }
  // One declared combat; this count decides whether Combat Declare goes on to Execute and whether
  // Combat Execute is refused.
  void DeclareCombat() {
    game.CombatCount = 1;
    game.Combats[1].Defender.Grid = "06,06";
    game.Combats[1].InitialOdd = 2;
    game.Combats[1].FinalOdd = 2;
  }
};

struct EndCase {
  const char* phase;
  const char* step;
  int side;
  // rnfCount and repPoints are stored as the moving side's box count and replacement points; only
  // a positive value switches to the "They are still" question.
  int rnfCount;
  int repPoints;
  // The number of combats declared before the click; it is expected unchanged afterwards in every
  // row.
  int combats;
  const char* question;  // nullptr: none asked
  const char* nextPhase;
  const char* nextStep;
  const char* text;
  // Whether the end-of-phase reset is expected, as measured by ResetRan.
  bool reset;
  bool announced;  // the new phase is also shown in an information box
  const char* caption;
};

// German Replacement leads to Panzer and Russian Replacement to Rail, and both Panzer and Rail
// lead to Combat Declare. Combat Declare leads to Movement with no combats or to Combat Execute
// with one, and Combat Execute with none left asks nothing. The reset runs everywhere except after
// Combat Declare, and RepPoints of -1 gets the plain question.
const EndCase kEndCases[] = {
    {"Reinforcement", "", 1, 0, 0, 0, "Ok to end German Reinforcement Phase ?", "Replacement", "",
     "German Replacement Phase", true, false, "Available Units"},
    {"Reinforcement", "", 2, 2, 0, 0, "They are still units in the Reinforcement Box. Continue anyway ?",
     "Replacement", "", "Russian Replacement Phase", true, false, "Available Units"},
    {"Replacement", "", 1, 0, 2, 0, "They are still available replacement points. Continue anyway ?", "Panzer",
     "", "German Panzer Phase", true, false, "Movement Infos"},
    {"Replacement", "", 2, 0, 0, 0, "Ok to end Russian Replacement Phase ?", "Rail", "", "Russian Rail Phase",
     true, false, "Movement Infos"},
    {"Replacement", "", 1, 0, -1, 0, "Ok to end German Replacement Phase ?", "Panzer", "",
     "German Panzer Phase", true, false, "Movement Infos"},
    {"Panzer", "", 1, 0, 0, 0, "Ok to end German Panzer Movement Phase ?", "Combat", "Declare",
     "German Combat Phase", true, false, "Combat Infos"},
    {"Rail", "", 2, 0, 0, 0, "Ok to end Russian Rail Movement Phase ?", "Combat", "Declare",
     "Russian Combat Phase", true, false, "Combat Infos"},
    // The question follows the side, not the word the phase holds.
    {"Panzer", "", 2, 0, 0, 0, "Ok to end Russian Rail Movement Phase ?", "Combat", "Declare",
     "Russian Combat Phase", true, false, "Combat Infos"},
    {"Combat", "Declare", 1, 0, 0, 0, "Ok to end German Combat Designation Phase ?", "Movement", "Declare",
     "German Movement Phase", false, true, "Movement Infos"},
    {"Combat", "Declare", 2, 0, 0, 1, "Ok to end Russian Combat Designation Phase ?", "Combat", "Execute",
     "Russian Combat Phase", false, false, "Combat Infos"},
    {"Combat", "Execute", 1, 0, 0, 0, nullptr, "Movement", "Execute", "German Movement Phase", true, true,
     "Movement Infos"},
};

TEST(EndPhaseClick, OkEndsThePhaseWithItsQuestionResetAndStatusText) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(std::string(c.phase) + "/" + c.step + " side " + std::to_string(c.side));
    InPhase t(c.side, c.phase, c.step);
    t.game.RnfBoxCount[c.side] = c.rnfCount;
    t.game.RepPoints[c.side] = c.repPoints;
    if (c.combats > 0) t.DeclareCombat();
    t.ui.Answer({kAnswerOk});

    EndPhaseClick(t.game);

    std::vector<std::string> expected;
    if (c.question != nullptr) expected.push_back(c.question);
    if (c.announced) expected.push_back(c.text);
    // When an announcement is made it follows the question, so the question comes first in the
    // expected list.
    EXPECT_EQ(t.ui.Texts(), expected);
    if (c.announced) {
      EXPECT_EQ(t.ui.shown.back().kind, MessageKind::Information);
    }
    EXPECT_EQ(t.game.Phase, c.nextPhase);
    EXPECT_EQ(t.game.CombatStep, c.nextStep);
    EXPECT_EQ(Panel(t.game, 2), c.text);
    EXPECT_EQ(t.ResetRan(), c.reset);
    EXPECT_EQ(t.game.Main.InfoPanelCaption, c.caption);
    EXPECT_EQ(t.game.CombatCount, c.combats);
    EXPECT_TRUE(t.game.Main.open);
  }
}

TEST(EndPhaseClick, CancelChangesNothingButRedrawsTheFrame) {
  for (const EndCase& c : kEndCases) {
    // The Combat Execute row asks nothing, so there is no prompt for Cancel to answer.
    if (c.question == nullptr) continue;
    SCOPED_TRACE(std::string(c.phase) + "/" + c.step + " side " + std::to_string(c.side));
    InPhase t(c.side, c.phase, c.step);
    t.game.RnfBoxCount[c.side] = c.rnfCount;
    t.game.RepPoints[c.side] = c.repPoints;
    if (c.combats > 0) t.DeclareCombat();
    t.ui.Answer({kAnswerCancel});

    EndPhaseClick(t.game);

    EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{c.question});
    EXPECT_EQ(t.game.Phase, c.phase);
    EXPECT_EQ(t.game.CombatStep, c.step);
    EXPECT_EQ(Panel(t.game, 2), "before");
    EXPECT_FALSE(t.ResetRan());
    EXPECT_EQ(t.game.CombatCount, c.combats);
    // The caption is recomputed from the unchanged phase, so it no longer reads "before" even
    // though nothing else changed.
    EXPECT_NE(t.game.Main.InfoPanelCaption, "before");
  }
}

TEST(EndPhaseClick, OverstackedSideIsRefusedWithoutAQuestion) {
  InPhase t(1, "Panzer");
  // Two German counters on a Russian hex: the counters' side counts.
  AddCounter(t.game, 6, 1, 1, "08,08");
  AddCounter(t.game, 7, 1, 2, "08,08");
  t.game.Hexes[8][8].Owner = 2;

  EndPhaseClick(t.game);

  // Only the Critical box is shown: the refusal comes before any question, and the caption stays
  // "before", unlike after a Cancel.
  ASSERT_EQ(t.ui.shown.size(), 1u);
  EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_EQ(t.ui.shown[0].text, "There are overstacked units");
  EXPECT_EQ(t.game.Phase, "Panzer");
  EXPECT_EQ(Panel(t.game, 2), "before");
  EXPECT_FALSE(t.ResetRan());
  EXPECT_EQ(t.game.Main.InfoPanelCaption, "before");
}

TEST(EndPhaseClick, TheOtherSidesStackDoesNotBlock) {
  InPhase t(1, "Panzer");
  // The same two-counter stack made of the other side's counters is not counted, so the normal
  // question follows.
  AddCounter(t.game, 26, 2, 1, "08,08");
  AddCounter(t.game, 27, 2, 2, "08,08");
  t.ui.Answer({kAnswerOk});
  EndPhaseClick(t.game);
  EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Ok to end German Panzer Movement Phase ?"});
  EXPECT_EQ(t.game.Phase, "Combat");
}

TEST(EndPhaseClick, CombatsLeftInTheExecutionStepAreRefused) {
  InPhase t(2, "Combat", "Execute");
  t.DeclareCombat();

  EndPhaseClick(t.game);

  ASSERT_EQ(t.ui.shown.size(), 1u);
  EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_EQ(t.ui.shown[0].text, "They are still combats waiting for execution");
  EXPECT_EQ(t.game.Phase, "Combat");
  EXPECT_EQ(t.game.CombatStep, "Execute");
  EXPECT_EQ(t.game.CombatCount, 1);
  EXPECT_FALSE(t.ResetRan());
  // Even though the click is refused, the caption is redrawn from the phase.
  EXPECT_EQ(t.game.Main.InfoPanelCaption, "Combat Infos");
}

TEST(EndPhaseClick, GameOverClosesTheWindowWithoutAQuestion) {
  InPhase t(2, "End");
  EndPhaseClick(t.game);
  EXPECT_TRUE(t.ui.shown.empty());
  // Phase "End" closes the game window once, asks nothing and skips the reset.
  EXPECT_FALSE(t.game.Main.open);
  EXPECT_EQ(t.ui.gameWindowClosed, 1);
  EXPECT_FALSE(t.ResetRan());
}

TEST(EndPhaseClick, UnknownCombatStepTakesNoBranch) {
  // An empty CombatStep matches neither Declare nor Execute: nothing is asked and the phase stays,
  // but the caption is still redrawn.
  InPhase t(1, "Combat", "");
  EndPhaseClick(t.game);
  EXPECT_TRUE(t.ui.shown.empty());
  EXPECT_EQ(t.game.Phase, "Combat");
  EXPECT_EQ(t.game.Main.InfoPanelCaption, "Combat Infos");
}

TEST(PhaseText, SideNamePhaseAndPhaseWord) {
  TestGame t;
  FillSmallMap(t.game);
  t.game.Owner = 2;
  t.game.Phase = "Rail";
  // The text is the side name, then the Phase word, then "Phase"; it names neither a movement kind
  // nor a combat step.
  EXPECT_EQ(PhaseText(t.game), "Russian Rail Phase");
  t.game.Owner = 1;
  t.game.Phase = "Reinforcement";
  EXPECT_EQ(PhaseText(t.game), "German Reinforcement Phase");
}

}  // namespace
}  // namespace veldor
