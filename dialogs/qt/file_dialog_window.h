// The "Open / Save Game" dialog (Form1): shows the save folder's game files
// and leaves the chosen name in game.GameFileName (" " when cancelled).
#pragma once

#include <QDialog>

#include "dialogs/file_dialog.h"

class QComboBox;
class QLabel;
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
  void Command(int index);
  void FileClicked();
  void FileChosen();

  Game& game_;
  FileDialogState state_;
  QListWidget* dirList_;
  QListWidget* filList_;
  QComboBox* drvList_;
  QLineEdit* txtFileName_;
  QPushButton* command_[2];
};

}  // namespace veldor::qt
