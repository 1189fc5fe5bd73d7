// The frame window MDIMain: toolbar, status bar and the area in which the
// game window opens.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <array>
#include <string>

class QLabel;
class QMdiArea;
class QToolBar;

namespace veldor {
struct Game;
}

namespace veldor::qt {

class GameWindow;
class FrameWindow;

// The game window's frame inside the MDI area; its close box closes the game.
// Restored from maximised, it takes the size the player last dragged it to,
// or else the room its contents ask for, within the area as it is then.
class GameSubWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  GameSubWindow(FrameWindow& frame, QWidget* parent = nullptr);

  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect RestoredPlace() const;

  FrameWindow& frame_;
  bool restoring_ = false;
  // Empty until the player resizes the restored window.
  QSize playerSize_;
};

class FrameWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrameWindow(Game& game, QWidget* parent = nullptr);

  // Brings every window up to date with the game: the status bar, and the
  // game window, which is opened or closed to follow game.Main.open. Only
  // what changed is repainted.
  void RefreshAll();

  void RepaintMap();

  GameWindow* gameWindow() const { return gameWindow_; }
  QMdiSubWindow* gameSubWindow() const { return gameSub_; }
  QToolBar* toolbar() const { return toolbar_; }
  QLabel* panel(int index) const { return panels_[index]; }

  // The game window's close box: the game closes, asking nothing.
  void GameWindowCloseBox();

 private:
  void MakeToolbar();
  void MakeStatusBar();
  void OpenGameWindow();
  void CloseGameWindow();
  void RefreshIcon();

  Game& game_;
  QMdiArea* mdiArea_;
  QToolBar* toolbar_;
  std::array<QLabel*, 5> panels_{};
  GameSubWindow* gameSub_ = nullptr;
  GameWindow* gameWindow_ = nullptr;
  std::string shownIcon_;
  // One icon for the frame and every game window it opens: its picture is
  // read once rather than once per game.
  QIcon frameIcon_;
};

}  // namespace veldor::qt
