// The one door from the game to the player's modal windows.
//
// The Qt program shows real message boxes and dialogs; the tests answer from a
// script. Every message of the game goes through ShowMessage.
#pragma once

#include <string>

namespace veldor {

struct Game;

enum class MessageKind { Question, Information, Critical };
enum class Chart { TEC, CRT, TRC };

inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;

class Ui {
 public:
  virtual ~Ui() = default;

  // Shows a modal box titled "Battle For Veldor"; returns 1 for OK, 2 for
  // Cancel (Esc and the close box count as Cancel).
  virtual int ShowMessage(MessageKind kind, const std::string& text) = 0;

  // The "Open / Save Game" dialog in game.FileMode; it leaves its result in
  // game.GameFileName (" " when cancelled).
  virtual void ShowFileDialog(Game& game) = 0;

  virtual void ShowChart(Chart chart) = 0;
  virtual void ShowPreferences(Game& game) = 0;

  // The game window has been opened (before any question of the game start)
  // or closed.
  virtual void GameWindowOpened(Game& game) { (void)game; }
  virtual void GameWindowClosed(Game& game) { (void)game; }

  // MapRefresh: repaint the map now.
  virtual void RepaintMap(Game& game) { (void)game; }
};

}  // namespace veldor
