// Paints the counter pictures and markers of one container (the map or a box
// strip) from the game's view state, back to front.
#pragma once

#include <QPixmap>
#include <string>

#include "map/view_state.h"

class QPainter;

namespace veldor {
struct Game;
}

namespace veldor::qt {

// The bitmap of a counter picture, from a cache; the placeholder when the
// path is empty or the file cannot be read.
QPixmap CounterPixmap(const std::string& path);

// The painter's origin must be the container's top-left corner; positions
// are taken in twips, so fractional pixels stay fractional.
void PaintPictures(QPainter& painter, const Game& game, Container container, int side);

}  // namespace veldor::qt
