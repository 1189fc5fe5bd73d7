/*
 * Starts a new game through the real frame window's toolbar, with a scripted Ui answering the
 * set-up question. It then checks the maximized game sub-window, the four status panels, the scale
 * width, and one pixel of every visible map counter against its own bitmap. It also runs the Hex
 * action and checks that closing the sub-window ends the game without asking anything more.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>
#include <cmath>

#include "app/qt/frame_window.h"
#include "app/qt/game_window.h"
#include "app/startup.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"
#include "support/qt/map_pixels.h"
#include "support/qt/toolbar_button.h"

namespace veldor {
namespace {

using testing::TestGame;
using testing::ToolbarButton;

// The real toolbar and windows with a scripted player: any Ui will do.
TEST(NewGame, StartsFromTheToolbarAndClosesByTheCloseBox) {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  TestGame t;
  // The view starts from its defaults, so only what MDIMainLoad reads from the copied folder is in
  // it.
  t.game.Main = MainWindowView{};
  MDIMainLoad(t.game, folder);
  qt::FrameWindow frame(t.game);
  frame.resize(1200, 800);
  frame.show();

  t.ui.Answer({kAnswerOk});  // "Standart German Set-Up ?"
  ToolbarButton(frame, "New")->trigger();

  ASSERT_NE(frame.gameWindow(), nullptr);
  EXPECT_TRUE(frame.gameSubWindow()->isMaximized());
  EXPECT_EQ(t.ui.Texts(), (std::vector<std::string>{"Standart German Set-Up ?", "German Panzer Phase"}));
  EXPECT_EQ(frame.panel(1)->text(), "Turn 1 / Clear");
  EXPECT_EQ(frame.panel(2)->text(), "German Panzer Phase");
  EXPECT_EQ(frame.panel(3)->text(), "Hex: 0,0");
  EXPECT_EQ(frame.panel(4)->text(), " ");
  // ScaleWidth is kept in twips, 15 to a pixel, so a game window 1000 pixels wide gives 15000.
  EXPECT_EQ(t.game.Main.ScaleWidth, frame.gameWindow()->width() * 15);

  // Every counter on the map shows its own bitmap where the state puts it.
  const QImage map = testing::PixelsAtRatioOne(*frame.gameWindow()->map());
  int onMap = 0;
  for (int id = 1; id <= kMaxCounter; ++id) {
    const CounterPicture& picture = t.game.Main.Cnt[id];
    if (!picture.exists || !picture.Visible || picture.container != Container::Map) continue;
    ++onMap;
    const QImage bitmap(QString::fromStdString(picture.bitmap));
    EXPECT_FALSE(bitmap.isNull()) << picture.bitmap;
    if (bitmap.isNull()) continue;
    // 292.5 twips is half of a 585-twip counter, so this is the counter's centre; floor takes the
    // widget pixel holding that point, and pixel 19,19 is the centre of a 39-pixel bitmap.
    const QPointF at = frame.gameWindow()->map()->PixelAt(picture.Left + 292.5, picture.Top + 292.5);
    EXPECT_EQ(map.pixelColor(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))),
              bitmap.pixelColor(19, 19))
        << "counter " << id;
  }
  // Guards against a loop that skipped every counter and so checked nothing.
  EXPECT_GT(onMap, 10);

  ToolbarButton(frame, "Hex")->trigger();
  EXPECT_GT(t.game.Main.RussianHexCount, 0);

  frame.gameSubWindow()->close();
  EXPECT_FALSE(t.game.Main.open);
  EXPECT_EQ(frame.gameWindow(), nullptr);
  // Only the set-up question and the phase message were shown.
  EXPECT_EQ(t.ui.shown.size(), 2u);  // the close box asks nothing
}

}  // namespace
}  // namespace veldor
