#include "app/qt/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/messages.h"
#include "app/qt/frame_window.h"
#include "dialogs/qt/chart_window.h"
#include "dialogs/qt/file_dialog_window.h"
#include "dialogs/qt/preferences_window.h"

namespace veldor::qt {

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
  return RunMessageBox(Owner(), kind, text);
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
