#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QToolBar>
#include <functional>
#include <memory>
#include <vector>

#include "app/qt/frame_window.h"
#include "app/qt/game_window.h"
#include "map/qt/info_panel.h"
#include "map/qt/look.h"
#include "map/qt/map_widget.h"
#include "app/qt/qt_ui.h"
#include "app/startup.h"
#include "data/model.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

TEST(FrameWindow, HasItsTitleToolbarAndStatusPanels) {
  TestGame t;
  t.game.Main = MainWindowView{};
  const testing::TempFolder folder = testing::CopyProgramFolder();
  MDIMainLoad(t.game, folder.path);
  qt::FrameWindow frame(t.game);
  frame.show();

  EXPECT_EQ(frame.windowTitle(), "Battle For Veldor");
  EXPECT_FALSE(frame.windowIcon().isNull());

  const struct {
    const char* key;  // empty for a separator
    const char* toolTip;
  } entries[] = {
      {"", ""},        {"New", "New Game"},   {"Open", "Open Game"},
      {"", ""},        {"TEC", "Terrain Effects Chart"}, {"CRT", "Combat Results Table"},
      {"TRC", "Turn Record Chart"}, {"", ""}, {"Hex", "Show Hex Ownership"},
      {"", ""},        {"Config", "General Preferences"},
  };
  const QList<QAction*> actions = frame.toolbar()->actions();
  ASSERT_EQ(actions.size(), 11);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const QString key = QString::fromLatin1(entries[i].key);
    EXPECT_EQ(actions[i]->isSeparator(), key.isEmpty());
    if (key.isEmpty()) continue;
    EXPECT_EQ(actions[i]->objectName(), key);
    EXPECT_EQ(actions[i]->data().toString(), key);
    EXPECT_EQ(actions[i]->toolTip(), entries[i].toolTip);
    EXPECT_FALSE(actions[i]->icon().isNull());
  }
  EXPECT_EQ(frame.toolbar()->height(), 29);

  const char* designTexts[] = {"", "Turn / Weather", "Game Phase", "Hex Infos", "Unit Infos"};
  const int widths[] = {0, 80, 160, 267};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(frame.panel(i)->text(), designTexts[i]);
    if (i < 4) {
      EXPECT_EQ(frame.panel(i)->width(), widths[i]);
    }
  }
  EXPECT_GT(frame.panel(4)->width(), 0);
  EXPECT_EQ(frame.gameWindow(), nullptr);
}

// A frame of the given size with the game window open in it, maximised.
class GameInFrame {
 public:
  explicit GameInFrame(QSize size) {
    testing::FillSmallMap(t_.game);
    t_.game.Main.open = false;
    frame_ = std::make_unique<qt::FrameWindow>(t_.game);
    frame_->resize(size);
    frame_->show();
    t_.game.Main.open = true;
    frame_->RefreshAll();
  }

  Game& game() { return t_.game; }
  QMdiSubWindow* sub() { return frame_->gameSubWindow(); }
  qt::GameWindow* window() { return frame_->gameWindow(); }
  QRect area() { return sub()->mdiArea()->viewport()->rect(); }

  void ResizeFrame(QSize size) {
    frame_->resize(size);
    QApplication::processEvents();
  }

  // Drags the restored window's bottom-right corner by `by`, as the player
  // does with the mouse.
  void DragCorner(QPoint by) {
    QMdiSubWindow* sub = this->sub();
    const QPoint corner(sub->width() - 2, sub->height() - 2);
    auto send = [sub](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(at), QPointF(sub->mapToGlobal(at)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(sub, &event);
    };
    send(QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, corner + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, corner + by, Qt::LeftButton, Qt::NoButton);
  }

  // Shift held with the pointer near the visible part's bottom-right corner,
  // until the map stands at its scroll limits there.
  void ScrollToFarCorner() {
    qt::MapWidget* map = window()->map();
    const QWidget* view = map->parentWidget();
    for (int i = 0; i < 30; ++i) {
      const QPointF nearCorner = map->mapFrom(view, QPointF(view->width() - 3, view->height() - 3));
      QMouseEvent move(QEvent::MouseMove, nearCorner, map->mapToGlobal(nearCorner), Qt::NoButton, Qt::NoButton,
                       Qt::ShiftModifier);
      QApplication::sendEvent(map, &move);
    }
  }

 private:
  TestGame t_;
  std::unique_ptr<qt::FrameWindow> frame_;
};

// The game window opens maximised; restored, it shows the whole map with
// its border and the side panel inside its own frame, at the area's top-left,
// or fills the area when that is smaller: the area as it is at that moment,
// whatever size the frame or the window had before.
TEST(FrameWindow, RestoredGameWindowShowsTheWholeMapAndPanelWithinTheArea) {
  enum Action { kRestore, kMaximise };
  struct Step {
    QSize frame;  // the frame's new size first, unless empty
    Action action;
    bool roomForAll = false;  // after a restore: the area has room for the whole window
  };
  const struct {
    const char* what;
    QSize frame;  // when the game window opens
    std::vector<Step> steps;
  } cases[] = {
      {"room for all", {1200, 900}, {{{}, kRestore, true}}},
      {"a small frame", {700, 500}, {{{}, kRestore, false}}},
      {"the frame shrank", {1200, 900}, {{{700, 500}, kRestore, false}}},
      {"the frame grew", {700, 500}, {{{1400, 950}, kRestore, true}}},
      {"the frame shrank between two restores, then grew",
       {1200, 900},
       {{{}, kRestore, true},
        {{}, kMaximise},
        {{800, 600}, kRestore, false},
        {{}, kMaximise},
        {{1200, 900}, kRestore, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameInFrame g(c.frame);
    QMdiSubWindow* sub = g.sub();
    if (sub == nullptr) {
      ADD_FAILURE() << "the game window is in no subwindow";
      continue;
    }
    EXPECT_TRUE(sub->isMaximized());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE(::testing::Message() << "step " << i + 1);
      if (!step.frame.isEmpty()) g.ResizeFrame(step.frame);
      if (step.action == kMaximise) {
        sub->showMaximized();
        EXPECT_TRUE(sub->isMaximized());
        continue;
      }
      sub->showNormal();
      const QRect area = g.area();
      qt::GameWindow* window = g.window();
      const QRect inside(window->mapTo(sub, QPoint(0, 0)), window->size());
      EXPECT_FALSE(sub->isMaximized());
      EXPECT_EQ(sub->pos(), QPoint(0, 0));
      EXPECT_TRUE(area.contains(sub->geometry()));
      EXPECT_TRUE(sub->rect().contains(inside));
      EXPECT_GT(inside.top(), 0);  // under the title bar
      if (step.roomForAll) {
        EXPECT_EQ(window->size(), QSize(714 + 150, 604));
        EXPECT_EQ(window->map()->pos(), QPoint(0, 0));
        EXPECT_EQ(window->infoPanel()->geometry(), QRect(714, 0, 150, 604));
      } else {
        EXPECT_EQ(sub->size(), area.size());
      }
    }
  }
}

// A size the player gave the restored window by dragging its border is
// kept: bounded by the area while the frame is smaller, and back to what the
// player left once the frame has room again.
TEST(FrameWindow, RestoredGameWindowKeepsTheSizeThePlayerDraggedItTo) {
  GameInFrame g({1200, 900});
  QMdiSubWindow* sub = g.sub();
  ASSERT_NE(sub, nullptr);
  sub->showNormal();
  const QSize whole = sub->size();
  g.DragCorner(QPoint(-200, -150));
  const QSize dragged = whole - QSize(200, 150);
  ASSERT_EQ(sub->size(), dragged);

  const struct {
    QSize frame;  // while the window is maximised
    bool bounded;  // the area is smaller than the dragged size
  } cases[] = {{{1200, 900}, false}, {{700, 500}, true}, {{1200, 900}, false}, {{1400, 950}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame.width() << " x " << c.frame.height());
    sub->showMaximized();
    g.ResizeFrame(c.frame);
    sub->showNormal();
    const QRect area = g.area();
    EXPECT_TRUE(area.contains(sub->geometry()));
    if (c.bounded) {
      EXPECT_EQ(sub->size(), dragged.boundedTo(area.size()));
      EXPECT_NE(sub->size(), dragged);
    } else {
      EXPECT_EQ(sub->size(), dragged);
    }
  }
}

// Restoring and maximising the game window leave the scrolled map where it
// was, as far as the window's new size allows: restored in a small frame the
// window keeps its size and the map its place; maximised from a smaller
// size, the map comes back within the limits of the larger window.
TEST(FrameWindow, RestoringAndMaximisingKeepTheMapWhereItWas) {
  GameInFrame g({1200, 900});
  g.game().MapSpeed = 1;
  QMdiSubWindow* sub = g.sub();
  ASSERT_NE(sub, nullptr);
  g.ResizeFrame({700, 500});
  qt::MapWidget* map = g.window()->map();
  const QWidget* view = map->parentWidget();
  auto farEdges = [&] { return map->pos() + QPoint(qt::Px(kMapWidth), qt::Px(kMapHeight)); };
  auto where = [&] { return QPointF(g.game().Main.MapLeft, g.game().Main.MapTop); };
  g.ScrollToFarCorner();
  ASSERT_EQ(farEdges(), QPoint(view->width(), view->height()));
  const QPointF scrolled = where();
  const QPoint shown = map->pos();

  sub->showNormal();
  EXPECT_EQ(sub->size(), g.area().size());
  EXPECT_EQ(where(), scrolled);
  EXPECT_EQ(map->pos(), shown);
  sub->showMaximized();
  EXPECT_EQ(where(), scrolled);
  EXPECT_EQ(map->pos(), shown);

  // Restored smaller and scrolled further, then maximised again.
  sub->showNormal();
  g.DragCorner(QPoint(-150, -100));
  g.ScrollToFarCorner();
  ASSERT_EQ(farEdges(), QPoint(view->width(), view->height()));
  ASSERT_NE(where(), scrolled);
  sub->showMaximized();
  EXPECT_EQ(farEdges(), QPoint(view->width(), view->height()));
  EXPECT_EQ(where(), scrolled);
  sub->showNormal();
  EXPECT_EQ(where(), scrolled);
}

// Presses a key in the modal box that the code under test is about to show.
void PressInNextModal(std::function<void(QWidget*)> action) {
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    action(modal);
  });
}

void SendKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(MessageBoxes, QuestionAnswersOkOnlyForOk) {
  const struct {
    const char* how;
    std::function<void(QWidget*)> action;
    int answer;
  } cases[] = {
      {"Enter", [](QWidget* box) { SendKey(box, Qt::Key_Return); }, kAnswerOk},
      {"Esc", [](QWidget* box) { SendKey(box, Qt::Key_Escape); }, kAnswerCancel},
      {"close box", [](QWidget* box) { box->close(); }, kAnswerCancel},
      {"Cancel", [](QWidget* box) {
         static_cast<QMessageBox*>(box)->button(QMessageBox::Cancel)->click();
       }, kAnswerCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QString title;
    PressInNextModal([&, action = c.action](QWidget* box) {
      title = box->windowTitle();
      EXPECT_EQ(static_cast<QMessageBox*>(box)->icon(), QMessageBox::Question);
      action(box);
    });
    EXPECT_EQ(qt::RunMessageBox(nullptr, MessageKind::Question, "Abort current game ?"), c.answer);
    EXPECT_EQ(title, "Battle For Veldor");
  }
}

TEST(MessageBoxes, InformationAndCriticalAnswerOkEvenOnEsc) {
  for (MessageKind kind : {MessageKind::Information, MessageKind::Critical}) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    PressInNextModal([&](QWidget* box) {
      icon = static_cast<QMessageBox*>(box)->icon();
      SendKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(qt::RunMessageBox(nullptr, kind, "German Panzer Phase"), kAnswerOk);
    EXPECT_EQ(icon, kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Critical);
  }
}

// Short texts make narrow boxes; the title still fits beside the window
// manager's buttons: at least its width in a bold title face and room for a
// close button on each side.
TEST(MessageBoxes, AreNeverNarrowerThanTheirTitle) {
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const int title = metrics.horizontalAdvance(QStringLiteral("Battle For Veldor"));
  const struct {
    MessageKind kind;
    const char* text;
  } cases[] = {
      {MessageKind::Information, "German Panzer Phase"},
      {MessageKind::Question, "Abort current game ?"},
      {MessageKind::Critical, "Invalid file extension"},
      {MessageKind::Critical, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int width = 0;
    PressInNextModal([&](QWidget* box) {
      width = box->width();
      SendKey(box, Qt::Key_Escape);
    });
    qt::RunMessageBox(nullptr, c.kind, c.text);
    EXPECT_GE(width, title + 2 * metrics.height());
    EXPECT_GE(width, qt::MessageBoxTitleWidth(QStringLiteral("Battle For Veldor")));
  }

  // A long text still widens the box beyond that.
  int wide = 0;
  PressInNextModal([&](QWidget* box) {
    wide = box->width();
    SendKey(box, Qt::Key_Escape);
  });
  qt::RunMessageBox(nullptr, MessageKind::Critical, std::string(60, 'W'));
  EXPECT_GT(wide, qt::MessageBoxTitleWidth(QStringLiteral("Battle For Veldor")));
}

// At start-up the frame is built but not shown yet: the box about an
// unreadable settings file stands in the middle of the screen, and the frame
// shows only after it.
TEST(MessageBoxes, StartUpBoxStandsInTheMiddleOfTheScreen) {
  const testing::TempFolder folder;  // no settings file in it
  testing::ScriptedDice dice;
  Game game;
  qt::QtUi ui;
  game.ui = &ui;
  game.random = &dice;
  qt::FrameWindow frame(game);
  ui.SetFrame(&frame);

  QRect place;
  QString text;
  bool frameShown = true;
  PressInNextModal([&](QWidget* box) {
    place = box->frameGeometry();
    text = static_cast<QMessageBox*>(box)->text();
    frameShown = frame.isVisible();
    SendKey(box, Qt::Key_Escape);
  });
  MDIMainLoad(game, folder.path);

  EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot read settings file "))) << text.toStdString();
  EXPECT_FALSE(frameShown);
  const QPoint middle = QApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE((place.center() - middle).manhattanLength(), 2)
      << place.center().x() << "," << place.center().y() << " for " << middle.x() << "," << middle.y();
}

}  // namespace
}  // namespace veldor
