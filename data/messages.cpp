/*
 * Shows a message box through game.ui, which must be set first, and stores the pressed button in
 * MsgAnswer for the caller to read afterwards.
 */
#include "data/messages.h"

#include "data/model.h"
#include "data/ui.h"

namespace veldor {

void MessageQuestion(Game& game, const std::string& text) {
  const int answer = game.ui->ShowMessage(MessageKind::Question, text);
  // Any answer other than kAnswerOk counts as kAnswerCancel.
  game.MsgAnswer = answer == kAnswerOk ? kAnswerOk : kAnswerCancel;
}

void MessageInformation(Game& game, const std::string& text) {
  game.ui->ShowMessage(MessageKind::Information, text);
  game.MsgAnswer = kAnswerOk;
}

void MessageCritical(Game& game, const std::string& text) {
  game.ui->ShowMessage(MessageKind::Critical, text);
  game.MsgAnswer = kAnswerOk;
}

}  // namespace veldor
