// The game's modal windows as real Qt windows.
#pragma once

#include "data/ui.h"

class QString;
class QWidget;

namespace veldor::qt {

class FrameWindow;

// A modal box titled "Battle For Veldor": Question has OK (the default) and
// Cancel, Esc and the close box counting as Cancel; Information and Critical
// have OK. Returns kAnswerOk or kAnswerCancel.
// A box without a parent stands in the middle of the screen.
int RunMessageBox(QWidget* parent, MessageKind kind, const std::string& text);

// The narrowest a message box may be so that the window manager shows its
// whole title beside its own buttons.
int MessageBoxTitleWidth(const QString& title);

class QtUi : public Ui {
 public:
  void SetFrame(FrameWindow* frame) { frame_ = frame; }

  int ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowFileDialog(Game& game) override;
  void ShowChart(Chart chart) override;
  void ShowPreferences(Game& game) override;
  void GameWindowOpened(Game& game) override;
  void GameWindowClosed(Game& game) override;
  void RepaintMap(Game& game) override;

 private:
  // The window a modal window opens over: the one that is modal now, or the frame.
  QWidget* Owner() const;
  // The windows show the game as it is before a modal window holds them.
  void Refresh();

  FrameWindow* frame_ = nullptr;
};

}  // namespace veldor::qt
