#include "map/qt/map_widget.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>
#include <qdrawutil.h>

#include "app/qt/look.h"
#include "data/model.h"
#include "map/hex_info.h"
#include "map/qt/picture_painter.h"
#include "rules/turn/click_dispatch.h"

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

// Pattern brushes repeat every eight device pixels, counted from the device's
// origin.
constexpr int kPatternRepeat = 8;

int PatternPhase(int device) { return ((device % kPatternRepeat) + kPatternRepeat) % kPatternRepeat; }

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

MapWidget::MapWidget(Game& game, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent), game_(game), afterEvent_(std::move(afterEvent)),
      bitmap_(MapBitmap()) {
  setObjectName(QStringLiteral("Map"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // One pixel more than the box, for the fraction of a pixel it may be shifted.
  resize(Px(kMapWidth) + 1, Px(kMapHeight) + 1);
  FollowScroll();
}

void MapWidget::FollowScroll() {
  const double x = game_.Main.MapLeft / kTwipsPerPixel;
  const double y = game_.Main.MapTop / kTwipsPerPixel;
  const double wholeX = std::floor(x);
  const double wholeY = std::floor(y);
  const double offsetX = x - wholeX;
  const double offsetY = y - wholeY;
  if (offsetX != offsetX_ || offsetY != offsetY_) {
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    update();
  }
  move(static_cast<int>(wholeX), static_cast<int>(wholeY));
}

void MapWidget::Refresh() {
  FollowScroll();
  const std::uint64_t shown = PicturesFingerprint(game_, Container::Map, 0);
  if (shown != shown_) {
    shown_ = shown;
    update();
  }
}

QPointF MapWidget::PixelAt(double x, double y) const {
  return QPointF(offsetX_ + kBorder + x / kTwipsPerPixel, offsetY_ + kBorder + y / kTwipsPerPixel);
}

double MapWidget::TwipsX(double px) const { return (px - offsetX_ - kBorder) * kTwipsPerPixel; }
double MapWidget::TwipsY(double py) const { return (py - offsetY_ - kBorder) * kTwipsPerPixel; }

void MapWidget::PaintBackdrop(QPainter& painter, const std::vector<Placement>& marks) const {
  painter.save();
  painter.fillRect(rect(), palette().window());
  painter.translate(offsetX_, offsetY_);
  const QRect box(0, 0, Px(kMapWidth), Px(kMapHeight));
  qDrawShadePanel(&painter, box, palette(), true, kBorder);

  painter.translate(kBorder, kBorder);
  const QRectF inside(0, 0, box.width() - 2 * kBorder, box.height() - 2 * kBorder);
  painter.setClipRect(inside, Qt::IntersectClip);
  painter.fillRect(inside, BgrColour(kMapBackground));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, devicePixelRatioF() != 1.0);
  painter.drawPixmap(QPointF(0, 0), bitmap_);
  PaintBackMarks(painter, marks);
  painter.restore();
}

// The backdrop of a new game's map is most often the one the last game's map
// showed: it is kept for the run rather than with the window, and painted
// again whenever anything it is painted from differs.
MapWidget::KeptBackdrop& MapWidget::Kept() {
  static KeptBackdrop kept;
  return kept;
}

std::vector<Placement> MapWidget::MarksReaching(const std::vector<Placement>& marks, const QRect& area) const {
  std::vector<Placement> reaching;
  reaching.reserve(marks.size());
  for (const Placement& mark : marks) {
    const QRectF bounds = OwnershipMarkBounds(mark);
    const QRectF covers(PixelAt(bounds.left(), bounds.top()), PixelAt(bounds.right(), bounds.bottom()));
    if (covers.intersects(area)) reaching.push_back(mark);
  }
  return reaching;
}

void MapWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Where the window shows only part of the map, only that part is painted,
  // with only the marks that reach into it.
  const QRect exposed = event->rect();
  const std::vector<Placement> marks = BackMarks(game_);
  const QTransform device = painter.deviceTransform();
  const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx()) &&
                           device.dy() == std::floor(device.dy());
  if (wholePixels) {
    // The backdrop changes only with a scroll or the overlay: it is painted
    // once and copied. The marks' hatch lines up with the device's pixels,
    // so the copy starts where the hatch repeats and keeps its phase.
    const QPoint phase(PatternPhase(static_cast<int>(device.dx())), PatternPhase(static_cast<int>(device.dy())));
    // Painted in the pixel format of the device, the copy is the same pixels.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    const QImage::Format format = target != nullptr && target->devType() == QInternal::Image
                                      ? static_cast<const QImage*>(target)->format()
                                      : QImage::Format_RGB32;
    BackdropKey key{phase, offsetX_, offsetY_, size(), palette().cacheKey(), palette().currentColorGroup(), format, {}};
    key.marks.reserve(marks.size());
    for (const Placement& mark : marks) key.marks.emplace_back(mark.Left, mark.Top);
    KeptBackdrop& kept = Kept();
    if (kept.image.isNull() || !(key == kept.key) || !kept.area.contains(exposed)) {
      const QSize wanted = size() + QSize(kPatternRepeat, kPatternRepeat);
      if (kept.image.size() != wanted || kept.image.format() != format) kept.image = QImage(wanted, format);
      // Painted where the whole map would be, with the same transform: an
      // image holding just the part would cut the marks' outlines at its
      // edge and round half pixels the other way left of its corner.
      QPainter backdrop(&kept.image);
      backdrop.translate(phase);
      backdrop.setClipRect(exposed);
      PaintBackdrop(backdrop, MarksReaching(marks, exposed));
      kept.key = std::move(key);
      kept.area = exposed;
    }
    painter.drawImage(exposed.topLeft(), kept.image, exposed.translated(phase));
  } else {
    PaintBackdrop(painter, MarksReaching(marks, exposed));
  }

  painter.translate(offsetX_ + kBorder, offsetY_ + kBorder);
  painter.setClipRect(QRectF(0, 0, Px(kMapWidth) - 2 * kBorder, Px(kMapHeight) - 2 * kBorder));
  PaintPictures(painter, game_, Container::Map, 0, true);
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  MapMouseDown(game_, ButtonCode(event->button()), ShiftCode(event->modifiers()), TwipsX(at.x()),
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
