// The fonts of every picture: DejaVu at explicit pixel sizes, so the drawing
// does not depend on the screen's resolution.
#pragma once

#include <QFont>

namespace veldor::pictures {

enum class Face { Sans, SansCondensed, Serif };

QFont PixelFont(Face face, int pixels, bool bold = false, bool italic = false);

}  // namespace veldor::pictures
