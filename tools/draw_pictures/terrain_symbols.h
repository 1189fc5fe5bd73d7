// The terrain symbols, drawn alike on the map and on the terrain effects
// chart. Sizes are in twips and follow each hex's scale, so one drawing
// serves the 33-pixel map hexes and the smaller chart hexes.
#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <cstdint>

namespace veldor::pictures {

inline const QColor kClearGround(236, 229, 203);
inline const QColor kClearSpeck(214, 205, 172);
inline const QColor kForestGround(178, 198, 148);
inline const QColor kForestSpeck(74, 102, 56);
inline const QColor kHexOutline(170, 162, 136);
inline const QColor kRiverColour(44, 78, 122);
inline const QColor kRoadColour(24, 24, 24);
inline const QColor kFortColour(70, 52, 36);

// The colours of the symbols, which a reduced palette must keep exactly.
QList<QRgb> SymbolColours();

// A hex of the grid: its centre in pixels and the pixels per twip.
struct HexFrame {
  QPointF centre;
  double scale = 1.0 / 15.0;

  QPointF At(double xTwips, double yTwips) const;
  // Corner k = 0..5 going clockwise from the west end of the northern hexside.
  QPointF Corner(int k) const;
  QPolygonF Outline() const;
  // Both ends of the hexside towards direction 1..6 (N, NE, SE, S, SW, NW).
  QPointF HexsideStart(int direction) const;
  QPointF HexsideEnd(int direction) const;
  QPointF NeighbourCentre(int direction) const;
  double Pixels(double twips) const { return twips * scale; }
};

// A hex for the icons, its east and west corners `halfWidth` pixels from its
// centre.
HexFrame IconHex(QPointF centre, double halfWidth);

// A repeatable stream of numbers in [0, 1): the same picture every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  double Next();

 private:
  std::uint32_t state_;
};

void FillClearGround(QPainter& painter, const QPolygonF& area, std::uint32_t seed);
void FillForest(QPainter& painter, const HexFrame& hex, std::uint32_t seed);
void DrawHexOutline(QPainter& painter, const HexFrame& hex, const QColor& colour = kHexOutline);
void DrawCity(QPainter& painter, const HexFrame& hex);
void DrawObjectiveBlot(QPainter& painter, const HexFrame& hex);
void DrawFort(QPainter& painter, const HexFrame& hex);
void DrawRiver(QPainter& painter, const HexFrame& hex, int direction);
void DrawRoad(QPainter& painter, QPointF from, QPointF to, const HexFrame& hex);
void DrawSetupStar(QPainter& painter, const HexFrame& hex);
void DrawSetupCross(QPainter& painter, const HexFrame& hex);

// A five-pointed star, also used on the turn record chart.
QPolygonF StarShape(QPointF centre, double outerRadius);

}  // namespace veldor::pictures
