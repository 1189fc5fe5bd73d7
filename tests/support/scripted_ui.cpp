/*
 * Plays the player's part from queues the test fills. Every message is recorded, and questions
 * take the next queued answer or `defaultAnswer`. The file dialog runs through its own load,
 * list-click and command functions, one scripted action per press. The die hands out queued values
 * and fails the test when they run out.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include "data/model.h"
#include "dialogs/file_dialog.h"

namespace veldor::testing {

std::vector<std::string> ScriptedUi::Texts() const {
  std::vector<std::string> texts;
  for (const auto& message : shown) texts.push_back(message.text);
  return texts;
}

std::string ScriptedUi::LastText() const { return shown.empty() ? std::string() : shown.back().text; }

int ScriptedUi::ShowMessage(MessageKind kind, const std::string& text) {
  shown.push_back({kind, text});
  // Only questions use up a queued answer; every other kind is answered OK, so the queue stays
  // lined up with the questions.
  if (kind != MessageKind::Question) return kAnswerOk;
  if (answers.empty()) return defaultAnswer;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedUi::ShowFileDialog(Game& game) {
  ++fileDialogsShown;
  FileDialogState state = FileDialogLoad(game);
  for (;;) {
    if (fileActions.empty()) {
      // Command 1 is the same press a Cancel action makes, so a script that runs out closes the
      // dialog instead of looping.
      FileDialogCommand(game, state, 1);
      return;
    }
    const FileAction action = fileActions.front();
    fileActions.pop_front();
    if (action.kind == FileAction::Cancel) {
      FileDialogCommand(game, state, 1);
      return;
    }
    if (state.nameEnabled) {
      state.typedName = action.name;
    } else {
      // The selection is cleared first, so a name that is not listed, or an empty one, leaves
      // nothing selected when Open is pressed.
      state.selected = -1;
      for (int i = 0; i < static_cast<int>(state.files.size()); ++i) {
        if (state.files[i] == action.name) FileDialogListClick(state, i);
      }
    }
    // A false result keeps the dialog open, as when the press is refused, and the loop takes the
    // next scripted action.
    if (FileDialogCommand(game, state, 0)) return;
  }
}

void ScriptedUi::ShowPreferences(Game&) { ++preferencesShown; }

double ScriptedDice::Next() {
  if (values.empty()) {
    // ADD_FAILURE marks the test failed but lets it run on, so 0.0 is returned as the draw.
    ADD_FAILURE() << "the die was rolled more often than the test expected";
    return 0.0;
  }
  const double value = values.front();
  values.pop_front();
  return value;
}

}  // namespace veldor::testing
