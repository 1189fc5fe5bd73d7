// The map picture box: the map bitmap with the counter pictures and markers
// over it. It moves inside the game window as the map scrolls.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "map/view_state.h"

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

  // FollowScroll, and a repaint only when the pictures on the map changed.
  void Refresh();

  // The widget's pixel at map point (x, y) in twips.
  QPointF PixelAt(double x, double y) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  double TwipsX(double px) const;
  double TwipsY(double py) const;

  // Everything beneath the counters: the window colour, the sunken border,
  // the bitmap and the ownership marks behind every picture.
  void PaintBackdrop(QPainter& painter, const std::vector<Placement>& marks) const;

  // The ownership marks that paint anything inside `area` of the widget.
  std::vector<Placement> MarksReaching(const std::vector<Placement>& marks, const QRect& area) const;

  // What the kept backdrop was painted from.
  struct BackdropKey {
    QPoint phase;
    double offsetX = 0.0;
    double offsetY = 0.0;
    QSize size;
    qint64 palette = 0;
    int colourGroup = 0;  // active, inactive or disabled window
    QImage::Format format = QImage::Format_Invalid;
    std::vector<std::pair<double, double>> marks;
    bool operator==(const BackdropKey&) const = default;
  };
  // Only the part of the map in sight is painted: `area` is the part of the
  // widget whose pixels the image holds.
  struct KeptBackdrop {
    QImage image;
    BackdropKey key;
    QRect area;
  };
  static KeptBackdrop& Kept();

  Game& game_;
  std::function<void()> afterEvent_;
  QPixmap bitmap_;
  double offsetX_ = 0.0;  // fractional scroll, in pixels
  double offsetY_ = 0.0;
  std::uint64_t shown_ = 0;  // fingerprint of the pictures last asked to paint
};

// Button and shift state the way the game's handlers count them: buttons
// left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4; added up when several.
int ButtonCode(Qt::MouseButton button);
int ButtonsCode(Qt::MouseButtons buttons);
int ShiftCode(Qt::KeyboardModifiers modifiers);

}  // namespace veldor::qt
