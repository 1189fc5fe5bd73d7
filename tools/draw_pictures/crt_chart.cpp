/*
 * Draws the combat results table as a white 200x133 bitmap. It has a Die/Roll column, then six
 * odds columns from 1:1 to 6:1, and each cell shows the result for a die roll at those odds. Rules
 * are drawn first, then the head text, then one row of text per die value. ColumnLeft and RowTop
 * turn odds and die numbers into the pixel positions that both rules and text use.
 */
#include <QPainter>
#include <QString>

#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"

namespace veldor::pictures {

namespace {

// The table as the game's designer printed it; play reads its own copy from
// the game file.
constexpr const char* kResults[6][6] = {
    {"DR", "DR", "DR", "DR", "DR", "DRL"},   {"EX", "DR", "DR", "DR", "DRL", "DRL"},
    {"EX", "EX", "DR", "EX", "DRL", "DE"},   {"NE", "EX", "EX", "DRL", "DRL", "DE"},
    {"NE", "NE", "EX", "DRL", "DE", "DE"},   {"AL", "NE", "DRL", "DE", "DE", "DE"}};

constexpr int kWidth = 200;
constexpr int kHeight = 133;
constexpr int kDieColumn = 31;   // the Die / Roll column
constexpr int kOddsColumn = 28;  // each of 1:1 .. 6:1
constexpr int kHeadRow = 15;     // "Odds", then the column heads
constexpr int kDieRow = 17;

// ColumnLeft(1) = 31 is the die column's right rule; ColumnLeft(6) = 31 + 5 * 28 = 171, and 171 +
// 28 = 199 is the image's last pixel column.
int ColumnLeft(int odds) { return kDieColumn + (odds - 1) * kOddsColumn; }
// Two head rows sit above the first die row: RowTop(1) = 30 and RowTop(6) = 30 + 5 * 17 = 115, and
// 115 + 17 = 132 reaches the bottom edge.
int RowTop(int die) { return 2 * kHeadRow + (die - 1) * kDieRow; }

}  // namespace

QImage DrawCombatResultsChart() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  const int right = kWidth - 1;
  const int bottom = kHeight - 1;

  // With its far corner at width - 1 and height - 1, the frame lands on the image's outermost
  // pixels.
  painter.drawRect(0, 0, right, bottom);
  painter.drawLine(kDieColumn, 0, kDieColumn, bottom);
  // The rule under "Odds" starts at the die column, so Die and Roll share one undivided head cell.
  painter.drawLine(kDieColumn, kHeadRow, right, kHeadRow);
  // Starts at odds 2 because the left edge of the 1:1 column is the die column's rule, which is
  // already drawn.
  for (int odds = 2; odds <= 6; ++odds) painter.drawLine(ColumnLeft(odds), kHeadRow, ColumnLeft(odds), bottom);
  // Die 1's top rule is the line under the heads; the last row's bottom is the frame.
  for (int die = 1; die <= 6; ++die) painter.drawLine(0, RowTop(die), right, RowTop(die));
  painter.drawLine(0, RowTop(1) + 1, right, RowTop(1) + 1);  // a double rule under the heads

  painter.setFont(PixelFont(Face::Sans, 10, true));
  painter.drawText(QRect(0, 2, kDieColumn, kHeadRow - 1), Qt::AlignCenter, QStringLiteral("Die"));
  painter.drawText(QRect(0, kHeadRow, kDieColumn, kHeadRow - 1), Qt::AlignCenter, QStringLiteral("Roll"));
  painter.drawText(QRect(kDieColumn, 0, right - kDieColumn, kHeadRow), Qt::AlignCenter, QStringLiteral("Odds"));
  for (int odds = 1; odds <= 6; ++odds) {
    painter.drawText(QRect(ColumnLeft(odds), kHeadRow, kOddsColumn, kHeadRow + 1), Qt::AlignCenter,
                     QString("%1:1").arg(odds));
  }
  for (int die = 1; die <= 6; ++die) {
    const int top = RowTop(die) + 1;
    // The font is set again in each row because each row mixes a bold die number with condensed
    // result text.
    painter.setFont(PixelFont(Face::Sans, 11, true));
    painter.drawText(QRect(0, top, kDieColumn, kDieRow), Qt::AlignCenter, QString::number(die));
    painter.setFont(PixelFont(Face::SansCondensed, 10));
    for (int odds = 1; odds <= 6; ++odds) {
      // The table is indexed [die - 1][odds - 1], so a row is a die roll and a column is an odds
      // level.
      painter.drawText(QRect(ColumnLeft(odds), top, kOddsColumn, kDieRow), Qt::AlignCenter,
                       QString::fromLatin1(kResults[die - 1][odds - 1]));
    }
  }
  return image;
}

}  // namespace veldor::pictures
