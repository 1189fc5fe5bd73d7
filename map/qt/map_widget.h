// The map picture box: the map bitmap with the counter pictures and markers
// over it. It moves inside the game window as the map scrolls.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "map/qt/picture_painter.h"
#include "map/qt/press_handlers.h"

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

  MapWidget(Game& game, PressHandlers handlers, std::function<void()> afterEvent, QWidget* parent = nullptr);

  // Follows game.Main.MapLeft/MapTop at whole pixels: the box and everything
  // in it move together, so a counter never shifts against its hex.
  void FollowScroll();

  // FollowScroll, and a repaint only when the pictures on the map changed.
  void Refresh();

  // The widget's pixel at map point (x, y) in twips.
  QPointF PixelAt(double x, double y) const;

  // How many times the picture beneath the counters has been painted: a
  // repaint that only copies it leaves this as it is.
  int picturePaints() const { return picturePaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // What the map's picture is painted from: its marks, the palette colours
  // it uses (the same in an active and an inactive window, as a rule) and
  // its size.
  struct PictureKey {
    std::vector<std::pair<double, double>> marks;
    QColor window;
    QColor light;
    QColor dark;
    QSize deviceSize;
    bool operator==(const PictureKey&) const = default;
  };

  // Everything beneath the counters: the sunken border, the bitmap and the
  // ownership marks, at device resolution.
  void PaintPicture(const std::vector<Placement>& marks, qreal ratio);
  QSize DeviceSize(qreal ratio) const;

  double TwipsX(double px) const;
  double TwipsY(double py) const;

  Game& game_;
  PressHandlers handlers_;
  std::function<void()> afterEvent_;
  QPixmap bitmap_;
  QImage picture_;
  PictureKey pictureKey_;
  int picturePaints_ = 0;
  std::vector<ShownPicture> shown_;  // the pictures last asked to paint
};

// Button and shift state the way the game's handlers count them: buttons
// left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4; added up when several.
int ButtonCode(Qt::MouseButton button);
int ButtonsCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace veldor::qt
