// The side panel of the game window: the frame of the current phase with its
// labels and box windows, and the End Phase button.
#pragma once

#include <QFrame>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "data/view_state.h"
#include "map/qt/press_handlers.h"

class QLabel;
class QPushButton;

namespace veldor {
struct Game;
}

namespace veldor::qt {

class BoxWindow;

class InfoPanel : public QFrame {
  Q_OBJECT

 public:
  InfoPanel(Game& game, PressHandlers handlers, std::function<void()> afterEvent, QWidget* parent);

  // The frame of the phase, its texts and the box windows, from the view state;
  // the labels are touched only once something they show has changed.
  void Refresh();

  BoxWindow* rnfWindow(int side) const { return rnfPict_[side]; }
  BoxWindow* repWindow(int side) const { return repPict_[side]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillDeployFrame();
  void FillMovementFrame();
  void FillCombatFrame();
  void MakeEndPhaseButton();

  // The part of the view state the labels and frames show.
  struct Texts {
    std::string caption;
    FrameState deploy, movement, combat;
    std::array<Label, 3> rnf, rep;
    std::array<std::string, 4> movementInfo;
    std::array<std::string, 7> combatInfo;
    bool operator==(const Texts&) const = default;
  };

  Game& game_;
  PressHandlers handlers_;
  std::function<void()> afterEvent_;
  QString caption_;
  QFrame* deployFrame_;
  QFrame* movementFrame_;
  QFrame* combatFrame_;
  std::array<QLabel*, 3> rnfLabel_{};
  std::array<QLabel*, 3> repLabel_{};
  std::array<BoxWindow*, 3> rnfPict_{};
  std::array<BoxWindow*, 3> repPict_{};
  std::array<QLabel*, 4> movementInfo_{};
  std::array<QLabel*, 7> combatInfo_{};
  QPushButton* endPhase_;
  std::optional<Texts> shown_;
};

}  // namespace veldor::qt
