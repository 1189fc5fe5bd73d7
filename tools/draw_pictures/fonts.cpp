/*
 * Builds the QFont for a Face: DejaVu Serif or Sans, with SansCondensed as Sans at semi-condensed
 * stretch, sized in pixels, with full hinting and antialiasing preferred.
 */
#include "tools/draw_pictures/fonts.h"

namespace veldor::pictures {

QFont PixelFont(Face face, int pixels, bool bold, bool italic) {
  QFont font(face == Face::Serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
  if (face == Face::SansCondensed) font.setStretch(QFont::SemiCondensed);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace veldor::pictures
