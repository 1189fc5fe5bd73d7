/*
 * Builds one box window of the side panel: a frame holding a viewport that clips a wide BoxStrip,
 * with a horizontal scroll bar beneath it. Refresh copies the bar's range, steps and value, and
 * the strip's left edge, from the MainWindowView arrays for its box and side, then lets the strip
 * repaint if its pictures changed. The player's scrolling goes to HSRnfBoxSetValue or
 * HSRepBoxSetValue, and clicks on the strip go to the press handlers. Each is followed by
 * afterEvent, so the caller can refresh the views.
 */
#include "map/qt/box_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

#include "map/qt/look.h"
#include "map/qt/map_widget.h"
#include "map/qt/picture_painter.h"
#include "map/side_panel.h"

namespace veldor::qt {

namespace {

constexpr unsigned kStripBackground = 0x00404040;
// At 15 twips a pixel, the strip is 1100 px wide and 40 px high, and its visible part is 117 px
// wide.
constexpr double kStripWidth = 16500.0;
constexpr double kStripHeight = 600.0;
constexpr double kVisibleWidth = 1755.0;
constexpr double kScrollBarHeight = 200.0;
constexpr int kWindowBorder = 2;

Container ContainerOf(veldor::Box box) { return box == veldor::Box::Rnf ? Container::RnfBox : Container::RepBox; }

// "Rnf" or "Rep", as the box's controls are named.
QString NameOf(veldor::Box box) { return QString::fromLatin1(box == veldor::Box::Rnf ? "Rnf" : "Rep"); }

}  // namespace

BoxStrip::BoxStrip(Game& game, veldor::Box box, int side, PressHandlers handlers, std::function<void()> afterEvent,
                   QWidget* parent)
    : QWidget(parent), game_(game), box_(box), side_(side), handlers_(handlers), afterEvent_(std::move(afterEvent)) {
  setObjectName(QStringLiteral("%1Box%2").arg(NameOf(box)).arg(side));
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(Px(kStripWidth), Px(kStripHeight));
}

void BoxStrip::Refresh() {
  std::vector<ShownPicture> shown = PicturesShown(game_, ContainerOf(box_), side_);
  if (shown != shown_) {
    shown_ = std::move(shown);
    update();
  }
}

void BoxStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // WA_OpaquePaintEvent means Qt does not clear the background first, so the whole rect is filled
  // before the pictures are painted.
  painter.fillRect(rect(), BgrColour(kStripBackground));
  PaintPictures(painter, game_, ContainerOf(box_), side_);
}

void BoxStrip::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const int button = ButtonCode(event->button());
  const int shift = ShiftCode(event->modifiers());
  // The position is in the strip's own pixels and the strip itself is what moves, so the scroll
  // offset is already included.
  const double x = at.x() * kTwipsPerPixel;
  const double y = at.y() * kTwipsPerPixel;
  if (box_ == veldor::Box::Rnf) {
    handlers_.rnfBoxMouseDown(game_, side_, button, shift, x, y);
  } else {
    handlers_.repBoxMouseDown(game_, side_, button, shift, x, y);
  }
  if (afterEvent_) afterEvent_();
}

BoxWindow::BoxWindow(Game& game, veldor::Box box, int side, PressHandlers handlers, std::function<void()> afterEvent,
                     QWidget* parent)
    : QFrame(parent), game_(game), box_(box), side_(side), afterEvent_(std::move(afterEvent)) {
  setObjectName(QStringLiteral("%1Pict%2").arg(NameOf(box)).arg(side));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kWindowBorder);

  const int visibleWidth = Px(kVisibleWidth);
  const int stripHeight = Px(kStripHeight);
  const int barHeight = Px(kScrollBarHeight);
  resize(visibleWidth + 2 * kWindowBorder, stripHeight + barHeight + 2 * kWindowBorder);

  // The strip is wider than the window: a viewport clips it to three slots.
  auto* viewport = new QWidget(this);
  viewport->setGeometry(kWindowBorder, kWindowBorder, visibleWidth, stripHeight);
  strip_ = new BoxStrip(game, box, side, handlers, afterEvent_, viewport);

  scrollBar_ = new QScrollBar(Qt::Horizontal, this);
  scrollBar_->setObjectName(QStringLiteral("HS%1Box%2").arg(NameOf(box)).arg(side));
  scrollBar_->setGeometry(kWindowBorder, kWindowBorder + stripHeight, visibleWidth, barHeight);
  // The strip follows the thumb only once it is let go.
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    // Values are ignored while the thumb is being dragged. Arrow clicks, page clicks and keys
    // leave the slider up, so they pass at once.
    if (!scrollBar_->isSliderDown()) UserScrolled(value);
  });
  connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { UserScrolled(scrollBar_->value()); });
}

void BoxWindow::UserScrolled(int value) {
  if (box_ == veldor::Box::Rnf) {
    HSRnfBoxSetValue(game_, side_, value);
  } else {
    HSRepBoxSetValue(game_, side_, value);
  }
  if (afterEvent_) afterEvent_();
}

void BoxWindow::Refresh() {
  const MainWindowView& view = game_.Main;
  const ScrollBar& bar = box_ == veldor::Box::Rnf ? view.HSRnfBox[side_] : view.HSRepBox[side_];
  const double left = box_ == veldor::Box::Rnf ? view.RnfBoxLeft[side_] : view.RepBoxLeft[side_];
  {
    // Only the player's own scrolling goes back to the game.
    const QSignalBlocker blocker(scrollBar_);
    // Max below Min means there is nothing to scroll: the bar gets the range 0..0 and is disabled.
    const bool hasRange = bar.Max >= bar.Min;
    if (hasRange) {
      scrollBar_->setRange(bar.Min, bar.Max);
    } else {
      scrollBar_->setRange(0, 0);
    }
    scrollBar_->setPageStep(bar.LargeChange);
    scrollBar_->setSingleStep(bar.SmallChange);
    if (!scrollBar_->isSliderDown()) scrollBar_->setValue(bar.Value);
    scrollBar_->setEnabled(bar.Enabled && hasRange);
  }
  // Rounded with floor, not Px: the strip's left is negative once scrolled.
  strip_->move(static_cast<int>(std::floor(left / kTwipsPerPixel + 0.5)), 0);
  strip_->Refresh();
}

}  // namespace veldor::qt
