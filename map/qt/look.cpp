#include "map/qt/look.h"

#include <QFontDatabase>
#include <cmath>

namespace veldor::qt {

QRect TwipsRect(double left, double top, double width, double height) {
  const int x = Px(left);
  const int y = Px(top);
  return QRect(x, y, Px(left + width) - x, Px(top + height) - y);
}

QColor BgrColour(unsigned value) {
  return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

namespace {

int PixelsForPoints(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

// The families in their order of preference, those installed first: a family
// that is not installed sends the font search through every fallback before
// the next one is asked, and the first installed one is chosen either way.
QStringList InstalledFirst(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  QStringList found;
  QStringList missing;
  for (const QString& family : families) {
    (installed.contains(family, Qt::CaseInsensitive) ? found : missing).append(family);
  }
  return found + missing;
}

}  // namespace

QFont SerifFont(double points, bool bold) {
  // Fonts are installed before the program starts: looked up once.
  static const QStringList kFamilies =
      InstalledFirst({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});
  QFont font(kFamilies.first());
  font.setFamilies(kFamilies);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(PixelsForPoints(points));
  font.setBold(bold);
  return font;
}

QFont SansFont(bool bold) {
  static const QStringList kFamilies =
      InstalledFirst({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
  QFont font(kFamilies.first());
  font.setFamilies(kFamilies);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(PixelsForPoints(8.25));
  font.setBold(bold);
  return font;
}

QIcon FrameIcon() { return QIcon(QStringLiteral(":/pictures/frame_icon.png")); }

}  // namespace veldor::qt
