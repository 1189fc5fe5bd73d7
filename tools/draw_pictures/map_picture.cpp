#include <QPainterPath>
#include <QString>
#include <cmath>
#include <set>
#include <utility>

#include "map/grid_layout.h"
#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"
#include "tools/draw_pictures/terrain_values.h"

namespace veldor::pictures {

namespace {

constexpr double kTwipsPerPixel = 15.0;
const QColor kBeyondGrid(110, 100, 74, 80);
const QColor kHexNumber(120, 112, 86);

HexFrame FrameOf(int col, int row) {
  const auto [x, y] = HexCentre(col, row);
  return {QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel), 1.0 / kTwipsPerPixel};
}

template <typename Visit>
void ForEachHex(Visit visit) {
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) visit(col, row, FrameOf(col, row));
  }
}

// A hexside is known by its middle point, whichever hex lists it.
std::pair<int, int> HexsideKey(const HexFrame& hex, int direction) {
  const QPointF middle = (hex.HexsideStart(direction) + hex.HexsideEnd(direction)) * 5.0;
  return {qRound(middle.x()), qRound(middle.y())};
}

void DrawGround(QPainter& painter, const Scenario& scenario) {
  FillClearGround(painter, QPolygonF(QRectF(0, 0, kMapWidth, kMapHeight)), 17);
  QPainterPath grid;
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    grid.addPolygon(hex.Outline());
    grid.closeSubpath();
    if (scenario.Hexes[col][row].MainTerrain == kForestTerrain) FillForest(painter, hex, 100u * col + row);
  });
  // The half hexes at the edges are not part of the game: shade them.
  QPainterPath beyond;
  beyond.addRect(0, 0, kMapWidth, kMapHeight);
  painter.fillPath(beyond.subtracted(grid.simplified()), kBeyondGrid);
  ForEachHex([&](int, int, const HexFrame& hex) { DrawHexOutline(painter, hex); });
}

void DrawHexsides(QPainter& painter, const Scenario& scenario) {
  std::set<std::pair<int, int>> roads;
  std::set<std::pair<int, int>> rivers;
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const std::string& side = scenario.Hexes[col][row].Side;
    for (int d = 1; d <= kDirections; ++d) {
      if (HexsideCode(side, d, 2) == kRoadHexside && roads.insert(HexsideKey(hex, d)).second) {
        DrawRoad(painter, hex.centre, hex.NeighbourCentre(d), hex);
      }
    }
  });
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const std::string& side = scenario.Hexes[col][row].Side;
    for (int d = 1; d <= kDirections; ++d) {
      if (HexsideCode(side, d, 1) == kRiverHexside && rivers.insert(HexsideKey(hex, d)).second) {
        DrawRiver(painter, hex, d);
      }
    }
  });
}

void DrawHaloText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  const double x = box.center().x() - metrics.horizontalAdvance(text) / 2.0;
  const double y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
  path.addText(QPointF(std::round(x), std::round(y)), font, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.strokePath(path, QPen(kClearGround, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.restore();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(std::round(x), std::round(y)), text);
}

void DrawSymbols(QPainter& painter, const Scenario& scenario) {
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const HexTerrain& terrain = scenario.Hexes[col][row];
    switch (terrain.MainTerrain) {
      case kCityTerrain: DrawCity(painter, hex); break;
      case kFortTerrain: DrawFort(painter, hex); break;
      case kObjectiveTerrain:
        DrawObjectiveBlot(painter, hex);
        DrawHaloText(painter, QRectF(hex.At(-495, 200), hex.At(495, 390)),
                     QString::fromStdString(scenario.ObjectiveName), PixelFont(Face::Sans, 10, true));
        break;
      default: break;
    }
    if (terrain.SecondTerrain == kSetupHex) DrawSetupStar(painter, hex);
    if (terrain.SecondTerrain == kSetupReplacementHex) DrawSetupCross(painter, hex);
  });
}

void DrawHexNumbers(QPainter& painter) {
  painter.setFont(PixelFont(Face::SansCondensed, 7));
  painter.setPen(kHexNumber);
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const QRectF box(hex.At(-240, -430) + QPointF(0, 1), hex.At(240, -300));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::asprintf("%02d%02d", col, row));
  });
}

}  // namespace

QImage DrawMap(const Scenario& scenario) {
  QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawGround(painter, scenario);
  DrawHexNumbers(painter);
  DrawHexsides(painter, scenario);
  DrawSymbols(painter, scenario);
  return image;
}

}  // namespace veldor::pictures
