/*
 * Checks the Qt dialog windows against the game state they edit. The chart windows must be
 * fixed-size modal windows with their picture, labels and icon. The file dialog is checked in Save
 * and Open mode by double-click, mouse click, Enter and close box, and the preferences window by
 * focus changes, confirm, cancel and close box. Each test on the DialogWindowsTest fixture gets
 * its own copy of the program folder, and its scripted t_.ui answers questions in order and
 * records every text shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <iterator>

#include "dialogs/preferences.h"
#include "dialogs/qt/chart_window.h"
#include "dialogs/qt/file_dialog_window.h"
#include "dialogs/qt/preferences_window.h"
#include "map/qt/look.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::TestGame;

// Reads the whole file as raw bytes, so CRLF endings survive; a missing file gives an empty
// string.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sizes are given in twips and turned into pixels by qt::Px. Fixed means the current, minimum and
// maximum sizes are equal and there are no minimize or maximize buttons. The window is shown first
// so that its size is the laid-out one.
void ExpectFixedSize(QWidget& window, double widthTwips, double heightTwips) {
  window.show();
  const QSize size(qt::Px(widthTwips), qt::Px(heightTwips));
  EXPECT_EQ(window.size(), size) << window.windowTitle().toStdString();
  EXPECT_EQ(window.minimumSize(), size);
  EXPECT_EQ(window.maximumSize(), size);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(ChartWindows, ShowTheirPictureInAFixedWindow) {
  const struct {
    Chart chart;
    const char* title;
    double width, height;
    QPoint picture;
    QSize pictureSize;
  } charts[] = {
      {Chart::CRT, "Combat Results Table", 3345, 2325, {12, 11}, {200, 133}},
      {Chart::TEC, "Terrain Effects Chart", 4830, 6360, {11, 11}, {302, 402}},
      {Chart::TRC, "Turn Record Chart", 5595, 3240, {10, 11}, {351, 101}},
  };
  // Each chart gets its own window, checked for title, size, modality and the picture held by the
  // label named Image1.
  for (const auto& c : charts) {
    qt::ChartWindow window(c.chart);
    EXPECT_EQ(window.windowTitle(), c.title);
    ExpectFixedSize(window, c.width, c.height);
    EXPECT_TRUE(window.isModal());
    auto* image = window.findChild<QLabel*>("Image1");
    EXPECT_NE(image, nullptr) << c.title;
    // The failed EXPECT_NE has already reported the missing label; continuing keeps a null pointer
    // from being used.
    if (image == nullptr) continue;
    EXPECT_FALSE(image->pixmap().isNull()) << c.title;
    EXPECT_EQ(image->pixmap().size(), c.pictureSize) << c.title;
    EXPECT_EQ(image->geometry(), QRect(c.picture, c.pictureSize));
  }
  // The label texts and places are only checked on the Turn Record Chart window.
  qt::ChartWindow trc(Chart::TRC);
  const struct {
    const char* name;
    QRect place;
    const char* text;
  } labels[] = {
      {"Label1", qt::TwipsRect(180, 1815, 5250, 345), "A red star indicates a Russian reinforcement :"},
      {"Label2", qt::TwipsRect(180, 2085, 5265, 360),
       "On turn 4, add the 10-4 shock army, on turn 13 replace 1 Inf by 1 Arm."},
      {"Label3_0", qt::TwipsRect(180, 2520, 5295, 405),
       "Mud weather = 1 hex max in movement, half combat value in attack."},
      {"Label3_1", qt::TwipsRect(180, 2925, 5295, 405),
       "Snow weather = -1 MP for Inf, -2 MP's for Arm. Attrition die roll."},
  };
  for (const auto& l : labels) {
    auto* label = trc.findChild<QLabel*>(l.name);
    EXPECT_NE(label, nullptr) << l.name;
    if (label == nullptr) continue;
    EXPECT_EQ(label->text(), l.text);
    EXPECT_EQ(label->geometry(), l.place) << l.name;
  }
  // The frame window's own icon.
  ASSERT_FALSE(trc.windowIcon().isNull());
  // Icons are compared through their 32-pixel images, since QIcon itself has no equality.
  EXPECT_EQ(trc.windowIcon().pixmap(32).toImage(), qt::FrameIcon().pixmap(32).toImage());
}

// Each test gets a copy of the program folder with an extra saved.mdb, and a settings file
// matching MapSpeed 4 and MapRefresh true. The cancel tests can then expect the file to be
// byte-for-byte unchanged.
class DialogWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the game's save folder and settings file into the copy, so nothing a dialog writes
    // reaches the real program folder.
    testing::UseFolders(t_.game, folder_.path);
    std::ofstream(t_.game.SaveFolder + "saved.mdb") << "x";
    std::ofstream(t_.game.SettingsFile, std::ios::binary) << SettingsText(4, true);
    t_.game.MapSpeed = 4;
    t_.game.MapRefresh = true;
  }

  // folder_ is declared before t_, so the copy exists before the game is built, and SetUp runs
  // after both.
  const testing::TempFolder folder_ = testing::CopyProgramFolder();
  TestGame t_;
};

TEST_F(DialogWindowsTest, FileDialogInSaveModeRunsTheWholeCheckOnADoubleClick) {
  t_.game.FileMode = "Save";
  qt::FileDialogWindow dialog(t_.game);
  EXPECT_EQ(dialog.windowTitle(), "Open / Save Game");
  ExpectFixedSize(dialog, 4980, 3585);
  EXPECT_TRUE(dialog.nameBox()->isEnabled());
  EXPECT_EQ(dialog.nameBox()->text(), "*.mdb");
  EXPECT_EQ(dialog.confirmButton()->text(), "Save");
  EXPECT_FALSE(dialog.confirmButton()->isDefault());

  const QList<QListWidgetItem*> found = dialog.fileList()->findItems("saved.mdb", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  // Answers are used in order: the first overwrite question gets Cancel, the second OK.
  t_.ui.Answer({kAnswerCancel, kAnswerOk});
  dialog.fileList()->setCurrentItem(found[0]);
  EXPECT_EQ(dialog.nameBox()->text(), "saved.mdb");
  // The signal is emitted directly, so the double-click path runs without mouse events.
  emit dialog.fileList()->itemDoubleClicked(found[0]);
  EXPECT_TRUE(dialog.isVisible());  // Cancel to the overwrite question
  // Cancelling leaves the dialog open and GameFileName at " ", the value it also has after a close
  // box.
  EXPECT_EQ(t_.game.GameFileName, " ");
  emit dialog.fileList()->itemDoubleClicked(found[0]);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(t_.game.GameFileName, "saved.mdb");
  // One question per double-click, proving the second double-click ran the whole check again
  // instead of reusing the earlier answer.
  EXPECT_EQ(t_.ui.Texts(), (std::vector<std::string>{"This file already exists. Overwrite ?",
                                                      "This file already exists. Overwrite ?"}));
}

TEST_F(DialogWindowsTest, FileDialogClosedByItsCloseBoxChoosesNothing) {
  t_.game.FileMode = "Open";
  qt::FileDialogWindow dialog(t_.game);
  dialog.show();
  EXPECT_FALSE(dialog.nameBox()->isEnabled());
  EXPECT_EQ(dialog.confirmButton()->text(), "Open");
  // In Open mode the name box is disabled and no row is chosen yet, so Confirm only shows the
  // message.
  dialog.confirmButton()->click();
  EXPECT_EQ(t_.ui.Texts(), std::vector<std::string>{"Choose a valid filename"});
  EXPECT_TRUE(dialog.isVisible());
  dialog.fileList()->setCurrentRow(0);
  t_.game.GameFileName = "anything";
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  // Closing by the close box resets GameFileName to " " even though a row is selected and a name
  // was set.
  EXPECT_EQ(t_.game.GameFileName, " ");
}

// A mouse click on a row of the file list, as the player makes it.
void ClickRow(QListWidget* list, const QString& name, Qt::KeyboardModifiers modifiers) {
  // Exactly one row must match, or the helper stops before sending any event.
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  const QPointF at = list->visualItemRect(found[0]).center();
  QWidget* viewport = list->viewport();
  // Press and release both go to the viewport, where the list takes its mouse input. The button
  // state is LeftButton on the press and none on the release, as a real click reports it.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &event);
  }
}

TEST_F(DialogWindowsTest, FileDialogOpensNothingOnceTheSelectionIsCleared) {
  t_.game.FileMode = "Open";
  qt::FileDialogWindow dialog(t_.game);
  dialog.show();
  ClickRow(dialog.fileList(), "Veldor.mdb", Qt::NoModifier);
  ASSERT_EQ(dialog.fileList()->selectedItems().size(), 1);
  ClickRow(dialog.fileList(), "Veldor.mdb", Qt::ControlModifier);
  // A Control-click on the selected row must leave nothing selected before Confirm is tried.
  ASSERT_TRUE(dialog.fileList()->selectedItems().isEmpty());

  // With the selection cleared, Confirm refuses even though this row was picked a moment ago.
  dialog.confirmButton()->click();
  EXPECT_EQ(t_.ui.Texts(), std::vector<std::string>{"Choose a valid filename"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(t_.game.GameFileName, " ");

  // Picking it again opens it.
  ClickRow(dialog.fileList(), "Veldor.mdb", Qt::NoModifier);
  dialog.confirmButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(t_.game.GameFileName, "Veldor.mdb");
}

// Only a key press is sent; the test relies on that alone triggering Save.
void PressEnter(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Saving: the keys go to the name box, and Enter there is the Save button,
// with all its checks and exactly once.
TEST_F(DialogWindowsTest, FileDialogTakesTheNameFromTheKeyboard) {
  t_.game.FileMode = "Save";
  qt::FileDialogWindow dialog(t_.game);
  dialog.show();
  EXPECT_EQ(dialog.focusWidget(), dialog.nameBox());

  // The pattern left in the box is refused as a filename.
  PressEnter(dialog.nameBox());  // still "*.mdb"
  EXPECT_EQ(t_.ui.Texts(), std::vector<std::string>{"Choose a valid filename"});
  EXPECT_TRUE(dialog.isVisible());

  t_.ui.Clear();
  t_.ui.Answer({kAnswerCancel});
  dialog.nameBox()->setText("saved.mdb");
  PressEnter(dialog.nameBox());
  // An existing name asks before overwriting, and the Cancel answer keeps the dialog open.
  EXPECT_EQ(t_.ui.Texts(), std::vector<std::string>{"This file already exists. Overwrite ?"});
  EXPECT_TRUE(dialog.isVisible());

  t_.ui.Clear();
  dialog.nameBox()->setText("new.mdb");
  PressEnter(dialog.nameBox());
  // A new name saves without any question and closes the dialog as accepted.
  EXPECT_TRUE(t_.ui.shown.empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(t_.game.GameFileName, "new.mdb");
}

TEST_F(DialogWindowsTest, PreferencesCorrectTheRateOnLeavingAndConfirmWritesTheFile) {
  t_.game.MapSpeed = 3;
  t_.game.ValRep[1] = 1;
  qt::PreferencesWindow dialog(t_.game);
  EXPECT_EQ(dialog.windowTitle(), "General Preferences");
  ExpectFixedSize(dialog, 5310, 4080);
  EXPECT_TRUE(dialog.speedOption(3)->isChecked());
  EXPECT_TRUE(dialog.refreshBox()->isChecked());
  // rateBox(0) shows ValRep[1], and rateBox(1) is stored into ValRep[2] on confirm.
  EXPECT_EQ(dialog.rateBox(0)->text(), "1");
  EXPECT_EQ(dialog.rateBox(0)->maxLength(), 2);
  // Neither button is default or auto-default, so Enter cannot press one of them.
  EXPECT_FALSE(dialog.confirmButton()->isDefault() || dialog.confirmButton()->autoDefault());
  EXPECT_FALSE(dialog.cancelButton()->isDefault() || dialog.cancelButton()->autoDefault());

  // Esc and Enter do nothing by themselves.
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    EXPECT_TRUE(dialog.isVisible());
  }

  dialog.rateBox(0)->setText("9");
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  // A focus-out by Tab corrects "9" in the first box to "2".
  QApplication::sendEvent(dialog.rateBox(0), &leave);
  EXPECT_EQ(dialog.rateBox(0)->text(), "2");
  // Switching to another program is not leaving the box.
  dialog.rateBox(1)->setText("x");
  // A focus-out caused by another window becoming active leaves the text as typed, uncorrected.
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(dialog.rateBox(1), &away);
  EXPECT_EQ(dialog.rateBox(1)->text(), "x");
  // ".5" stays in the box until confirm, which stores 0 for it.
  dialog.rateBox(1)->setText(".5");

  dialog.speedOption(0)->setChecked(true);
  dialog.refreshBox()->setChecked(false);
  dialog.confirmButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(t_.game.MapSpeed, 1);
  EXPECT_FALSE(t_.game.MapRefresh);
  EXPECT_EQ(t_.game.ValRep[1], 2);
  EXPECT_EQ(t_.game.ValRep[2], 0);
  // Confirm writes the settings file anew, in the same quoted, CRLF-ended form as SettingsText.
  EXPECT_EQ(ReadBytes(t_.game.SettingsFile), "\"MapSpeed = \",1\r\n\"MapRefresh = \",#FALSE#\r\n");
}

TEST_F(DialogWindowsTest, PreferencesCancelAndCloseBoxChangeNothing) {
  // Both passes share one fixture, so the second also starts from whatever the first left behind.
  for (bool closeBox : {false, true}) {
    qt::PreferencesWindow dialog(t_.game);
    dialog.show();
    dialog.speedOption(0)->setChecked(true);
    dialog.rateBox(0)->setText("2");
    if (closeBox) {
      dialog.close();
    } else {
      dialog.cancelButton()->click();
    }
    EXPECT_FALSE(dialog.isVisible());
    // MapSpeed 4 and ValRep[1] 0 are the fixture's values, which the changed option and rate box
    // must not reach.
    EXPECT_EQ(t_.game.MapSpeed, 4);
    EXPECT_EQ(t_.game.ValRep[1], 0);
    EXPECT_EQ(ReadBytes(t_.game.SettingsFile), SettingsText(4, true));
  }
}

}  // namespace
}  // namespace veldor
