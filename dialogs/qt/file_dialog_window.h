// The "Open / Save Game" dialog (Form1): shows the save folder's game files
// and leaves the chosen name in game.GameFileName (" " when cancelled).
#pragma once

#include <QDialog>
#include <array>

#include "dialogs/file_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace veldor::qt {

class FileDialogWindow : public QDialog {
  Q_OBJECT

 public:
  FileDialogWindow(Game& game, QWidget* parent = nullptr);

  QListWidget* fileList() const { return filList_; }
  QLineEdit* nameBox() const { return txtFileName_; }
  QPushButton* confirmButton() const { return command_[0]; }
  QPushButton* cancelButton() const { return command_[1]; }

 public slots:
  // The close box and Esc: the same as Cancel.
  void reject() override;

 private:
  // Button index 0 confirms, 1 cancels; the dialog closes when the game says so.
  void Command(int index);
  void FileClicked();
  void FileChosen();

  Game& game_;
  FileDialogState state_;
  QListWidget* filList_;
  QLineEdit* txtFileName_;
  std::array<QPushButton*, 2> command_{};
};

}  // namespace veldor::qt
