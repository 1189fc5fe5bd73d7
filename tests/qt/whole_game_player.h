// A player sitting at the real frame window: the toolbar, the map, the box
// strips and the End Phase button are pressed with real mouse events, and
// the message boxes and the file dialog are answered from a script.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/qt/frame_window.h"
#include "data/model.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

class QWidget;

namespace veldor::testing {

using Texts = std::vector<std::string>;

struct Hex {
  int col;
  int row;
};

// The scripted player, but with the modal windows woven into the frame the
// way the program's own Ui does it: every box and dialog first brings the
// windows up to date, and the game window opens and closes with the game.
class WindowedScriptedUi : public ScriptedUi {
 public:
  qt::FrameWindow* frame = nullptr;

  int ShowMessage(MessageKind kind, const std::string& text) override;
  void ShowFileDialog(Game& game) override;
  void GameWindowOpened(Game& game) override;
  void GameWindowClosed(Game& game) override;

 private:
  void Refresh();
};

class Player {
 public:
  // A fresh copy of the program folder, started up, its frame shown.
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  WindowedScriptedUi ui;
  ScriptedDice dice;
  Game game;

  qt::FrameWindow& frame() { return *frame_; }

  // A click on the toolbar button with this key.
  void Toolbar(const char* key);

  // Presses at the centre of hex (col, row), in pixels of the map widget.
  // A refusal (critical box) that the test did not announce with Refused
  // fails the test.
  void ClickHex(int col, int row);
  // ClickHex on each hex in turn: a counter's hex, then the hexes it enters.
  void ClickPath(std::initializer_list<Hex> hexes);
  void RightClickHex(int col, int row);
  void HoverHex(int col, int row);
  // A left click that the game must refuse with exactly this critical box.
  void Refused(int col, int row, const std::string& refusal);

  // A left press on slot (1, 2, 3 ...) of a side's box strip.
  void PickFromStrip(Box box, int side, int slot);

  // Clicks the End Phase button.
  void EndPhase();

  // Ends every phase of the player turn with OK, declines the save offer,
  // and returns the status texts of the phases that were ended.
  Texts PassPlayerTurn();

  // The messages shown since the last call, but for the refusals of Refused.
  Texts Messages();

  // What the windows show.
  std::string PanelText(int panel) const;
  std::string Label(const char* objectName) const;  // a label of the side panel
  bool FrameShown(const char* objectName) const;    // a frame of the side panel

  // Where counter id stands on the map (its Grid), checked against the stack
  // and the picture; "Rep"/"Rnf" for a boxed counter, checked against its box.
  std::string Where(int id);

 private:
  QWidget* MapWidget() const;
  void MapPress(int col, int row, bool right);
  void Collect();

  const TempFolder folder_;
  qt::FrameWindow* frame_ = nullptr;
  size_t seen_ = 0;  // messages of ui.shown already looked at
  Texts pending_;    // the texts Messages() hands out next
};

// The picture position of a counter standing alone on (col, row).
std::pair<double, double> AloneOn(int col, int row);

}  // namespace veldor::testing
