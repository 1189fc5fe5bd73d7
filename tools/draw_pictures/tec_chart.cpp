/*
 * Draws the terrain effects chart as a white 302x402 bitmap: a title, then a four-column table of
 * symbol, terrain name, combat effect and other effect, with one row per kChartRows entry. Each
 * symbol cell holds a small hex drawn with the same terrain routines as the map and clipped to its
 * cell. Rules are drawn after the cell contents so the symbol fills cannot cover them. RowTop,
 * Cell and kRuleX give the pixel layout that the rules and text share.
 */
#include <QPainter>
#include <QString>
#include <iterator>

#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"
#include "tools/draw_pictures/terrain_symbols.h"

namespace veldor::pictures {

namespace {

enum class Symbol { Forest, City, Objective, Plain, River, Road, Setup };

// One printed row of the chart; an empty string leaves its cell blank.
struct ChartRow {
  Symbol symbol;
  const char* terrain;
  const char* combat;
  const char* other;
};

// The chart as the game's designer printed it.
constexpr ChartRow kChartRows[] = {
    {Symbol::Forest, "Forest", "-1 Odds level", "= 2 hexes for movement"},
    {Symbol::City, "City", "", "Replacement center"},
    {Symbol::Objective, "Veldor", "-1 Odds level", "Replacement center"},
    {Symbol::Plain, "Forts", "-1 Odds level Russian only", ""},
    {Symbol::River, "River", "-1 Odds level if all attackers across", ""},
    {Symbol::Road, "Road", "", ""},
    {Symbol::Setup, "Setup", "", ""},
};

constexpr int kWidth = 302;
constexpr int kHeight = 402;
constexpr int kTableTop = 31;
constexpr int kHeadHeight = 20;
constexpr int kRowHeight = 50;
// The row count follows the table, so RowTop(kRowCount) = 31 + 20 + 7 * 50 = 401 is the bottom
// rule, on the image's last pixel row.
constexpr int kRowCount = static_cast<int>(std::size(kChartRows));
constexpr int kRuleX[] = {1, 63, 123, 217, 300};  // the vertical rules around the four columns
constexpr double kSymbolScale = 0.049;            // pixels per twip: a 49-pixel hex
const QColor kSymbolOutline(128, 128, 128);

// The top rule of row `index`; RowTop(0) = 51 is the line under the heads.
int RowTop(int index) { return kTableTop + kHeadHeight + index * kRowHeight; }

void DrawSymbol(QPainter& painter, Symbol symbol, const QRect& cell, int index) {
  painter.save();
  // Clipping to the cell keeps the hex and its fills off the rules and the neighbouring cells;
  // restore drops the clip afterwards.
  painter.setClipRect(cell);
  // 31 + index gives each row its own value, 33 for the third row.
  FillClearGround(painter, QPolygonF(QRectF(cell)), 31u + index);
  const HexFrame hex{QPointF(cell.left() + cell.width() / 2.0, cell.top() + cell.height() / 2.0), kSymbolScale};
  switch (symbol) {
    case Symbol::Forest: FillForest(painter, hex, 7u); break;
    case Symbol::City: DrawCity(painter, hex); break;
    case Symbol::Objective: DrawObjectiveBlot(painter, hex); break;
    case Symbol::Plain: break;
    case Symbol::River: break;  // drawn over the outline below
    // The two points are symmetric about the hex centre, so the road crosses the whole cell.
    case Symbol::Road: DrawRoad(painter, hex.At(-556, -322), hex.At(556, 322), hex); break;
    case Symbol::Setup:
      DrawSetupStar(painter, hex);
      DrawSetupCross(painter, hex);
      break;
  }
  // The grey outline goes on after the fills so it stays visible.
  DrawHexOutline(painter, hex, kSymbolOutline);
  if (symbol == Symbol::River) {
    // Rivers on directions 1 to 3 are drawn after the outline so they cover it.
    for (int direction = 1; direction <= 3; ++direction) DrawRiver(painter, hex, direction);
  }
  painter.restore();
}

void DrawRules(QPainter& painter) {
  painter.setPen(Qt::black);
  const int left = kRuleX[0];
  const int right = kRuleX[4];
  const int bottom = RowTop(kRowCount);
  // Vertical rules run from the table's top rule to the bottom of the last row.
  for (int x : kRuleX) painter.drawLine(x, kTableTop, x, bottom);
  painter.drawLine(left, kTableTop, right, kTableTop);
  // This line, together with the row rule at RowTop(0), makes the double line.
  painter.drawLine(left, RowTop(0) - 1, right, RowTop(0) - 1);  // a double rule under the heads
  for (int i = 0; i <= kRowCount; ++i) painter.drawLine(left, RowTop(i), right, RowTop(i));
}

// The inside of a table cell, between its rules.
QRect Cell(int column, int top, int height) {
  // Excludes the rule pixels on every side: column 1 spans x = 64 to 122, 59 pixels wide.
  return QRect(kRuleX[column] + 1, top + 1, kRuleX[column + 1] - kRuleX[column] - 1, height - 1);
}

}  // namespace

QImage DrawTerrainEffectsChart() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);

  painter.setPen(Qt::black);
  painter.setFont(PixelFont(Face::Serif, 17, true));
  painter.drawText(QRect(0, 2, kWidth, kTableTop - 4), Qt::AlignCenter, QStringLiteral("Terrain Effects Chart"));

  painter.setFont(PixelFont(Face::Serif, 12, false, true));
  const char* heads[] = {"Symbol", "Terrain", "Combat Effect", "Other"};
  for (int c = 0; c < 4; ++c) {
    // Head cells are one pixel shorter so they end above the double rule at y 50 and 51.
    painter.drawText(Cell(c, kTableTop, kHeadHeight - 1), Qt::AlignCenter, QString::fromLatin1(heads[c]));
  }

  for (int i = 0; i < kRowCount; ++i) {
    const ChartRow& row = kChartRows[i];
    DrawSymbol(painter, row.symbol, Cell(0, RowTop(i), kRowHeight), i);
    painter.setPen(Qt::black);
    painter.setFont(PixelFont(Face::Serif, 12, false, true));
    painter.drawText(Cell(1, RowTop(i), kRowHeight), Qt::AlignCenter, QString::fromLatin1(row.terrain));
    painter.setFont(PixelFont(Face::Serif, 11, false, true));
    // The combat and other cells are inset 3 pixels on each side and word-wrapped, because their
    // texts can be wider than the column.
    painter.drawText(Cell(2, RowTop(i), kRowHeight).adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromLatin1(row.combat));
    painter.drawText(Cell(3, RowTop(i), kRowHeight).adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromLatin1(row.other));
  }
  // Rules are drawn last so the symbol fills and clear-ground backgrounds do not cover them.
  DrawRules(painter);
  return image;
}

}  // namespace veldor::pictures
