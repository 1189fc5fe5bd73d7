/*
 * Draws the 19 × 19 toolbar pictures on a transparent image, choosing one painter routine by
 * index. The routines draw fixed shapes at fixed pixel coordinates. The terrain-chart and
 * ownership pictures take HexFrame outlines from IconHex, and the turn chart takes StarShape, so
 * these icons share shapes with the larger drawings.
 */
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"

namespace veldor::pictures {

namespace {

constexpr int kSize = 19;
const QColor kInk(48, 48, 48);

void NewGame(QPainter& p) {
  // A blank sheet with a folded corner.
  const QPointF sheet[] = {{3.5, 1.5}, {11.5, 1.5}, {15.5, 5.5}, {15.5, 17.5}, {3.5, 17.5}};
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(sheet, 5);
  // The fold is drawn over the sheet's cut corner and shares its two end points.
  const QPointF fold[] = {{11.5, 1.5}, {11.5, 5.5}, {15.5, 5.5}};
  p.setBrush(QColor(210, 210, 210));
  p.drawPolygon(fold, 3);
}

void OpenGame(QPainter& p) {
  // An open folder.
  p.setPen(QPen(QColor(120, 84, 10), 1));
  p.setBrush(QColor(222, 178, 60));
  // The back panel carries the tab; the lighter flap drawn after it covers the lower part.
  const QPointF back[] = {{1.5, 4.5}, {6.5, 4.5}, {8.5, 6.5}, {15.5, 6.5}, {15.5, 15.5}, {1.5, 15.5}};
  p.drawPolygon(back, 6);
  p.setBrush(QColor(250, 214, 100));
  const QPointF flap[] = {{4.5, 9.5}, {18.0, 9.5}, {15.5, 15.5}, {1.5, 15.5}};
  p.drawPolygon(flap, 4);
}

void TerrainChart(QPainter& p) {
  // A forest hex.
  const HexFrame hex = IconHex(QPointF(9.5, 9.5), 8.6);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(52, 70, 40), 1.2));
  p.setBrush(kForestGround);
  p.drawPolygon(hex.Outline());
  p.setPen(Qt::NoPen);
  p.setBrush(kForestSpeck);
  // Six fixed dots stand for the forest specks; no Scatter is involved.
  for (const QPointF tree : {QPointF(6.5, 6.5), QPointF(11.5, 5.5), QPointF(9, 10), QPointF(13.5, 10.5),
                             QPointF(5.5, 12), QPointF(10.5, 14)}) {
    p.drawEllipse(tree, 1.3, 1.3);
  }
}

void CombatTable(QPainter& p) {
  // A die showing five.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(2.5, 2.5, 14, 14), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 20, 20));
  for (const QPointF pip : {QPointF(6, 6), QPointF(13, 6), QPointF(9.5, 9.5), QPointF(6, 13), QPointF(13, 13)}) {
    p.drawEllipse(pip, 1.6, 1.6);
  }
}

void TurnChart(QPainter& p) {
  // The turn record: boxes in dark red, one with its red star.
  const QColor darkRed(128, 0, 0);
  p.fillRect(QRect(1, 3, 17, 13), Qt::white);
  p.setPen(darkRed);
  // Columns at x = 1, 5, 9, 13, 17 and rows at y = 3, 9, 15 make four boxes by two, and the star
  // sits in the third box of the top row.
  for (int x = 1; x <= 17; x += 4) p.drawLine(x, 3, x, 15);
  for (int y = 3; y <= 15; y += 6) p.drawLine(1, y, 17, y);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 0, 0));
  p.drawPolygon(StarShape(QPointF(11, 6.2), 2.6));
}

void HexOwnership(QPainter& p) {
  // A hex shared between the two sides' colours.
  const HexFrame hex = IconHex(QPointF(9.5, 9.5), 9.0);
  const QPolygonF outline = hex.Outline();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  // Each clip keeps one side of x = 9.5, so one outline is filled in two colours; clipping is
  // switched off before the stroke so it covers the whole hex.
  p.setClipRect(QRectF(0, 0, 9.5, kSize));
  p.setBrush(QColor(150, 166, 178));
  p.drawPolygon(outline);
  p.setClipRect(QRectF(9.5, 0, kSize, kSize));
  p.setBrush(QColor(196, 82, 58));
  p.drawPolygon(outline);
  p.setClipping(false);
  p.setPen(QPen(kInk, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(outline);
}

void Preferences(QPainter& p) {
  // A cog wheel.
  QPainterPath cog;
  constexpr int kTeeth = 8;
  const QPointF c(9.5, 9.5);
  for (int i = 0; i < 4 * kTeeth; ++i) {
    // There are 32 steps of 11.25°. Steps with i % 4 of 0 or 1 are outer, so each of the 8 teeth
    // spans two steps, and the −0.5 offset centres the first tooth on angle 0.
    const double a = (i - 0.5) * std::numbers::pi * 2 / (4 * kTeeth);
    const double r = (i % 4 == 0 || i % 4 == 1) ? 8.3 : 6.2;
    const QPointF point = c + QPointF(std::cos(a), std::sin(a)) * r;
    if (i == 0) cog.moveTo(point); else cog.lineTo(point);
  }
  cog.closeSubpath();
  // QPainterPath fills odd-even by default, so this circle becomes a hole.
  cog.addEllipse(c, 2.6, 2.6);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kInk, 1));
  p.setBrush(QColor(160, 164, 172));
  p.drawPath(cog);
}

}  // namespace

QImage DrawToolbarPicture(int index) {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  switch (index) {
    case 1: NewGame(painter); break;
    case 2: OpenGame(painter); break;
    case 3: TerrainChart(painter); break;
    case 4: CombatTable(painter); break;
    case 5: TurnChart(painter); break;
    case 6: HexOwnership(painter); break;
    case 7: Preferences(painter); break;
    // Any other index returns the blank transparent image.
    default: break;
  }
  return image;
}

}  // namespace veldor::pictures
