/*
 * Draws the turn record chart: fourteen 50-pixel boxes, seven to a row, with dark red ruling. Each
 * box shows its turn number, a red star for the turns listed in kTurnRecordStarTurns, an end
 * marker on turns 7 and 14, and the weather text for that turn.
 */
#include <QPainter>
#include <QString>
#include <algorithm>
#include <iterator>

#include "dialogs/turn_record_chart.h"
#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"

namespace veldor::pictures {

namespace {

constexpr int kBox = 50;
constexpr int kPerRow = 7;
const QColor kDarkRed(128, 0, 0);
const QColor kStarRed(255, 0, 0);

bool RussianReinforcement(int turn) {
  return std::find(std::begin(kTurnRecordStarTurns), std::end(kTurnRecordStarTurns), turn) !=
         std::end(kTurnRecordStarTurns);
}

QString EndText(int turn) {
  if (turn == 7) return QStringLiteral("End 1");
  if (turn == 14) return QStringLiteral("End 2");
  return {};
}

void DrawTurnBox(QPainter& painter, int turn) {
  // Turn 9 falls at left 50, top 50: the second box of the second row.
  const int left = ((turn - 1) % kPerRow) * kBox;
  const int top = ((turn - 1) / kPerRow) * kBox;
  painter.setPen(kDarkRed);
  const QFont numberFont = PixelFont(Face::Sans, 18, true);
  painter.setFont(numberFont);
  QRect numberBox;
  // numberBox receives the drawn number's bounds, which place the star.
  painter.drawText(QRect(left + 4, top + 1, kBox - 6, 22), Qt::AlignLeft | Qt::AlignTop, QString::number(turn),
                   &numberBox);
  if (RussianReinforcement(turn)) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kStarRed);
    // The star sits 11.5 pixels right of the number, but never left of left + 33.5.
    painter.drawPolygon(StarShape(QPointF(std::max(numberBox.right() + 11.5, left + 33.5), top + 12.5), 8.0));
    painter.restore();
  }
  painter.setFont(PixelFont(Face::Sans, 10, true));
  const QString end = EndText(turn);
  if (!end.isEmpty()) painter.drawText(QRect(left, top + 23, kBox, 12), Qt::AlignCenter, end);
  // The weather table is indexed by the turn number itself, not turn − 1.
  painter.drawText(QRect(left, top + 35, kBox, 13), Qt::AlignCenter, QString::fromLatin1(kTurnRecordWeather[turn]));
}

}  // namespace

QImage DrawTurnRecordChart() {
  // One extra pixel each way holds the last grid lines at x = 350 and y = 100.
  QImage image(kPerRow * kBox + 1, 2 * kBox + 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(kDarkRed);
  for (int i = 0; i <= kPerRow; ++i) painter.drawLine(i * kBox, 0, i * kBox, 2 * kBox);
  for (int j = 0; j <= 2; ++j) painter.drawLine(0, j * kBox, kPerRow * kBox, j * kBox);
  for (int turn = 1; turn <= 2 * kPerRow; ++turn) DrawTurnBox(painter, turn);
  return image;
}

}  // namespace veldor::pictures
