#include "map/qt/picture_painter.h"

#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "data/model.h"
#include "map/qt/look.h"

namespace veldor::qt {

namespace {

enum class Kind { Counter, Select, Moved, Combat, Ownership };

struct Item {
  const Placement* place;
  Kind kind;
  int id;
};

constexpr unsigned kSelectFill = 0x0080FFFF;  // &H0080FFFF&
constexpr unsigned kHatchColour = 0x00404040;
constexpr double kMarkerSize = kCounterSize;

bool InContainer(const Placement& p, Container container, int side) {
  if (!p.Visible || p.container != container) return false;
  return container == Container::Map || p.side == side;
}

QPen HairLine(const QColor& colour) {
  QPen pen(colour);
  pen.setWidth(0);
  pen.setCosmetic(true);
  return pen;
}

// Hatch patterns tile from the painter's origin only while the painter does
// not scale: a scaling painter tiles them from a point that moves against its
// origin, and the hatch would slide across a marker as the map scrolls. So
// hatched shapes are painted in device pixels; `paint` gets the mapping from
// the painter's own coordinates (twips, for the pictures) to them.
template <typename Paint>
void InDevicePixels(QPainter& painter, Paint paint) {
  painter.save();
  paint(PaintInDevicePixels(painter));
  painter.restore();
}

// A square marker the size of a counter: a one-pixel border around a hatched,
// otherwise transparent inside. The border is filled, not stroked, so that it
// covers exactly the pixels of the counter's edge wherever the fraction of a
// pixel falls.
void PaintHatchedMarker(QPainter& painter, const Placement& p, Qt::BrushStyle hatch) {
  InDevicePixels(painter, [&](const QTransform& twips) {
    const double size = kMarkerSize;
    const double line = kTwipsPerPixel;
    painter.fillRect(twips.mapRect(QRectF(p.Left, p.Top, size, size)), QBrush(BgrColour(kHatchColour), hatch));
    for (const QRectF& edge : {QRectF(p.Left, p.Top, size, line), QRectF(p.Left, p.Top + size - line, size, line),
                               QRectF(p.Left, p.Top, line, size), QRectF(p.Left + size - line, p.Top, line, size)}) {
      painter.fillRect(twips.mapRect(edge), Qt::black);
    }
  });
}

void PaintSelect(QPainter& painter, const Placement& p) {
  // NOT (fill XOR pixel): the counter stays readable in altered colours.
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  painter.fillRect(QRectF(p.Left, p.Top, kMarkerSize, kMarkerSize), BgrColour(kSelectFill));
  painter.restore();
}

// Rows of the hatch that a DiagCrossPattern brush lays down, as Qt tiles it
// from the painter's origin: bit x of row y is set where it paints.
const std::array<std::uint8_t, 8>& CrossHatchRows() {
  static const std::array<std::uint8_t, 8> rows = [] {
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), QBrush(Qt::red, Qt::DiagCrossPattern));
    painter.end();
    std::array<std::uint8_t, 8> bits{};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) bits[y] |= qAlpha(tile.pixel(x, y)) != 0 ? 1 << x : 0;
    }
    return bits;
  }();
  return rows;
}

// A red ring around a red cross hatch. Qt fills a hatched, antialiased shape
// through a generic path some ten times slower than a plain fill, so the
// mark is filled plainly on a layer of its own, the hatch cut out of it,
// and the layer laid on: the same pixels as the hatched fill, in a fraction
// of the time. `mark` is in device pixels from the painter's origin, which
// must fall on a device pixel.
void PaintOwnershipMark(QPainter& painter, const QRectF& mark) {
  const QRect covered = mark.toAlignedRect().adjusted(-1, -1, 1, 1);
  QImage layer(covered.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter fill(&layer);
  fill.setRenderHint(QPainter::Antialiasing, true);
  fill.setPen(Qt::NoPen);
  fill.setBrush(Qt::red);
  fill.drawEllipse(mark.translated(-covered.topLeft()));
  fill.end();
  const std::array<std::uint8_t, 8>& hatch = CrossHatchRows();
  const int width = layer.width();
  for (int y = 0; y < layer.height(); ++y) {
    auto* pixel = reinterpret_cast<QRgb*>(layer.scanLine(y));
    const unsigned row = hatch[(covered.top() + y) & 7];
    for (int x = 0; x < width; ++x) {
      if (((row >> ((covered.left() + x) & 7)) & 1) == 0) pixel[x] = 0;
    }
  }
  painter.drawImage(covered.topLeft(), layer);

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(HairLine(Qt::red));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(mark);
}

void PaintOwnership(QPainter& painter, const Placement& p) {
  InDevicePixels(painter, [&](const QTransform& twips) {
    PaintOwnershipMark(painter, twips.mapRect(QRectF(p.Left, p.Top, kOwnershipMarkSize - kTwipsPerPixel,
                                                     kOwnershipMarkSize - kTwipsPerPixel)));
  });
}

// Everything that shows in the container, back to front; equal z keep the
// order in which they are gathered here.
std::vector<Item> ItemsBackToFront(const MainWindowView& view, Container container, int side) {
  std::vector<Item> items;
  items.reserve(4 * (kMaxCounter + 1));
  auto add = [&](const auto& shape, Kind kind, int id) {
    if (shape.exists && InContainer(shape, container, side)) items.push_back({&shape, kind, id});
  };
  for (int id = 1; id <= kMaxCounter; ++id) {
    add(view.Cnt[id], Kind::Counter, id);
    add(view.IsMoved[id], Kind::Moved, id);
    add(view.IsCombat[id], Kind::Combat, id);
  }
  add(view.IsSelect, Kind::Select, 0);
  for (size_t i = 1; i < view.RussianHex.size(); ++i) add(view.RussianHex[i], Kind::Ownership, 0);
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.place->z < b.place->z; });
  return items;
}

// Picture positions are in twips with the map's pixel scale on top: painted
// at 1/15, in the container's own coordinates.
void BeginTwips(QPainter& painter) {
  // Pictures keep their pixels on ordinary screens; on dense screens they are
  // scaled, and then smoothly.
  const qreal ratio = painter.deviceTransform().m11();
  painter.save();
  painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, ratio != 1.0);
}

}  // namespace

QTransform PaintInDevicePixels(QPainter& painter) {
  const QTransform full = painter.deviceTransform();
  // An origin moved onto a device pixel may come out a rounding error short
  // of it: that is still the pixel it stands on. The map's does at a ratio
  // of 1.75 at some of the places it scrolls to (its corner 261 pixels left
  // of the window's, for one), and its picture would be copied a device
  // pixel off.
  constexpr double kRoundingError = 1e-6;
  const QPointF whole(std::floor(full.dx() + kRoundingError), std::floor(full.dy() + kRoundingError));
  painter.setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()) * full.inverted() *
                            painter.worldTransform());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  return QTransform(full.m11(), 0, 0, full.m22(), full.dx() - whole.x(), full.dy() - whole.y());
}

QPixmap CounterPixmap(const std::string& path) {
  static const QString kPlaceholder = QStringLiteral(":/pictures/placeholder.bmp");
  const QString file = path.empty() ? kPlaceholder : QString::fromStdString(path);
  const QString key = QStringLiteral("veldor-picture:") + file;
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  if (!pixmap.load(file) && file != kPlaceholder) return CounterPixmap(std::string());
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

std::vector<Placement> OwnershipMarks(const Game& game) {
  std::vector<Placement> marks;
  for (const Item& item : ItemsBackToFront(game.Main, Container::Map, 0)) {
    if (item.kind == Kind::Ownership) marks.push_back(*item.place);
  }
  return marks;
}

void PaintOwnershipMarks(QPainter& painter, const std::vector<Placement>& marks) {
  BeginTwips(painter);
  for (const Placement& mark : marks) PaintOwnership(painter, mark);
  painter.restore();
}

std::vector<ShownPicture> PicturesShown(const Game& game, Container container, int side) {
  const MainWindowView& view = game.Main;
  std::vector<ShownPicture> shown;
  for (const Item& item : ItemsBackToFront(view, container, side)) {
    ShownPicture& picture = shown.emplace_back();
    picture.kind = static_cast<int>(item.kind);
    picture.id = item.id;
    picture.left = item.place->Left;
    picture.top = item.place->Top;
    if (item.kind == Kind::Counter) picture.bitmap = view.Cnt[item.id].bitmap;
  }
  return shown;
}

void PaintPictures(QPainter& painter, const Game& game, Container container, int side) {
  const MainWindowView& view = game.Main;
  const std::vector<Item> items = ItemsBackToFront(view, container, side);

  BeginTwips(painter);
  for (const Item& item : items) {
    const Placement& p = *item.place;
    switch (item.kind) {
      case Kind::Counter: {
        const QPixmap pixmap = CounterPixmap(view.Cnt[item.id].bitmap);
        const QSizeF size = pixmap.deviceIndependentSize() * kTwipsPerPixel;
        painter.drawPixmap(QRectF(QPointF(p.Left, p.Top), size), pixmap, QRectF(pixmap.rect()));
        break;
      }
      case Kind::Select: PaintSelect(painter, p); break;
      case Kind::Moved: PaintHatchedMarker(painter, p, Qt::BDiagPattern); break;
      case Kind::Combat: PaintHatchedMarker(painter, p, Qt::FDiagPattern); break;
      case Kind::Ownership: break;  // beneath, in the map's picture
    }
  }
  painter.restore();
}

}  // namespace veldor::qt
