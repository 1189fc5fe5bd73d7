/*
 * Draws a 32 × 32 weather icon on a transparent background, chosen by exact weather name: a sun
 * for Clear, a snowflake for Snow and rain over a puddle for Mud. Any other name gets a plain
 * cloud. The rain icon and the plain cloud share the outline from CloudShape, placed at different
 * heights.
 */
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "tools/draw_pictures/pictures.h"

namespace veldor::pictures {

namespace {

constexpr int kIconSize = 32;

void DrawSun(QPainter& painter) {
  const QPointF centre(16, 16);
  painter.setPen(QPen(QColor(232, 140, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
  // Eight rays at 45° steps run from 10.5 to 14.5 pixels out, leaving a gap around the 7.5-pixel
  // disc drawn after them.
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    const QPointF direction(std::cos(a), std::sin(a));
    painter.drawLine(centre + direction * 10.5, centre + direction * 14.5);
  }
  painter.setPen(QPen(QColor(216, 120, 10), 1.5));
  painter.setBrush(QColor(255, 206, 40));
  painter.drawEllipse(centre, 7.5, 7.5);
}

QPainterPath CloudShape(double top) {
  QPainterPath cloud;
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(QPointF(10, top + 9), 6.5, 5.5);
  cloud.addEllipse(QPointF(17, top + 6), 8, 7);
  cloud.addEllipse(QPointF(23.5, top + 9.5), 6, 5);
  cloud.addRoundedRect(QRectF(4, top + 8, 25, 7), 3.5, 3.5);
  // simplified() merges the overlapping ellipses and bar into one outline, so the pen strokes only
  // the cloud's outer edge and no inner seams.
  return cloud.simplified();
}

void DrawRainCloud(QPainter& painter) {
  // Rain over a brown puddle: the ground turned to mud.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(122, 84, 46));
  painter.drawEllipse(QPointF(16, 28.5), 13, 3);
  painter.setPen(QPen(QColor(40, 90, 190), 1.8, Qt::SolidLine, Qt::RoundCap));
  // Drops at x = 9, 14, 19 and 24 slant 2 pixels left, starting below the cloud's bar, which ends
  // at y = 17 when top is 2.
  for (int i = 0; i < 4; ++i) {
    const double x = 9 + i * 5;
    painter.drawLine(QPointF(x, 18.5), QPointF(x - 2, 24));
  }
  painter.setPen(QPen(QColor(70, 76, 86), 1.3));
  painter.setBrush(QColor(150, 158, 170));
  painter.drawPath(CloudShape(2));
}

void DrawSnowflake(QPainter& painter) {
  const QPointF centre(16, 16);
  const QColor ice(30, 96, 190);
  // The wide white pass is drawn first and the narrow blue one over it, leaving a white rim around
  // every stroke.
  for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 4.0}, std::pair{ice, 2.0}}) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
      const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 3;
      const QPointF d(std::cos(a), std::sin(a));
      const QPointF n(-d.y(), d.x());
      painter.drawLine(centre, centre + d * 14);
      const QPointF branch = centre + d * 8.5;
      // Twigs leave each arm 8.5 pixels out at ±45°, 4 pixels along and 4 across.
      painter.drawLine(branch, branch + d * 4 + n * 4);
      painter.drawLine(branch, branch + d * 4 - n * 4);
    }
  }
}

}  // namespace

QImage DrawWeatherIcon(const std::string& weather) {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (weather == "Clear") {
    DrawSun(painter);
  } else if (weather == "Snow") {
    DrawSnowflake(painter);
  } else if (weather == "Mud") {
    DrawRainCloud(painter);
  } else {
    painter.setPen(QPen(QColor(70, 76, 86), 1.3));
    painter.setBrush(QColor(200, 204, 212));
    painter.drawPath(CloudShape(8));
  }
  return image;
}

}  // namespace veldor::pictures
