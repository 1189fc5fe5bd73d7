#include "map/qt/map_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>
#include <qdrawutil.h>

#include "data/model.h"
#include "map/hex_info.h"
#include "map/qt/look.h"
#include "map/qt/picture_painter.h"

namespace veldor::qt {

namespace {

constexpr unsigned kMapBackground = 0x00404040;

// The map bitmap is the same for every game: decoded once.
QPixmap MapBitmap() {
  static const QString kFile = QStringLiteral(":/pictures/map.bmp");
  QPixmap pixmap;
  if (QPixmapCache::find(kFile, &pixmap)) return pixmap;
  pixmap.load(kFile);
  QPixmapCache::insert(kFile, pixmap);
  return pixmap;
}

}  // namespace

int ButtonsCode(Qt::MouseButtons buttons) {
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int ButtonCode(Qt::MouseButton button) { return ButtonsCode(button); }

int ShiftCode(Qt::KeyboardModifiers modifiers) {
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

MapWidget::MapWidget(Game& game, PressHandlers handlers, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent), game_(game), handlers_(handlers), afterEvent_(std::move(afterEvent)),
      bitmap_(MapBitmap()) {
  setObjectName(QStringLiteral("Map"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(Px(kMapWidth), Px(kMapHeight));
  FollowScroll();
}

void MapWidget::FollowScroll() {
  move(static_cast<int>(std::floor(game_.Main.MapLeft / kTwipsPerPixel)),
       static_cast<int>(std::floor(game_.Main.MapTop / kTwipsPerPixel)));
}

void MapWidget::Refresh() {
  FollowScroll();
  std::vector<ShownPicture> shown = PicturesShown(game_, Container::Map, 0);
  if (shown != shown_) {
    shown_ = std::move(shown);
    update();
  }
}

QPointF MapWidget::PixelAt(double x, double y) const {
  return QPointF(kBorder + x / kTwipsPerPixel, kBorder + y / kTwipsPerPixel);
}

double MapWidget::TwipsX(double px) const { return (px - kBorder) * kTwipsPerPixel; }
double MapWidget::TwipsY(double py) const { return (py - kBorder) * kTwipsPerPixel; }

// Qt gives a widget the device pixels from the one nearest its corner to
// the one nearest its far corner: one more than the whole device pixels it
// spans where that has a fraction, or where both its ends fall half way
// between two.
QSize MapWidget::DeviceSize(qreal ratio) const {
  return QSize(static_cast<int>(std::floor(width() * ratio)) + 1, static_cast<int>(std::floor(height() * ratio)) + 1);
}

void MapWidget::PaintPicture(const std::vector<Placement>& marks, qreal ratio) {
  const QSize deviceSize = DeviceSize(ratio);
  if (picture_.size() != deviceSize) picture_ = QImage(deviceSize, QImage::Format_RGB32);
  // A device pixel that the box covers only in part, along its far sides,
  // is the light edge of the border.
  picture_.fill(palette().light().color());
  picture_.setDevicePixelRatio(ratio);
  QPainter painter(&picture_);
  painter.fillRect(rect(), palette().window());
  qDrawShadePanel(&painter, rect(), palette(), true, kBorder);
  painter.translate(kBorder, kBorder);
  const QRectF inside(0, 0, width() - 2 * kBorder, height() - 2 * kBorder);
  painter.setClipRect(inside);
  painter.fillRect(inside, BgrColour(kMapBackground));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1.0);
  painter.drawPixmap(QPointF(0, 0), bitmap_);
  PaintOwnershipMarks(painter, marks);
  ++picturePaints_;
}

void MapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QTransform device = painter.deviceTransform();
  const qreal ratio = device.m11();
  // Where a device pixel is smaller than the widget's, the widget's corner
  // may fall inside one: the map is painted from the nearest device pixel,
  // so that it is the same picture wherever it is scrolled to.
  const QPointF corner = device.map(QPointF(0, 0));
  painter.translate(QPointF(std::round(corner.x()) - corner.x(), std::round(corner.y()) - corner.y()) / ratio);

  // The picture beneath the counters changes only with the overlay: it is
  // painted once and shown, part by part, as the map scrolls.
  const std::vector<Placement> marks = OwnershipMarks(game_);
  const QPalette& colours = palette();
  PictureKey key{{}, colours.window().color(), colours.light().color(), colours.dark().color(), DeviceSize(ratio)};
  key.marks.reserve(marks.size());
  for (const Placement& mark : marks) key.marks.emplace_back(mark.Left, mark.Top);
  if (!(key == pictureKey_)) {
    PaintPicture(marks, ratio);
    pictureKey_ = std::move(key);
  }
  // Copied pixel for pixel: the painter's origin stands on a device pixel.
  painter.save();
  PaintInDevicePixels(painter);
  const QRectF whole(picture_.rect());
  painter.drawImage(whole, picture_, whole);
  painter.restore();

  painter.translate(kBorder, kBorder);
  painter.setClipRect(QRectF(0, 0, width() - 2 * kBorder, height() - 2 * kBorder), Qt::IntersectClip);
  PaintPictures(painter, game_, Container::Map, 0);
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  handlers_.mapMouseDown(game_, ButtonCode(event->button()), ShiftCode(event->modifiers()), TwipsX(at.x()),
                         TwipsY(at.y()));
  if (afterEvent_) afterEvent_();
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  MapMouseMove(game_, ButtonsCode(event->buttons()), ShiftCode(event->modifiers()), TwipsX(at.x()),
               TwipsY(at.y()));
  if (afterEvent_) afterEvent_();
}

}  // namespace veldor::qt
