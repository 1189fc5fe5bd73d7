// Where things are on the painted map, for the tests and benchmarks of the
// game window.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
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

// Pixels of pure red: the ownership marks' hatch and outline.
inline int RedPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == QColor(Qt::red);
  }
  return red;
}

}  // namespace veldor::testing
