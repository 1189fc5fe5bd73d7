/*
 * Draws the 64-pixel window icon on a transparent background: an antialiased clear-ground hex with
 * a dark outline and a red star over it.
 */
#include <QPainter>

#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"

namespace veldor::pictures {

QImage DrawFrameIcon() {
  // A map hex with a red star: the game's window icon.
  constexpr int kSize = 64;
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const HexFrame hex = IconHex(QPointF(kSize / 2.0, kSize / 2.0), 31.0);
  painter.setPen(QPen(QColor(70, 62, 44), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(kClearGround);
  painter.drawPolygon(hex.Outline());
  painter.setPen(QPen(QColor(110, 0, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(214, 30, 30));
  // The star is centred 2 pixels below the icon's middle.
  painter.drawPolygon(StarShape(QPointF(kSize / 2.0, kSize / 2.0 + 2.0), 20.0));
  return image;
}

}  // namespace veldor::pictures
