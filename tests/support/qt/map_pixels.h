// Where things are on the painted map, for the tests and benchmarks of the
// game window.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>
#include <cmath>

#include "map/qt/map_widget.h"
#include "support/fixture.h"

namespace veldor::testing {

// The map widget's pixel nearest the centre of hex (col, row), the map
// unscrolled.
inline QPointF HexPixel(int col, int row) {
  return QPointF(qt::MapWidget::kBorder + std::lround(CentreX(col, row) / kTwipsPerPixel),
                 qt::MapWidget::kBorder + std::lround(CentreY(col, row) / kTwipsPerPixel));
}

// The widget painted as a screen of one device pixel to a pixel shows it,
// whatever the scale of the screen the tests run on: pixel (x, y) of the
// image is the widget's pixel (x, y).
inline QImage PixelsAtRatioOne(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  widget.render(&painter);
  return image;
}

// Pixels of pure red: the ownership marks' hatch and outline.
inline int RedPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == QColor(Qt::red);
  }
  return red;
}

}  // namespace veldor::testing
