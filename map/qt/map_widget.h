// The map picture box: the map bitmap with the counter pictures and markers
// over it. It moves inside the game window as the map scrolls.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace veldor {
struct Game;
}

namespace veldor::qt {

class MapWidget : public QWidget {
  Q_OBJECT

 public:
  // The sunken border around the bitmap, in pixels; map coordinates start
  // inside it.
  static constexpr int kBorder = 2;

  MapWidget(Game& game, std::function<void()> afterEvent, QWidget* parent = nullptr);

  // Follows game.Main.MapLeft/MapTop; the part of a pixel that a position
  // cannot hold is painted as an offset inside the widget.
  void FollowScroll();

  // The widget's pixel at map point (x, y) in twips.
  QPointF PixelAt(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  double TwipsX(double px) const;
  double TwipsY(double py) const;

  Game& game_;
  std::function<void()> afterEvent_;
  QPixmap bitmap_;
  double offsetX_ = 0.0;  // fractional scroll, in pixels
  double offsetY_ = 0.0;
};

// Button and shift state the way the game's handlers count them: buttons
// left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4; added up when several.
int ButtonCode(Qt::MouseButton button);
int ButtonsCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace veldor::qt
