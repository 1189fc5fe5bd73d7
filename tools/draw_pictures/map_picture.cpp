/*
 * Draws the game map bitmap from the scenario's hex terrain. DrawMap layers it in order: clear
 * ground with forests and shaded off-grid edges, then hex outlines, hex numbers, road and river
 * hexsides, and finally city, fort, objective and setup symbols. Each later layer covers the
 * earlier ones. Every pass walks the same kColumns x kRows hexes through ForEachHex, whose
 * HexFrame turns the grid layout's twip centres into pixels. Two hexes share each hexside, so a
 * set of rounded midpoints keeps any side from being drawn twice.
 */
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <set>
#include <utility>

#include "data/grid_layout.h"
#include "data/view_state.h"
#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"
#include "tools/terrain_values.h"

namespace veldor::pictures {

namespace {

// A semi-transparent shade, alpha 80, laid over the map area outside every hex.
const QColor kBeyondGrid(110, 100, 74, 80);
const QColor kHexNumber(120, 112, 86);

HexFrame FrameOf(int col, int row) {
  const auto [x, y] = HexCentre(col, row);
  // Divides twip coordinates by kTwipsPerPixel; the second value is the pixels-per-twip scale the
  // frame uses for its offsets.
  return {QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel), 1.0 / kTwipsPerPixel};
}

template <typename Visit>
void ForEachHex(Visit visit) {
  // Columns are the outer loop and rows the inner, both starting at 1 to match Scenario::Hexes;
  // index 0 is never visited here.
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) visit(col, row, FrameOf(col, row));
  }
}

// A hexside is known by its middle point, in tenths of a pixel, whichever hex
// lists it.
std::pair<int, int> HexsideKey(const HexFrame& hex, int direction) {
  // Adding the two ends and multiplying by 5 gives the midpoint (times 0.5) in tenths of a pixel
  // (times 10). Rounding lets both hexes that share the side produce the same key despite small
  // floating-point differences.
  const QPointF middle = (hex.HexsideStart(direction) + hex.HexsideEnd(direction)) * 5.0;
  return {qRound(middle.x()), qRound(middle.y())};
}

void DrawGround(QPainter& painter, const Scenario& scenario) {
  FillClearGround(painter, QPolygonF(QRectF(0, 0, kMapPixelWidth, kMapPixelHeight)), 17);
  QPainterPath grid;
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    grid.addPolygon(hex.Outline());
    grid.closeSubpath();
    // Forests are filled while the outline path is built, so they lie under the shade and outlines
    // added afterwards; column 7, row 5 passes 705.
    if (scenario.Hexes[col][row].MainTerrain == kForestTerrain) FillForest(painter, hex, 100u * col + row);
  });
  // The half hexes at the edges are not part of the game: shade them.
  QPainterPath beyond;
  beyond.addRect(0, 0, kMapPixelWidth, kMapPixelHeight);
  // simplified() merges the overlapping hex polygons into one outline before the subtraction, so
  // the shade falls only outside the union of all hexes.
  painter.fillPath(beyond.subtracted(grid.simplified()), kBeyondGrid);
  // Outlines go last in this pass so the shade and forest fills do not cover them.
  ForEachHex([&](int, int, const HexFrame& hex) { DrawHexOutline(painter, hex); });
}

// Visits once each hexside whose code `which` (1 or 2) is `code`, though both
// of its hexes list it.
template <typename Visit>
void ForEachHexsideWith(const Scenario& scenario, int which, int code, Visit visit) {
  // Holds the keys of hexsides already visited in this call; insert(...).second is true only the
  // first time, so the hex that comes second in column-row order skips the side.
  std::set<std::pair<int, int>> visited;
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const std::string& side = scenario.Hexes[col][row].Side;
    for (int d = 1; d <= kDirections; ++d) {
      // The code is tested first, so only matching sides are recorded in the set.
      if (HexsideCode(side, d, which) == code && visited.insert(HexsideKey(hex, d)).second) visit(hex, d);
    }
  });
}

// Roads first: the rivers cross over them.
void DrawHexsides(QPainter& painter, const Scenario& scenario) {
  // Roads are marked in code 2 of a Side entry, rivers in code 1.
  ForEachHexsideWith(scenario, 2, kRoadHexside, [&](const HexFrame& hex, int d) {
    // A road runs from this hex's centre to the neighbour's centre across direction d, not along
    // the side itself.
    DrawRoad(painter, hex.centre, hex.NeighbourCentre(d), hex);
  });
  ForEachHexsideWith(scenario, 1, kRiverHexside, [&](const HexFrame& hex, int d) { DrawRiver(painter, hex, d); });
}

// Black text on a halo of clear ground, readable over the symbols under it.
void DrawHaloText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font) {
  QPainterPath path;
  const QFontMetricsF metrics(font);
  // Centres the text: x is the box centre minus half the advance, and the baseline sits half of
  // ascent minus descent below the centre. Ascent 9 and descent 2 put it 3.5 pixels below.
  const double x = box.center().x() - metrics.horizontalAdvance(text) / 2.0;
  const double y = box.center().y() + (metrics.ascent() - metrics.descent()) / 2.0;
  // Rounded to whole pixels so the halo path and drawText start from the same origin.
  const QPointF origin(std::round(x), std::round(y));
  path.addText(origin, font, text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Stroking the glyph outlines 3 pixels wide in the clear-ground colour leaves a 1.5-pixel halo
  // around each glyph; save and restore keep the antialias hint away from the drawText that
  // follows.
  painter.strokePath(path, QPen(kClearGround, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.restore();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(origin, text);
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
    // SecondTerrain is tested apart from the switch, so a hex can show a main-terrain symbol and a
    // setup mark together.
    if (terrain.SecondTerrain == kSetupHex) DrawSetupStar(painter, hex);
    if (terrain.SecondTerrain == kSetupReplacementHex) DrawSetupCross(painter, hex);
  });
}

void DrawHexNumbers(QPainter& painter) {
  // Numbers go in before hexsides and symbols, so those cover the numbers where they meet.
  painter.setFont(PixelFont(Face::SansCondensed, 7));
  painter.setPen(kHexNumber);
  ForEachHex([&](int col, int row, const HexFrame& hex) {
    const QRectF box(hex.At(-240, -430) + QPointF(0, 1), hex.At(240, -300));
    // Four digits, column then row, each zero-padded: column 7, row 5 reads 0705.
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::asprintf("%02d%02d", col, row));
  });
}

}  // namespace

QImage DrawMap(const Scenario& scenario) {
  QImage image(kMapPixelWidth, kMapPixelHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawGround(painter, scenario);
  DrawHexNumbers(painter);
  DrawHexsides(painter, scenario);
  DrawSymbols(painter, scenario);
  return image;
}

}  // namespace veldor::pictures
