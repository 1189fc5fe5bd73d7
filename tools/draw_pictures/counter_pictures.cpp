/*
 * Draws one square counter bitmap for a given unit and step, and a neutral grey card showing a
 * question mark. DrawCounter paints in a fixed order with one QPainter: the owner-coloured card,
 * the corner flash when the step is below MaxStep, the unit symbol, the step pips, then the combat
 * and movement values for that step. Each later layer covers the earlier ones. ColoursOf picks the
 * colours by owner number, and any owner other than 1 or 2 gets the grey set. All positions are
 * fixed pixels inside kCounterPixelSize.
 */
#include <QPainter>
#include <QString>

#include "data/text_fields.h"
#include "tools/draw_pictures/fonts.h"
#include "tools/draw_pictures/pictures.h"

namespace veldor::pictures {

namespace {

// Unit type codes as read from the Counters table's Type column; any other code gets the bare box
// with no inner mark.
constexpr int kInfantry = 1;
constexpr int kArmour = 2;

// Three shades of one side: face fills the card, edge draws the outer border, and light draws the
// upper-left bevel and the reduced-step flash.
struct SideColours {
  QColor face;
  QColor edge;
  QColor light;
};

SideColours ColoursOf(int owner) {
  if (owner == 1) return {QColor(166, 180, 190), QColor(74, 86, 96), QColor(214, 222, 228)};  // field blue-grey
  if (owner == 2) return {QColor(196, 118, 88), QColor(104, 48, 32), QColor(232, 178, 154)};  // brown-red
  return {QColor(200, 200, 190), QColor(90, 90, 80), QColor(235, 235, 225)};
}

// The counter's card: face colour, a light upper-left and a dark lower-right edge.
void DrawCard(QPainter& painter, const SideColours& colours) {
  // last is the index of the final pixel row and column, 38 for a 39-pixel counter, so drawRect(0,
  // 0, last, last) with a 1-pixel pen covers exactly the outer ring.
  const int last = kCounterPixelSize - 1;
  painter.fillRect(0, 0, kCounterPixelSize, kCounterPixelSize, colours.face);
  painter.setPen(colours.light);
  // The bevel runs one pixel inside the border, from pixel 1 to last - 1, so the border drawn next
  // stays whole.
  painter.drawLine(1, 1, last - 1, 1);
  painter.drawLine(1, 1, 1, last - 1);
  painter.setPen(colours.edge);
  painter.drawRect(0, 0, last, last);
}

// The NATO unit symbol: a box, crossed for infantry, with an oval for armour.
void DrawUnitSymbol(QPainter& painter, int type, const QColor& face) {
  // A 21-pixel-wide box starting at x = 9 is centred on the 39-pixel card (9 + 21 + 9 = 39); the
  // values text is drawn below it.
  const QRect box(9, 5, 21, 13);
  // Antialiasing is off so the box fill and border stay on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(box, face.lighter(118));
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(box);
  if (type == kInfantry) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.drawLine(QPointF(box.left() + 0.5, box.top() + 0.5), QPointF(box.right() + 0.5, box.bottom() + 0.5));
    painter.drawLine(QPointF(box.left() + 0.5, box.bottom() + 0.5), QPointF(box.right() + 0.5, box.top() + 0.5));
  } else if (type == kArmour) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, 1.3));
    // The oval is inset 3.5 pixels on each side, so for the 21x13 box it is a 14x6 rounded
    // rectangle starting at (12.5, 8.5).
    painter.drawRoundedRect(QRectF(box.left() + 3.5, box.top() + 3.5, box.width() - 7, box.height() - 7), 3.2, 3.2);
  }
  // Antialiasing goes back off so the pips drawn next stay pixel-sharp.
  painter.setRenderHint(QPainter::Antialiasing, false);
}

// One pip per step, filled while the step is still there.
void DrawStepPips(QPainter& painter, int step, int maxStep) {
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // Pips run down the left edge, 5 pixels apart from y = 4. With MaxStep 3 they sit at y 4, 9 and
  // 14, and step 2 fills the first two and outlines the third.
  for (int s = 1; s <= maxStep; ++s) {
    const QRect pip(3, 4 + (s - 1) * 5, 3, 3);
    if (s <= step) {
      painter.fillRect(pip, Qt::black);
    } else {
      // Shrinking by one pixel makes the outline cover the same 3x3 pixels as a filled pip,
      // because a 1-pixel pen adds one pixel to the stroked width and height.
      painter.drawRect(pip.adjusted(0, 0, -1, -1));
    }
  }
}

// A light corner flash marks a counter that has lost steps.
void DrawReducedMark(QPainter& painter, const QColor& light) {
  const int last = kCounterPixelSize - 1;
  painter.setPen(Qt::NoPen);
  painter.setBrush(light);
  // A triangle in the top-right corner, ten pixels along the top and down the right side; it is
  // drawn before the symbol so the box stays on top where they meet.
  const QPoint corner[] = {QPoint(last - 9, 1), QPoint(last, 1), QPoint(last, 10)};
  painter.drawPolygon(corner, 3);
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

QImage DrawCounter(const CounterFace& counter, int step) {
  QImage image(kCounterPixelSize, kCounterPixelSize, QImage::Format_RGB32);
  QPainter painter(&image);
  const SideColours colours = ColoursOf(counter.Owner);
  DrawCard(painter, colours);
  // A step below MaxStep means the unit has lost steps; at full strength, when step equals
  // MaxStep, no flash is drawn.
  if (step < counter.MaxStep) DrawReducedMark(painter, colours.light);
  DrawUnitSymbol(painter, counter.Type, colours.face);
  DrawStepPips(painter, step, counter.MaxStep);
  // StepValue picks this step's combat and movement values from the text fields; combat 4 and
  // movement 3 would read "4-3".
  const QString values = QString::number(StepValue(counter.Combat, step)) + "-" +
                         QString::number(StepValue(counter.Movement, step));
  painter.setFont(PixelFont(Face::Sans, 12, true));
  painter.setPen(Qt::black);
  // The values sit in a 15-pixel band starting at y = 21, below the symbol box.
  painter.drawText(QRect(0, 21, kCounterPixelSize, 15), Qt::AlignHCenter | Qt::AlignVCenter, values);
  return image;
}

// Uses the owner-0 colours, the grey set any unknown owner gets; the "?" pen colour equals that
// set's edge colour.
QImage DrawPlaceholder() {
  QImage image(kCounterPixelSize, kCounterPixelSize, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawCard(painter, ColoursOf(0));
  painter.setFont(PixelFont(Face::Sans, 16, true));
  painter.setPen(QColor(90, 90, 80));
  painter.drawText(QRect(0, 0, kCounterPixelSize, kCounterPixelSize), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

}  // namespace veldor::pictures
