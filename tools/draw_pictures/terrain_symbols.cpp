/*
 * Draws the terrain symbols in pixels from sizes given in twips. Each hex is described by a
 * HexFrame, which maps twip offsets from its centre through one scale, so the same drawing shrinks
 * to chart and icon hexes. The frame's corner and neighbour tables give outlines, hexside ends and
 * adjacent centres. Textures come from Scatter, a seeded stream, so a given seed always lays the
 * same specks and blobs. The order of Next calls inside each routine fixes the picture. Every
 * routine saves and restores the painter except DrawCity, which only fills a rectangle.
 */
#include "tools/draw_pictures/terrain_symbols.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veldor::pictures {

namespace {

// Hex corners in twips. The corners are the points equidistant from three
// neighbouring centres, so the hexes tile the grid's 742 × 860 pitch exactly.
constexpr double kTopHalf = 365664.0 / 1484.0;  // half the northern hexside
// Solving kTopHalf² + 430² = (742 − kTopHalf)² for the corner shared with the N and NE neighbours
// gives kTopHalf = 365664 / 1484 = 246.4, so kSideHalf is 495.6.
constexpr double kSideHalf = 742.0 - kTopHalf;  // centre to the east corner
constexpr double kHalfHeight = 430.0;
// Corners run clockwise on screen, where y grows downward; corners k and k+1 bound the hexside of
// direction k+1.
constexpr double kCorners[6][2] = {{-kTopHalf, -kHalfHeight}, {kTopHalf, -kHalfHeight}, {kSideHalf, 0.0},
                                   {kTopHalf, kHalfHeight},   {-kTopHalf, kHalfHeight}, {-kSideHalf, 0.0}};
// Index 0 is the hex itself, so directions 1..6 (N, NE, SE, S, SW, NW) index directly; a neighbour
// is 742 across and 430 up or down, or 860 straight north or south.
constexpr double kNeighbours[7][2] = {{0, 0}, {0, -860}, {742, -430}, {742, 430}, {0, 860}, {-742, 430}, {-742, -430}};

// Each vertex angle is pushed up to half a step forward, and each radius lies in radius × (1 ±
// roughness), so roughness 0.45 gives 0.55 to 1.45 radius. Every vertex takes two Next values, so
// later draws depend on points.
QPolygonF Blob(QPointF centre, double radius, int points, Scatter& scatter, double roughness) {
  QPolygonF blob;
  for (int i = 0; i < points; ++i) {
    const double angle = 2.0 * std::numbers::pi * (i + 0.5 * scatter.Next()) / points;
    const double r = radius * (1.0 - roughness + roughness * 2.0 * scatter.Next());
    blob << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
  }
  return blob;
}

// A point anywhere in the box. y is drawn before x, in statements of their
// own, so that every compiler scatters the same specks.
QPointF PointIn(const QRectF& box, Scatter& scatter) {
  const double y = box.top() + scatter.Next() * box.height();
  const double x = box.left() + scatter.Next() * box.width();
  return QPointF(x, y);
}

// A closed outline through the midpoints of a polygon's sides, bent at its corners.
QPainterPath Rounded(const QPolygonF& polygon) {
  QPainterPath path;
  const int n = static_cast<int>(polygon.size());
  auto mid = [&](int i) { return (polygon[i % n] + polygon[(i + 1) % n]) / 2.0; };
  path.moveTo(mid(0));
  for (int i = 1; i <= n; ++i) path.quadTo(polygon[i % n], mid(i));
  path.closeSubpath();
  return path;
}

}  // namespace

// Five greys from black to white, then the header's eight symbol colours: thirteen entries.
QList<QRgb> SymbolColours() {
  return {qRgb(0, 0, 0),        qRgb(64, 64, 64),    qRgb(128, 128, 128), qRgb(192, 192, 192),
          qRgb(255, 255, 255),  kClearGround.rgb(), kClearSpeck.rgb(),  kForestGround.rgb(),
          kForestSpeck.rgb(),   kHexOutline.rgb(),  kRiverColour.rgb(), kRoadColour.rgb(),
          kFortColour.rgb()};
}

// A xorshift step with shifts 13, 17 and 5 on the 32-bit state; dividing by 2^32 maps it into [0,
// 1).
double Scatter::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_ / 4294967296.0;
}

// With the default scale of 1/15, the offset (150, 0) lands 10 pixels east of the centre.
QPointF HexFrame::At(double xTwips, double yTwips) const {
  return centre + QPointF(xTwips * scale, yTwips * scale);
}

QPointF HexFrame::Corner(int k) const { return At(kCorners[k][0], kCorners[k][1]); }

QPolygonF HexFrame::Outline() const {
  QPolygonF outline;
  for (int k = 0; k < 6; ++k) outline << Corner(k);
  return outline;
}

// direction must be 1..6: direction 1 joins corners 0 and 1 (the northern hexside), and direction
// 6 wraps to join corner 5 with corner 0.
QPointF HexFrame::HexsideStart(int direction) const { return Corner(direction - 1); }
QPointF HexFrame::HexsideEnd(int direction) const { return Corner(direction % 6); }

// Takes direction 1..6; index 0 of the table would give the hex's own centre.
QPointF HexFrame::NeighbourCentre(int direction) const {
  return At(kNeighbours[direction][0], kNeighbours[direction][1]);
}

// The scale puts the east corner, kSideHalf twips out, halfWidth pixels from the centre: halfWidth
// 8.6 gives about 0.0174 pixels per twip.
HexFrame IconHex(QPointF centre, double halfWidth) {
  constexpr double kIconSideHalf = 495.6;  // kSideHalf, rounded
  return {centre, halfWidth / kIconSideHalf};
}

void FillClearGround(QPainter& painter, const QPolygonF& area, std::uint32_t seed) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kClearGround);
  painter.drawPolygon(area);
  const QRectF box = area.boundingRect();
  Scatter scatter(seed);
  // About one speck per 22 square pixels of bounding box: a 50 × 40 box gives 2000 / 22, truncated
  // to 90 tries.
  const int count = static_cast<int>(box.width() * box.height() / 22.0);
  painter.setPen(kClearSpeck);
  for (int i = 0; i < count; ++i) {
    const QPointF p = PointIn(box, scatter);
    // Points outside the area still use their two Next values, so the specks that land inside
    // depend only on the box and the seed.
    if (area.containsPoint(p, Qt::OddEvenFill)) painter.drawPoint(p.toPoint());
  }
  painter.restore();
}

void FillForest(QPainter& painter, const HexFrame& hex, std::uint32_t seed) {
  const QPolygonF outline = hex.Outline();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kForestGround);
  painter.drawPolygon(outline);
  // Clipping to the whole-pixel outline cuts edge blobs at the hexside.
  painter.setClipRegion(QRegion(outline.toPolygon()));
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(kForestSpeck);
  const QRectF box = outline.boundingRect();
  Scatter scatter(seed);
  // A speck is 24 twips, 1.6 pixels at the default scale, and there is one blob per 18 speck² of
  // box, about 46 square pixels.
  const double speck = hex.Pixels(24.0);
  const int count = static_cast<int>(box.width() * box.height() / (18.0 * speck * speck));
  for (int i = 0; i < count; ++i) {
    const QPointF p = PointIn(box, scatter);
    // Each blob takes 13 Next values: two for its place, one for this size (0.7 to 1.5 specks) and
    // ten for its five vertices.
    const double size = speck * (0.7 + 0.8 * scatter.Next());
    painter.drawPolygon(Blob(p, size, 5, scatter, 0.45));
  }
  painter.restore();
}

void DrawHexOutline(QPainter& painter, const HexFrame& hex, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(colour, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(hex.Outline());
  painter.restore();
}

void DrawCity(QPainter& painter, const HexFrame& hex) {
  // The square is at least 5 pixels across, and 150 twips rounds to 10 at the default scale;
  // rounding the corner keeps the square on whole pixels.
  const double side = std::max(5.0, std::round(hex.Pixels(150.0)));
  const QPointF c = hex.centre;
  painter.fillRect(QRectF(std::round(c.x() - side / 2), std::round(c.y() - side / 2), side, side), Qt::black);
}

void DrawObjectiveBlot(QPainter& painter, const HexFrame& hex) {
  // One fixed seed: the city looks the same on the map and on the chart.
  Scatter scatter(1944);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const QPointF middle = hex.At(0, -40);
  // The main mass has 13 vertices at 240 twips, 40 twips north of the centre, smoothed by Rounded.
  painter.drawPath(Rounded(Blob(middle, hex.Pixels(240.0), 13, scatter, 0.28)));
  for (int i = 0; i < 4; ++i) {
    // Four satellites sit at quarter turns, each pushed up to 0.6 of a quarter forward, 245 twips
    // out, with radii of 55 to 90 twips.
    const double angle = 2.0 * std::numbers::pi * (i + scatter.Next() * 0.6) / 4.0;
    const QPointF at = middle + QPointF(std::cos(angle), std::sin(angle)) * hex.Pixels(245.0);
    painter.drawPath(Rounded(Blob(at, hex.Pixels(55.0 + 35.0 * scatter.Next()), 7, scatter, 0.3)));
  }
  painter.restore();
}

void DrawFort(QPainter& painter, const HexFrame& hex) {
  // A square redoubt with a bastion at each corner.
  const QColor earthwork = kFortColour;
  // Half side 100 / 15 = 6.67 rounds to 7 pixels at the default scale.
  const double half = std::round(hex.Pixels(100.0));
  const double bastion = hex.Pixels(62.0);
  const QPointF c(std::round(hex.centre.x()), std::round(hex.centre.y()));  // whole pixels keep the walls crisp
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(earthwork, std::max(1.5, hex.Pixels(30.0))));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
  painter.setPen(Qt::NoPen);
  painter.setBrush(earthwork);
  // A diamond with half-diagonal bastion is filled over the wall at each corner.
  for (const QPointF corner : {QPointF(-half, -half), QPointF(half, -half), QPointF(half, half), QPointF(-half, half)}) {
    const QPointF p = c + corner;
    const QPointF diamond[] = {p + QPointF(0, -bastion), p + QPointF(bastion, 0), p + QPointF(0, bastion),
                               p + QPointF(-bastion, 0)};
    painter.drawPolygon(diamond, 4);
  }
  painter.restore();
}

void DrawRiver(QPainter& painter, const HexFrame& hex, int direction) {
  QPointF a = hex.HexsideStart(direction);
  QPointF b = hex.HexsideEnd(direction);
  // The same hexside seen from either hex gets the same wave.
  if (std::make_pair(std::round(a.x()), std::round(a.y())) > std::make_pair(std::round(b.x()), std::round(b.y()))) {
    std::swap(a, b);
  }
  const QPointF along = b - a;
  const double length = std::hypot(along.x(), along.y());
  const QPointF across(-along.y() / length, along.x() / length);
  const double amplitude = hex.Pixels(30.0);
  QPainterPath wave(a);
  constexpr int kSamples = 24;
  for (int i = 1; i <= kSamples; ++i) {
    const double t = static_cast<double>(i) / kSamples;
    // sin(3πt) gives one and a half waves and is zero at t = 0 and 1, so the line ends exactly on
    // both corners; 24 straight steps trace it.
    wave.lineTo(a + along * t + across * (amplitude * std::sin(3.0 * std::numbers::pi * t)));
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // At least 2.5 pixels wide, or 4 at the default scale.
  painter.setPen(QPen(kRiverColour, std::max(2.5, hex.Pixels(60.0)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(wave);
  painter.restore();
}

void DrawRoad(QPainter& painter, QPointF from, QPointF to, const HexFrame& hex) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Only the frame's scale is used: at least 2 pixels, 2.8 at the default scale.
  painter.setPen(QPen(kRoadColour, std::max(2.0, hex.Pixels(42.0)), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  painter.restore();
}

// Ten vertices 36° apart alternate between the outer radius and 0.42 of it, starting at −90°,
// which is straight up on screen.
QPolygonF StarShape(QPointF centre, double outerRadius) {
  QPolygonF star;
  const double inner = outerRadius * 0.42;
  for (int i = 0; i < 10; ++i) {
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = (i % 2 == 0) ? outerRadius : inner;
    star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
  }
  return star;
}

void DrawSetupStar(QPainter& painter, const HexFrame& hex) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // The star sits in the upper left, 225 twips west and 205 north; DrawSetupCross mirrors it to
  // the lower right.
  painter.drawPolygon(StarShape(hex.At(-225, -205), hex.Pixels(135.0)));
  painter.restore();
}

void DrawSetupCross(QPainter& painter, const HexFrame& hex) {
  // Two pairs of parallel lines crossing: each arm drawn as a double line,
  // on whole pixels so the thin lines stay crisp.
  const QPoint c = hex.At(225, 205).toPoint();
  // Arm half-length and bar half-width have floors of 4 and 2 pixels; at the default scale they
  // come to 8 and 2.
  const int arm = std::max(4, qRound(hex.Pixels(125.0)));
  const int gap = std::max(2, qRound(hex.Pixels(32.0)));
  // Twelve points trace a plus sign's outline clockwise from the top arm; the black pen outlines
  // each arm and the white fill hides the crossing.
  const QPoint cross[] = {c + QPoint(-gap, -arm), c + QPoint(gap, -arm), c + QPoint(gap, -gap), c + QPoint(arm, -gap),
                          c + QPoint(arm, gap),   c + QPoint(gap, gap),  c + QPoint(gap, arm),  c + QPoint(-gap, arm),
                          c + QPoint(-gap, gap),  c + QPoint(-arm, gap), c + QPoint(-arm, -gap), c + QPoint(-gap, -gap)};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPolygon(cross, 12);
  painter.restore();
}

}  // namespace veldor::pictures
