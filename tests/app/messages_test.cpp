/*
 * Checks the message boxes against a scripted UI. A question stores the player's scripted answer
 * in MsgAnswer, while information and critical boxes always leave it at 1 and record their kind
 * and text.
 */
#include <gtest/gtest.h>

#include "data/messages.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

TEST(MessageBoxes, QuestionAnswerGoesToMsgAnswer) {
  TestGame t;
  // The scripted answers are consumed in order, one per question.
  t.ui.Answer({kAnswerOk, kAnswerCancel});
  MessageQuestion(t.game, "Abort current game ?");
  EXPECT_EQ(t.game.MsgAnswer, 1);
  MessageQuestion(t.game, "Abort current game ?");
  EXPECT_EQ(t.game.MsgAnswer, 2);
}

TEST(MessageBoxes, InformationAndCriticalAlwaysLeaveOk) {
  TestGame t;
  // MsgAnswer is set to 2 before each box, so the test shows that the box itself resets it to 1.
  t.game.MsgAnswer = 2;
  MessageInformation(t.game, "German Panzer Phase");
  EXPECT_EQ(t.game.MsgAnswer, 1);
  t.game.MsgAnswer = 2;
  MessageCritical(t.game, "Choose a Setup hex");
  EXPECT_EQ(t.game.MsgAnswer, 1);
  ASSERT_EQ(t.ui.shown.size(), 2u);
  EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Information);
  EXPECT_EQ(t.ui.shown[1].kind, MessageKind::Critical);
  EXPECT_EQ(t.ui.shown[1].text, "Choose a Setup hex");
}

}  // namespace
}  // namespace veldor
