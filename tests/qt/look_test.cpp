#include <gtest/gtest.h>

#include <QFontInfo>

#include "map/qt/look.h"

namespace veldor {
namespace {

// The faces are looked up installed families first; the face chosen must be
// the one the full list of preferences, asked in its order, gives.
TEST(Look, FontsChooseTheFaceOfTheirListOfPreferences) {
  const QStringList serif{"Times New Roman", "Liberation Serif", "Nimbus Roman", "DejaVu Serif"};
  const QStringList sans{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans", "Nimbus Sans",
                         "DejaVu Sans"};
  auto asked = [](const QStringList& families, QFont::StyleHint hint, int pixels, bool bold) {
    QFont font(families.first());
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return QFontInfo(font).family();
  };
  const struct {
    double points;
    int pixels;
  } sizes[] = {{8.25, 11}, {9.75, 13}, {12, 16}};
  for (const auto& size : sizes) {
    for (const bool bold : {false, true}) {
      SCOPED_TRACE(::testing::Message() << size.points << (bold ? " bold" : ""));
      EXPECT_EQ(QFontInfo(qt::SerifFont(size.points, bold)).family(), asked(serif, QFont::Serif, size.pixels, bold));
    }
  }
  for (const bool bold : {false, true}) {
    EXPECT_EQ(QFontInfo(qt::SansFont(bold)).family(), asked(sans, QFont::SansSerif, 11, bold));
  }
}

}  // namespace
}  // namespace veldor
