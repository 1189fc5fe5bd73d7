/*
 * Converts the game's measures for Qt: twips become pixel rectangles, packed colour values become
 * QColor, and point sizes become pixel-sized fonts that fall back through several families. It
 * also loads the frame icon from the resources.
 */
#include "app/qt/look.h"

#include <cmath>

namespace veldor::qt {

// The width and height are the differences between converted edges, not converted lengths, so two
// rectangles that meet in twips also meet in pixels.
QRect TwipsRect(double left, double top, double width, double height) {
  const int x = Px(left);
  const int y = Px(top);
  return QRect(x, y, Px(left + width) - x, Px(top + height) - y);
}

// The low byte is red, the next green, the third blue: 0x0000FF gives pure red.
QColor BgrColour(unsigned value) {
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

namespace {

// 96 pixels per inch against 72 points per inch: 8.25 points is 11 pixels.
int PixelsForPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace

QFont SerifFont(double points, bool bold) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});
  font.setStyleHint(QFont::Serif);
  // A pixel size keeps the text the same size whatever the screen's dots per inch.
  font.setPixelSize(PixelsForPoints(points));
  font.setBold(bold);
  return font;
}

QFont SansFont(bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelsForPoints(8.25));
  font.setBold(bold);
  return font;
}

QIcon FrameIcon() { return QIcon(QStringLiteral(":/pictures/frame_icon.png")); }

}  // namespace veldor::qt
