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
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QToolBar>
#include <functional>

#include "app/qt/frame_window.h"
#include "map/qt/game_window.h"
#include "map/qt/info_panel.h"
#include "map/qt/map_widget.h"
#include "app/qt/qt_ui.h"
#include "app/startup.h"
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

// The game window opens maximised; restored, it shows the whole map with
// its border and the side panel inside its own frame, at the area's top-left,
// or fills the area when that is smaller.
TEST(FrameWindow, RestoredGameWindowShowsTheWholeMapAndPanelWithinTheArea) {
  // The frame's size when the game window opens, then when it is restored.
  const struct {
    QSize frame;
    QSize later;
    bool roomForAll;
  } cases[] = {{{1200, 900}, {1200, 900}, true}, {{700, 500}, {700, 500}, false}, {{1200, 900}, {700, 500}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame.width() << " x " << c.frame.height() << ", then "
                                      << c.later.width() << " x " << c.later.height());
    TestGame t;
    testing::FillSmallMap(t.game);
    t.game.Main.open = false;
    qt::FrameWindow frame(t.game);
    frame.resize(c.frame);
    frame.show();
    t.game.Main.open = true;
    frame.RefreshAll();
    QMdiSubWindow* sub = frame.gameSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());

    frame.resize(c.later);
    QApplication::processEvents();
    sub->showNormal();
    const QRect area = sub->mdiArea()->viewport()->rect();
    qt::GameWindow* window = frame.gameWindow();
    const QRect inside(window->mapTo(sub, QPoint(0, 0)), window->size());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_TRUE(area.contains(sub->geometry()));
    EXPECT_TRUE(sub->rect().contains(inside));
    EXPECT_GT(inside.top(), 0);  // under the title bar
    if (c.roomForAll) {
      EXPECT_EQ(window->size(), QSize(714 + 150, 604));
      EXPECT_EQ(window->map()->pos(), QPoint(0, 0));
      EXPECT_EQ(window->infoPanel()->geometry(), QRect(714, 0, 150, 604));
    } else {
      EXPECT_EQ(sub->size(), area.size());
    }
  }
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
