// Paints the counter pictures and markers of one container (the map or a box
// strip) from the game's view state, back to front.
#pragma once

#include <QPixmap>
#include <QTransform>
#include <string>
#include <vector>

#include "data/view_state.h"

class QPainter;

namespace veldor {
struct Game;
}

namespace veldor::qt {

// From here on the painter paints in device pixels, from the device pixel at
// or before its origin, unscaled and unsmoothed; the result maps the
// painter's former coordinates to the new ones. Between save and restore.
QTransform PaintInDevicePixels(QPainter& painter);

// The bitmap of a counter picture, from a cache; the placeholder when the
// path is empty or the file cannot be read.
QPixmap CounterPixmap(const std::string& path);

// The painter's origin must be the container's top-left corner; positions
// are taken in twips. Ownership marks are left out: nothing is ever sent
// behind them, so they lie beneath every counter and marker, and the map
// keeps them in the picture it paints beneath these.
void PaintPictures(QPainter& painter, const Game& game, Container container, int side);

// The map's visible ownership marks, back to front.
std::vector<Placement> OwnershipMarks(const Game& game);

// Paints those marks, with the origin PaintPictures takes.
void PaintOwnershipMarks(QPainter& painter, const std::vector<Placement>& marks);

// What PaintPictures shows in one container: a window repaints it only when
// this differs from what it showed last.
struct ShownPicture {
  int kind = 0;
  int id = 0;
  double left = 0.0;
  double top = 0.0;
  std::string bitmap;
  bool operator==(const ShownPicture&) const = default;
};
std::vector<ShownPicture> PicturesShown(const Game& game, Container container, int side);

}  // namespace veldor::qt
