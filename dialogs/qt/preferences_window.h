// The "General Preferences" dialog (Config): map scrolling speed, running
// refresh and the replacement rates.
#pragma once

#include <QDialog>
#include <array>

#include "dialogs/preferences.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veldor::qt {

class PreferencesWindow : public QDialog {
  Q_OBJECT

 public:
  PreferencesWindow(Game& game, QWidget* parent = nullptr);

  // These accessors hand out the controls themselves; the index is not checked and must be 0..3
  // for speedOption and 0..1 for rateBox.
  QRadioButton* speedOption(int index) const { return mapSpeed_[index]; }
  QCheckBox* refreshBox() const { return mapRefresh_; }
  QLineEdit* rateBox(int index) const { return txtReplacement_[index]; }
  QPushButton* confirmButton() const { return cmdConfig_[0]; }
  QPushButton* cancelButton() const { return cmdConfig_[1]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Connected to the Confirm button only; it reads every control and stores the result.
  void Confirm();

  Game& game_;
  // Button k stands for PreferencesState::speedOption k.
  std::array<QRadioButton*, 4> mapSpeed_{};
  QCheckBox* mapRefresh_;
  // Box 0 is German and box 1 Russian, as in PreferencesState::rate.
  std::array<QLineEdit*, 2> txtReplacement_{};
  std::array<QPushButton*, 2> cmdConfig_{};
};

}  // namespace veldor::qt
