// Test doubles for the player: message boxes answered from a script, every
// text recorded, the file dialog driven through its real logic, and a die
// that rolls what the test says.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "data/random_source.h"
#include "data/ui.h"

namespace veldor::testing {

struct ShownMessage {
  MessageKind kind;
  std::string text;
};

class ScriptedUi : public Ui {
 public:
  // Answers to questions in order; when the queue is empty, defaultAnswer.
  std::deque<int> answers;
  int defaultAnswer = kAnswerOk;
  std::vector<ShownMessage> shown;

  // The file dialog: each action is one press of a button. "Confirm" types
  // `name` (Save mode) or selects the listed file `name` (Open mode; an empty
  // name selects nothing) and presses Open/Save; "Cancel" presses Cancel.
  // When the script runs out while the dialog is open, it is cancelled.
  struct FileAction {
    enum Kind { Confirm, Cancel } kind;
    std::string name;
  };
  std::deque<FileAction> fileActions;
  int fileDialogsShown = 0;

  std::vector<Chart> chartsShown;
  int preferencesShown = 0;
  int gameWindowOpened = 0;
  int gameWindowClosed = 0;
  int repaints = 0;

  void Answer(std::initializer_list<int> list) { answers.insert(answers.end(), list); }
  void SaveAs(const std::string& name) { fileActions.push_back({FileAction::Confirm, name}); }
  void CancelDialog() { fileActions.push_back({FileAction::Cancel, ""}); }

  std::vector<std::string> Texts() const;
  std::string LastText() const;
  void Clear() { shown.clear(); }

  int ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowFileDialog(Game& game) override;
  void ShowChart(Chart chart) override { chartsShown.push_back(chart); }
  void ShowPreferences(Game& game) override;
  void GameWindowOpened(Game&) override { ++gameWindowOpened; }
  void GameWindowClosed(Game&) override { ++gameWindowClosed; }
  void RepaintMap(Game&) override { ++repaints; }
};

// Rolls the dice it is given; with nothing queued it fails the test and rolls 1.
class ScriptedDice : public RandomSource {
 public:
  std::deque<double> values;
  void PushDie(int die) { values.push_back((die - 0.5) / 6.0); }
  // A draw that picks the k-th of n candidates.
  void PushPick(int k, int n) { values.push_back((k - 0.5) / n); }
  double Next() override;
};

}  // namespace veldor::testing
