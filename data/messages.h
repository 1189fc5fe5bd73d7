// The three message-box procedures; the button pressed goes to MsgAnswer.
#pragma once

#include <string>

namespace veldor {

struct Game;

inline const char kGameTitle[] = "Battle For Veldor";

void MessageQuestion(Game& game, const std::string& text);     // MsgAnswer 1 OK, 2 Cancel
void MessageInformation(Game& game, const std::string& text);  // MsgAnswer 1
void MessageCritical(Game& game, const std::string& text);     // MsgAnswer 1

}  // namespace veldor
