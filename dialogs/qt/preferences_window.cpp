/*
 * Builds the Config dialog from PreferencesLoad's state and hands the player's choices back
 * through PreferencesConfirm. The window keeps no settings of its own. The constructor copies the
 * speed option, the refresh flag and the two rate texts into the controls, the event filter
 * corrects a rate box as the focus leaves it, and Confirm reads the controls back into a fresh
 * PreferencesState. Enter and Esc are swallowed, so only the buttons or the close box end the
 * dialog, and Cancel rejects without storing anything.
 */
#include "dialogs/qt/preferences_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/model.h"
#include "map/qt/look.h"

namespace veldor::qt {

PreferencesWindow::PreferencesWindow(Game& game, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), game_(game) {
  setObjectName(QStringLiteral("Config"));
  setWindowTitle(QStringLiteral("General Preferences"));
  setWindowIcon(QIcon(QStringLiteral(":/pictures/toolbar7.png")));
  setModal(true);
  setFont(SansFont());
  setFixedSize(Px(5310), Px(4080));

  const PreferencesState state = PreferencesLoad(game);

  auto* frame1 = new QGroupBox(QStringLiteral("Map Scrolling Speed"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setGeometry(TwipsRect(195, 195, 4890, 1380));
  const char* speeds[] = {"Speed 1", "Speed 2", "Speed 4", "Speed 6"};
  const double lefts[] = {195, 1365, 2535, 3705};
  for (int k = 0; k < 4; ++k) {
    mapSpeed_[k] = new QRadioButton(QString::fromLatin1(speeds[k]), frame1);
    mapSpeed_[k]->setObjectName(QStringLiteral("MapSpeed%1").arg(k));
    mapSpeed_[k]->setGeometry(TwipsRect(lefts[k], 390, 990, 405));
  }
  // speedOption indexes the four radio buttons directly, so the loaded value must lie in 0..3.
  mapSpeed_[state.speedOption]->setChecked(true);
  mapRefresh_ = new QCheckBox(QStringLiteral("Running Refresh"), frame1);
  mapRefresh_->setObjectName(QStringLiteral("MapRefresh"));
  mapRefresh_->setGeometry(TwipsRect(195, 780, 2160, 405));
  mapRefresh_->setChecked(state.refresh);

  auto* frame2 = new QGroupBox(QStringLiteral("Replacement Rate"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  frame2->setGeometry(TwipsRect(195, 1950, 3135, 990));
  const char* sides[] = {"German :", "Russian :"};
  const double labelLefts[] = {195, 1755};
  const double boxLefts[] = {975, 2535};
  for (int k = 0; k < 2; ++k) {
    auto* label = new QLabel(QString::fromLatin1(sides[k]), frame2);
    label->setObjectName(QStringLiteral("Label1_%1").arg(k));
    label->setGeometry(TwipsRect(labelLefts[k], 390, 795, 405));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtReplacement_[k] = new QLineEdit(QString::fromStdString(state.rate[k]), frame2);
    txtReplacement_[k]->setObjectName(QStringLiteral("TxtReplacement%1").arg(k));
    txtReplacement_[k]->setGeometry(TwipsRect(boxLefts[k], 390, 405, 285));
    // Two characters are enough for every corrected value from -2 to 2, such as "-2".
    txtReplacement_[k]->setMaxLength(2);
    txtReplacement_[k]->setTextMargins(0, 0, 0, 0);
    // The dialog watches both rate boxes so that eventFilter sees them lose the focus.
    txtReplacement_[k]->installEventFilter(this);
  }

  const char* captions[] = {"Confirm", "Cancel"};
  const double buttonLefts[] = {195, 2730};
  for (int k = 0; k < 2; ++k) {
    cmdConfig_[k] = new QPushButton(QString::fromLatin1(captions[k]), this);
    cmdConfig_[k]->setObjectName(QStringLiteral("CmdConfig%1").arg(k));
    cmdConfig_[k]->setGeometry(TwipsRect(buttonLefts[k], 3315, 2355, 600));
    cmdConfig_[k]->setAutoDefault(false);
    cmdConfig_[k]->setDefault(false);
  }
  connect(cmdConfig_[0], &QPushButton::clicked, this, &PreferencesWindow::Confirm);
  connect(cmdConfig_[1], &QPushButton::clicked, this, &QDialog::reject);
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Only a move of the focus inside the dialog counts as leaving the box.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching to another window or opening a popup leaves the text as typed. A Tab or a click
    // elsewhere in the dialog rewrites it through RateBoxCorrect, so "7" becomes "2" and "x"
    // becomes "0".
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (QLineEdit* box : txtReplacement_) {
        if (watched == box) box->setText(QString::fromStdString(RateBoxCorrect(box->text().toStdString())));
      }
    }
  }
  // The event is still passed on after the correction, so the box loses the focus as usual.
  return QDialog::eventFilter(watched, event);
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
  // No button answers Enter or Esc.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void PreferencesWindow::Confirm() {
  PreferencesState state;
  // This starts from the last option, so when none of the first three buttons is checked, option 3
  // ("Speed 6") is taken.
  state.speedOption = 3;
  for (int k = 0; k < 3; ++k) {
    if (mapSpeed_[k]->isChecked()) {
      state.speedOption = k;
      break;
    }
  }
  state.refresh = mapRefresh_->isChecked();
  state.rate[0] = txtReplacement_[0]->text().toStdString();
  state.rate[1] = txtReplacement_[1]->text().toStdString();
  PreferencesConfirm(game_, state);
  // Closes with an accepted result only after PreferencesConfirm has stored the settings and
  // rewritten the file.
  accept();
}

}  // namespace veldor::qt
