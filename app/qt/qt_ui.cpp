#include "app/qt/qt_ui.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "app/qt/frame_window.h"
#include "data/messages.h"
#include "dialogs/qt/chart_window.h"
#include "dialogs/qt/file_dialog_window.h"
#include "dialogs/qt/preferences_window.h"
#include "map/qt/look.h"

namespace veldor::qt {

int MessageBoxTitleWidth(const QString& title) {
  // The window manager writes the title in its own face, often bold, and
  // centres it between its buttons: the window icon and up to three buttons
  // on either side, each about one and a half lines of the title wide.
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int buttons = 2 * 3 * (3 * metrics.height() / 2);
  return metrics.horizontalAdvance(title) + buttons;
}

int RunMessageBox(QWidget* parent, MessageKind kind, const std::string& text) {
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromLatin1(kGameTitle));
  box.setText(QString::fromStdString(text));
  box.setTextFormat(Qt::PlainText);
  QPushButton* cancel = nullptr;
  switch (kind) {
    case MessageKind::Question: {
      box.setIcon(QMessageBox::Question);
      QPushButton* ok = box.addButton(QMessageBox::Ok);
      cancel = box.addButton(QMessageBox::Cancel);
      box.setDefaultButton(ok);
      box.setEscapeButton(cancel);
      break;
    }
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      box.setEscapeButton(box.addButton(QMessageBox::Ok));
      break;
    case MessageKind::Critical:
      box.setIcon(QMessageBox::Critical);
      box.setEscapeButton(box.addButton(QMessageBox::Ok));
      break;
  }
  // A short text would make the box narrower than its title, and the title
  // would be cut. The box sizes itself to its layout, so the layout gets a
  // row as wide as the title needs. Every box has the same title, and the
  // title face is settled for the run: it is measured once, since asking for
  // it goes through the font configuration.
  static const int kTitleWidth = MessageBoxTitleWidth(QString::fromLatin1(kGameTitle));
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(kTitleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // A box with no window to stand over (it is then centred on the screen)
  // still carries the game's icon.
  if (parent == nullptr) box.setWindowIcon(FrameIcon());
  box.exec();
  if (cancel != nullptr && (box.clickedButton() == cancel || box.clickedButton() == nullptr)) {
    return kAnswerCancel;
  }
  return kAnswerOk;
}

QWidget* QtUi::Owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return frame_;
}

void QtUi::Refresh() {
  if (frame_ != nullptr) frame_->RefreshAll();
}

int QtUi::ShowMessage(MessageKind kind, const std::string& text) {
  Refresh();
  QWidget* owner = Owner();
  // At start-up the frame is not on the screen yet: a box centred over it
  // would stand in a corner, alone.
  if (owner != nullptr && !owner->isVisible()) owner = nullptr;
  return RunMessageBox(owner, kind, text);
}

void QtUi::ShowFileDialog(Game& game) {
  Refresh();
  FileDialogWindow dialog(game, Owner());
  dialog.exec();
}

void QtUi::ShowChart(Chart chart) {
  ChartWindow window(chart, Owner());
  window.exec();
}

void QtUi::ShowPreferences(Game& game) {
  PreferencesWindow dialog(game, Owner());
  dialog.exec();
}

void QtUi::GameWindowOpened(Game&) { Refresh(); }

void QtUi::GameWindowClosed(Game&) { Refresh(); }

void QtUi::RepaintMap(Game&) {
  if (frame_ != nullptr) frame_->RepaintMap();
}

}  // namespace veldor::qt
