// What the windows repaint, and that a repaint of part of the map shows what
// a repaint of the whole shows there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <cmath>

#include "app/qt/frame_window.h"
#include "app/qt/game_window.h"
#include "app/startup.h"
#include "map/ownership_overlay.h"
#include "map/qt/box_window.h"
#include "map/qt/info_panel.h"
#include "map/qt/map_widget.h"
#include "map/qt/picture_painter.h"
#include "support/fixture.h"
#include "support/qt/map_pixels.h"
#include "support/qt/paint_counter.h"
#include "support/qt/toolbar_button.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::HexPixel;
using testing::PaintCounter;
using testing::TestGame;
using testing::ToolbarButton;

// Lets every pending update be painted.
void PaintPending() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void MoveTo(QWidget* widget, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, modifiers);
  QApplication::sendEvent(widget, &move);
}

// A shown frame of the given size over a copy of the program folder, with a
// new game (standard set-up) started from its toolbar and painted.
class NewGameInFrame {
 public:
  explicit NewGameInFrame(QSize size) : folder_(testing::CopyProgramFolder()), frame(Loaded(t, folder_.path)) {
    frame.resize(size);
    frame.show();
    t.ui.Answer({kAnswerOk});  // "Standart German Set-Up ?"
    ToolbarButton(frame, "New")->trigger();
    PaintPending();
  }

 private:
  static Game& Loaded(TestGame& t, const std::string& folder) {
    t.game.Main = MainWindowView{};
    MDIMainLoad(t.game, folder);
    return t.game;
  }
  const testing::TempFolder folder_;

 public:
  TestGame t;
  qt::FrameWindow frame;
};

// A pointer move paints only what it changed: nothing over the same hex, the
// status bar alone over another one (its panels are laid out together); the map and the strips only when the
// pictures they show have changed.
TEST(Repaint, PointerMovesPaintOnlyWhatTheyChange) {
  NewGameInFrame started(QSize(1200, 800));
  TestGame& t = started.t;
  qt::FrameWindow& frame = started.frame;
  ASSERT_NE(frame.gameWindow(), nullptr);
  qt::MapWidget* map = frame.gameWindow()->map();

  PaintCounter painted;
  painted.Watch(map);
  for (int i = 1; i <= 4; ++i) painted.Watch(frame.panel(i));
  for (int side = 1; side <= 2; ++side) {
    painted.Watch(frame.gameWindow()->infoPanel()->rnfWindow(side)->strip());
    painted.Watch(frame.gameWindow()->infoPanel()->repWindow(side)->strip());
  }
  painted.Watch(frame.gameWindow()->infoPanel());
  const QMap<QString, int> nothing;

  for (const bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "with the ownership overlay" : "without the overlay");
    if (overlay) {
      ToolbarButton(frame, "Hex")->trigger();
      EXPECT_GT(t.game.Main.RussianHexCount, 0);
      PaintPending();
      EXPECT_EQ(painted.Take().value("Map"), 1);
    }
    MoveTo(map, HexPixel(6, 3));
    PaintPending();
    painted.Take();

    // Within the same hex the panel texts stay as they are.
    MoveTo(map, HexPixel(6, 3) + QPointF(3, 2));
    PaintPending();
    EXPECT_EQ(painted.Take(), nothing);

    // Over another hex the hex panel changes, and only the status bar paints.
    const std::string hexText = t.game.Panels[3];
    MoveTo(map, HexPixel(9, 4));
    PaintPending();
    EXPECT_NE(t.game.Panels[3], hexText);
    const QMap<QString, int> shown = painted.Take();
    EXPECT_TRUE(shown.contains("Panel3"));
    for (const QString& name : shown.keys()) EXPECT_TRUE(name.startsWith("Panel")) << name.toStdString();
  }

  // A counter that changes its place repaints the map once.
  t.game.Main.Cnt[1].Left += 742;
  frame.RefreshAll();
  frame.RefreshAll();
  PaintPending();
  EXPECT_EQ(painted.Take().value("Map"), 1);
}

// A Shift move near the edge of a window smaller than the map scrolls the
// map one step: the map paints again, the side panel standing over the
// map's far end does not, with or without the overlay.
TEST(Repaint, AScrollStepPaintsTheMapAndLeavesTheSidePanelAlone) {
  NewGameInFrame started(QSize(700, 500));
  TestGame& t = started.t;
  qt::FrameWindow& frame = started.frame;
  ASSERT_NE(frame.gameWindow(), nullptr);
  qt::MapWidget* map = frame.gameWindow()->map();
  qt::InfoPanel* panel = frame.gameWindow()->infoPanel();
  // The map reaches in under the panel.
  ASSERT_GT(map->mapTo(frame.gameWindow(), QPoint(0, 0)).x() + map->width(), panel->x());

  PaintCounter painted;
  painted.Watch(map);
  painted.Watch(panel);
  for (QWidget* inside : panel->findChildren<QWidget*>()) painted.Watch(inside);

  const MainWindowView& view = t.game.Main;
  for (const bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "with the ownership overlay" : "without the overlay");
    if (overlay) ToolbarButton(frame, "Hex")->trigger();
    PaintPending();
    painted.Take();
    // Just inside the right edge of the visible part, half way down.
    const double before = view.MapLeft;
    const double x = view.ScaleWidth - kInfoPanelWidth - view.MapLeft - 100;
    MoveTo(map, map->PixelAt(x, view.ScaleHeight / 2 - view.MapTop), Qt::ShiftModifier);
    PaintPending();
    EXPECT_LT(view.MapLeft, before);
    const QMap<QString, int> shown = painted.Take();
    EXPECT_EQ(shown.value("Map"), 1);
    for (const QString& name : shown.keys()) EXPECT_EQ(name.toStdString(), "Map");
  }
}

// A repaint clipped to part of the map, as a scroll step repaints what it
// brings into sight, must show what a repaint of the whole shows there, and a
// whole repaint after it must show the whole.
TEST(Repaint, ARepaintOfPartOfTheMapShowsWhatAWholeRepaintShowsThere) {
  TestGame t;
  testing::FillSmallMap(t.game);
  testing::UseFolders(t.game, testing::ProgramFolder());
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) t.game.Hexes[c][r].Owner = 2;
  }
  AddCounter(t.game, 1, 1, 1, "04,05");
  HexOwnerDisplay(t.game);
  qt::GameWindow window(t.game, [] {});
  window.resize(800, 620);
  window.show();
  qt::MapWidget* map = window.map();
  const QRegion whole(map->rect());
  const QRect parts[] = {
      {203, 141, 150, 97},   // through the edges of marks
      {0, 0, 120, 90},       // the map's corner and border
      {600, 500, 115, 105},  // the far corner
      {350, 7, 1, 1},        // one pixel
  };
  const QPointF scrolls[] = {{0, 0}, {-185.5, -215}, {-7.5, -7.5}, {-52, -97}};
  auto paint = [&](QPointF scroll, const QRegion& part) {
    t.game.Main.MapLeft = scroll.x();
    t.game.Main.MapTop = scroll.y();
    window.Refresh();
    QImage image(map->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    map->render(&painter, part.boundingRect().topLeft(), part);
    return image;
  };
  const QPointF elsewhere(-1000, -1000);
  for (const QPointF scroll : scrolls) {
    for (const QRect& part : parts) {
      SCOPED_TRACE(::testing::Message() << scroll.x() << ", " << scroll.y() << ": " << part.x() << ", " << part.y());
      paint(elsewhere, whole);
      const QImage first = paint(scroll, part);
      const QImage then = paint(scroll, whole);
      EXPECT_TRUE(first.copy(part) == then.copy(part));
      EXPECT_NE(first, then);  // the rest was left unpainted, then painted
      paint(elsewhere, whole);
      EXPECT_TRUE(paint(scroll, whole) == then);
    }
  }
}

// An ownership mark is a red ring around a red cross hatch, antialiased: it
// must show exactly what Qt paints for such an ellipse filled with the
// hatch, over any background, where marks overlap, at any fraction of a
// pixel and on dense screens, with and without a clip.
TEST(Repaint, OwnershipMarksShowTheHatchedRingQtPaints) {
  const struct {
    QPointF at;  // the painter's origin, in pixels
    qreal ratio;
    bool clipped;
  } cases[] = {{{0, 0}, 1, false},    {{0.37, 0.21}, 1, false}, {{0.5, 0.5}, 1, false}, {{3.73, 11.1}, 1, false},
               {{0.37, 0.21}, 1, true}, {{0, 0}, 2, false},      {{0.4, 0.3}, 1.25, false}, {{1.5, 0.7}, 1.5, true}};
  std::vector<Placement> marks(4);
  const QPointF places[] = {{60, 45}, {802.5, 475}, {1544, 97.5}, {1400, 520}};  // the last two overlap
  for (size_t i = 0; i < marks.size(); ++i) {
    marks[i].Left = places[i].x();
    marks[i].Top = places[i].y();
  }
  const QSize size(200, 120);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x() << ", " << c.at.y() << " at ratio " << c.ratio
                                      << (c.clipped ? ", clipped" : ""));
    const QSize device(std::ceil(size.width() * c.ratio), std::ceil(size.height() * c.ratio));
    QImage background(device, QImage::Format_RGB32);
    for (int y = 0; y < device.height(); ++y) {
      for (int x = 0; x < device.width(); ++x) background.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    }
    const QRect clip(30, 20, 90, 70);

    QImage marked = background.copy();
    marked.setDevicePixelRatio(c.ratio);
    {
      QPainter painter(&marked);
      if (c.clipped) painter.setClipRect(clip);
      painter.translate(c.at);
      qt::PaintOwnershipMarks(painter, marks);
    }

    // The same drawn straight, in device pixels from the device pixel at or
    // before the origin, where the hatch starts.
    QImage expected = background.copy();
    {
      QPainter painter(&expected);
      if (c.clipped) painter.setClipRect(QRectF(clip.topLeft() * c.ratio, clip.size() * c.ratio));
      const QPointF origin = c.at * c.ratio;
      const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
      painter.translate(whole);
      painter.setRenderHint(QPainter::Antialiasing, true);
      QPen hairLine(Qt::red);
      hairLine.setWidth(0);
      hairLine.setCosmetic(true);
      painter.setPen(hairLine);
      painter.setBrush(QBrush(Qt::red, Qt::DiagCrossPattern));
      const double scale = c.ratio / kTwipsPerPixel;
      for (const Placement& p : marks) {
        painter.drawEllipse(QRectF(origin - whole + QPointF(p.Left, p.Top) * scale,
                                   QSizeF(kOwnershipMarkSize - kTwipsPerPixel, kOwnershipMarkSize - kTwipsPerPixel) * scale));
      }
    }
    marked.setDevicePixelRatio(1);
    EXPECT_TRUE(marked == expected);
    EXPECT_GT(testing::RedPixels(expected), 400);
  }
}

}  // namespace
}  // namespace veldor
