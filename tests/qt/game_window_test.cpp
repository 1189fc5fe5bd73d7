#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <filesystem>

#include "app/qt/game_window.h"
#include "map/counter_drawing.h"
#include "map/qt/box_window.h"
#include "map/qt/info_panel.h"
#include "map/qt/look.h"
#include "map/qt/map_widget.h"
#include "map/side_panel.h"
#include "rules/reinforcement/box_strips.h"
#include "support/fixture.h"
#include "support/qt/map_pixels.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::AddCounter;
using testing::TestGame;

const QColor kGerman(0, 128, 0);
const QColor kRussian(200, 40, 40);
const QColor kWaiting(30, 60, 220);

// NOT (fill XOR pixel) with the selection fill red 255, green 255, blue 128.
QColor Selected(const QColor& c) {
  return QColor(~(255 ^ c.red()) & 0xff, ~(255 ^ c.green()) & 0xff, ~(128 ^ c.blue()) & 0xff);
}

// A small game on its own images folder: one-colour counter bitmaps.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "images");
    testing::UseFolders(t_.game, folder_.string());
    testing::FillSmallMap(t_.game);
    Bitmap("Ge1-1.bmp", kGerman);
    Bitmap("Ru2-1.bmp", kRussian);
    for (int id = 3; id <= 7; ++id) Bitmap(("Ge" + std::to_string(id) + "-1.bmp").c_str(), kWaiting);
  }

  void Bitmap(const char* name, const QColor& colour) {
    QImage image(39, 39, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((folder_ / "images" / name).string()), "BMP"));
  }

  // Opens the window the way the frame does: every event refreshes it.
  void Open() {
    window_ = std::make_unique<qt::GameWindow>(t_.game, [this] { window_->Refresh(); });
    window_->resize(800, 620);
    window_->show();
    window_->Refresh();
  }

  QColor MapPixel(double x, double y) {
    const QImage image = testing::PixelsAtRatioOne(*window_->map());
    // The pixel that holds the point.
    const QPointF at = window_->map()->PixelAt(x, y);
    return image.pixelColor(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  }

  void Press(QWidget* widget, QPointF at, Qt::MouseButton button) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }

  const testing::TempFolder temp_;
  const fs::path folder_ = temp_.path;
  TestGame t_;
  std::unique_ptr<qt::GameWindow> window_;
};

TEST_F(GameWindowTest, PaintsCountersAndMarkersWhereTheStateSaysThem) {
  AddCounter(t_.game, 3, 1, 1, "02,01");  // picture at (944, 568)
  AddCounter(t_.game, 1, 1, 1, "02,01");  // on top of it at (865.5, 430.5)
  AddCounter(t_.game, 2, 2, 1, "05,04");
  t_.game.SelCounter = 2;
  CounterMoveTrue(t_.game);
  t_.game.SelCounter = 1;
  CounterSelectTrue(t_.game);
  Open();

  // Half a pixel inside a picture's edge is on it, whatever fraction of a
  // pixel the picture stands at; half a pixel outside is off it.
  const double in = 8;
  const double last = kCounterSize - in;
  const CounterPicture& first = t_.game.Main.Cnt[1];
  ASSERT_EQ(first.Left, 865.5);
  ASSERT_EQ(first.Top, 430.5);
  // The selected counter shows through the marker in altered colours.
  EXPECT_EQ(MapPixel(first.Left + 292, first.Top + 292), Selected(kGerman));
  EXPECT_EQ(MapPixel(first.Left + in, first.Top + last), Selected(kGerman));
  EXPECT_EQ(MapPixel(first.Left + last, first.Top + in), Selected(kGerman));
  EXPECT_NE(MapPixel(first.Left - in, first.Top + 292), Selected(kGerman));
  EXPECT_NE(MapPixel(first.Left + 292, first.Top + kCounterSize + in), Selected(kGerman));
  // The bottom counter of the stack shows where the top one leaves it free.
  const CounterPicture& bottom = t_.game.Main.Cnt[3];
  EXPECT_EQ(MapPixel(bottom.Left + in, bottom.Top + in), Selected(kGerman));
  EXPECT_EQ(MapPixel(bottom.Left + last, bottom.Top + last), kWaiting);

  // The moved counter: its one-pixel black border, the picture inside.
  const CounterPicture& second = t_.game.Main.Cnt[2];
  EXPECT_EQ(MapPixel(second.Left + in, second.Top + in), QColor(Qt::black));
  EXPECT_EQ(MapPixel(second.Left + last, second.Top + last), QColor(Qt::black));
  EXPECT_EQ(MapPixel(second.Left + last, second.Top + 300), QColor(Qt::black));
  EXPECT_EQ(MapPixel(second.Left + last - 15, second.Top + 300), kRussian);
  EXPECT_NE(MapPixel(second.Left + kCounterSize + in, second.Top + 300), kRussian);
  int russian = 0;
  int hatch = 0;
  for (int y = 30; y < 570; y += 15) {
    const QColor c = MapPixel(second.Left + 292, second.Top + y);
    russian += c == kRussian;
    hatch += c == qt::BgrColour(0x404040);
  }
  EXPECT_GT(russian, 20);
  EXPECT_GT(hatch, 2);

  // Once deselected the counter shows its own colours.
  CounterSelectFalse(t_.game);
  window_->Refresh();
  EXPECT_EQ(MapPixel(first.Left + 292, first.Top + 292), kGerman);
}

TEST_F(GameWindowTest, APointOnTheMapIsTheSameInPaintAndPress) {
  AddCounter(t_.game, 1, 1, 1, "02,01");
  Open();
  // Shorter than the map, which then scrolls down as well as right.
  window_->resize(800, 500);
  t_.game.Main.MapLeft = -185.5;  // a fraction of a pixel
  t_.game.Main.MapTop = -215;
  window_->Refresh();
  const double x = testing::CentreX(2, 1);
  const double y = testing::CentreY(2, 1);
  EXPECT_EQ(MapPixel(x, y), kGerman);
  EXPECT_EQ(window_->map()->pos(), QPoint(-13, -15));

  // A right press on a hex of one counter changes nothing but the current hex.
  Press(window_->map(), window_->map()->PixelAt(x, y), Qt::RightButton);
  EXPECT_EQ(t_.game.CurCol, 2);
  EXPECT_EQ(t_.game.CurRow, 1);
  Press(window_->map(), window_->map()->PixelAt(testing::CentreX(7, 4), testing::CentreY(7, 4)),
        Qt::RightButton);
  EXPECT_EQ(t_.game.CurCol, 7);
  EXPECT_EQ(t_.game.CurRow, 4);

  EXPECT_EQ(t_.game.Main.ScaleWidth, 800 * 15);
  EXPECT_EQ(t_.game.Main.ScaleHeight, 500 * 15);
}

TEST_F(GameWindowTest, SidePanelFollowsThePhaseAndTheBoxes) {
  t_.game.Phase = "Reinforcement";
  t_.game.Owner = 1;
  for (int id = 3; id <= 7; ++id) {
    CounterRecord& counter = t_.game.Counters[id];
    counter.Value = id;
    counter.Owner = 1;
    counter.OwnName = "Ge";
    counter.Grid = counter.StartGrid = "Rnf";
    counter.Step = 1;
    t_.game.Main.Cnt[id].exists = true;
    CounterLoadPicture(t_.game, id, 1);
    BoxAppend(t_.game, Box::Rnf, 1, id);
  }
  HSRepBoxComputeMax(t_.game);
  FrameDisplay(t_.game);
  Open();

  qt::InfoPanel* panel = window_->infoPanel();
  EXPECT_EQ(panel->geometry(), QRect(800 - 150, 0, 150, 620));
  EXPECT_TRUE(panel->findChild<QWidget*>("DeployFrame")->isVisible());
  EXPECT_FALSE(panel->findChild<QWidget*>("MovementFrame")->isVisible());
  EXPECT_FALSE(panel->findChild<QWidget*>("CombatFrame")->isVisible());
  EXPECT_TRUE(panel->findChild<QLabel*>("RnfLabel1")->isEnabled());
  EXPECT_FALSE(panel->findChild<QLabel*>("RnfLabel2")->isEnabled());
  EXPECT_EQ(panel->findChild<QPushButton*>("EndPhase")->geometry(), QRect(25, 433, 100, 27));

  // The first counter of the strip, then a press that picks it.
  qt::BoxWindow* box = panel->rnfWindow(1);
  const QImage strip = testing::PixelsAtRatioOne(*box->strip());
  EXPECT_EQ(strip.pixelColor(19, 19), kWaiting);
  Press(box->strip(), QPointF(39 + 5, 10), Qt::LeftButton);
  EXPECT_TRUE(t_.game.CounterSelected);
  EXPECT_EQ(t_.game.SelCounter, 4);
  EXPECT_EQ(testing::PixelsAtRatioOne(*box->strip()).pixelColor(39 + 19, 19), Selected(kWaiting));

  // Five counters scroll by two slots; the strip follows the scroll bar.
  QScrollBar* bar = box->scrollBar();
  EXPECT_TRUE(bar->isEnabled());
  EXPECT_EQ(bar->maximum(), 2);
  EXPECT_FALSE(panel->repWindow(1)->scrollBar()->isEnabled());
  bar->setValue(2);
  EXPECT_EQ(t_.game.Main.HSRnfBox[1].Value, 2);
  EXPECT_EQ(box->strip()->x(), -78);

  // Taking three counters out shrinks the range; the strip comes back.
  for (int k = 0; k < 3; ++k) BoxTakeOut(t_.game, Box::Rnf, 1, 1);
  window_->Refresh();
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(box->strip()->x(), 0);
}

// Scrolled to its bottom-right corner in a small window, the map comes back
// as the window grows: no blank band opens beside it while part of it is
// hidden on the other side. A smaller window leaves it where it is.
TEST_F(GameWindowTest, AGrowingWindowOpensNoBlankBandBesideTheMap) {
  t_.game.MapSpeed = 1;
  Open();
  window_->resize(400, 300);
  qt::MapWidget* map = window_->map();
  QWidget* view = map->parentWidget();
  // Where the map's box with its border ends, against the visible part.
  auto farEdges = [&] { return map->pos() + QPoint(qt::Px(kMapWidth), qt::Px(kMapHeight)); };
  for (int i = 0; i < 30; ++i) {
    const QPointF nearCorner = map->mapFrom(view, QPointF(view->width() - 3, view->height() - 3));
    QMouseEvent move(QEvent::MouseMove, nearCorner, map->mapToGlobal(nearCorner), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(map, &move);
  }
  ASSERT_EQ(farEdges(), QPoint(view->width(), view->height()));

  const struct {
    QSize size;
    QPoint place;  // of the map in the visible part
  } cases[] = {
      {{600, 450}, {450 - 714, 450 - 604}},  // still smaller than the map
      {{500, 350}, {450 - 714, 450 - 604}},  // smaller again: the map stays
      {{500, 800}, {450 - 714, 0}},          // the whole height in sight
      {{1000, 800}, {0, 0}},                 // the whole map in sight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size.width() << " x " << c.size.height());
    window_->resize(c.size);
    EXPECT_EQ(view->size(), c.size - QSize(150, 0));
    EXPECT_EQ(map->pos(), c.place);
    EXPECT_TRUE(map->x() == 0 || farEdges().x() >= view->width());
    EXPECT_TRUE(map->y() == 0 || farEdges().y() >= view->height());
    EXPECT_EQ(t_.game.Main.MapLeft, map->x() * kTwipsPerPixel);
    EXPECT_EQ(t_.game.Main.MapTop, map->y() * kTwipsPerPixel);
  }
}

// A unit name wider than its label keeps its beginning readable: it is cut at
// the end, never on both sides of the centred text.
TEST_F(GameWindowTest, LongUnitNamesAreCutAtTheirEnd) {
  t_.game.Phase = "Movement";
  FrameDisplay(t_.game);
  Open();
  auto* unit = window_->infoPanel()->findChild<QLabel*>("MovementInfo0");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->geometry(), qt::TwipsRect(1000, 300, 1000, 300));

  const struct {
    const char* name;
    bool cut;
  } cases[] = {{"XLVII Pz Korps", true}, {"16th Army", false}, {"...", false}, {" ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t_.game.Main.MovementInfo[0] = c.name;
    t_.game.Main.MovementInfo[1] = "XLVII Pz Korps";
    window_->Refresh();
    const QString shown = unit->text();
    EXPECT_LE(unit->fontMetrics().horizontalAdvance(shown), unit->contentsRect().width());
    if (c.cut) {
      EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
      EXPECT_TRUE(QString::fromLatin1(c.name).startsWith(shown.chopped(1)));
      EXPECT_TRUE(shown.startsWith(QStringLiteral("XLVII")));
    } else {
      EXPECT_EQ(shown, QString::fromLatin1(c.name));
    }
    // Only the unit's name is cut.
    EXPECT_EQ(window_->infoPanel()->findChild<QLabel*>("MovementInfo1")->text(), "XLVII Pz Korps");
  }
}

// A new window shows its design state, two frames at once: the Movement
// frame in front paints its own background and hides the Deploy frame's
// labels and strips behind it.
TEST_F(GameWindowTest, TheFrameInFrontHidesTheOneBehind) {
  Open();
  qt::InfoPanel* panel = window_->infoPanel();
  auto* deploy = panel->findChild<QWidget*>("DeployFrame");
  auto* movement = panel->findChild<QWidget*>("MovementFrame");
  ASSERT_TRUE(deploy->isVisible());
  ASSERT_TRUE(movement->isVisible());
  ASSERT_EQ(panel->findChild<QLabel*>("RnfLabel1")->text(), "German Reinforcements.");

  const QRect front = movement->geometry();
  const QImage over = panel->grab(front).toImage();
  deploy->hide();
  EXPECT_EQ(panel->grab(front).toImage(), over);
  deploy->show();

  // In the panel's own colour: the corner inside the frame's border.
  EXPECT_EQ(over.pixelColor(4, front.height() - 4), panel->palette().color(QPalette::Window));
}

// A name cut to fit stays inside the part of its label that the caption
// "Unit :" leaves free: the caption looks the same whatever the name.
TEST_F(GameWindowTest, ACutUnitNameLeavesItsCaptionAlone) {
  t_.game.Phase = "Movement";
  FrameDisplay(t_.game);
  Open();
  auto* frame = window_->infoPanel()->findChild<QWidget*>("MovementFrame");
  auto* caption = frame->findChild<QLabel*>("MovementLabel0");
  auto* unit = frame->findChild<QLabel*>("MovementInfo0");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(caption->geometry().intersects(unit->geometry()));
  const QRect captionPlace = caption->geometry();

  t_.game.Main.MovementInfo[0] = "";
  window_->Refresh();
  const QImage bare = frame->grab(captionPlace).toImage();
  for (const char* name : {"7th Mech Corps", "1st Shock Army", "XLVII Pz Korps", "WWWWWWWWWWWWWWWW"}) {
    SCOPED_TRACE(name);
    t_.game.Main.MovementInfo[0] = name;
    window_->Refresh();
    EXPECT_TRUE(unit->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(frame->grab(captionPlace).toImage(), bare);
    EXPECT_EQ(unit->geometry(), qt::TwipsRect(1000, 300, 1000, 300));
  }
}

}  // namespace
}  // namespace veldor
