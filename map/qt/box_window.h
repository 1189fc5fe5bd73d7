// One box window of the side panel (RnfPict(s) or RepPict(s)): the strip of
// counter pictures, three slots of it visible, above its scroll bar.
#pragma once

#include <QFrame>
#include <functional>
#include <vector>

#include "data/model.h"
#include "map/qt/picture_painter.h"
#include "map/qt/press_handlers.h"

class QScrollBar;

namespace veldor::qt {

// The strip itself: paints its counter pictures and hands clicks to the game.
class BoxStrip : public QWidget {
  Q_OBJECT

 public:
  BoxStrip(Game& game, veldor::Box box, int side, PressHandlers handlers, std::function<void()> afterEvent,
           QWidget* parent);

  // A repaint only when the pictures in the box changed.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Game& game_;
  veldor::Box box_;
  int side_;
  PressHandlers handlers_;
  std::function<void()> afterEvent_;
  std::vector<ShownPicture> shown_;  // the pictures last asked to paint
};

class BoxWindow : public QFrame {
  Q_OBJECT

 public:
  BoxWindow(Game& game, veldor::Box box, int side, PressHandlers handlers, std::function<void()> afterEvent,
            QWidget* parent);

  // Strip position and scroll bar from the view state.
  void Refresh();

  BoxStrip* strip() const { return strip_; }
  QScrollBar* scrollBar() const { return scrollBar_; }

 private:
  void UserScrolled(int value);

  Game& game_;
  veldor::Box box_;
  int side_;
  std::function<void()> afterEvent_;
  BoxStrip* strip_;
  QScrollBar* scrollBar_;
};

}  // namespace veldor::qt
