#include "dialogs/qt/file_dialog_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "data/model.h"
#include "map/qt/look.h"

namespace veldor::qt {

namespace {

// The two command buttons, by their index in the game's handler.
constexpr int kConfirm = 0;
constexpr int kCancel = 1;

// The folders from the root down to the save folder, as a folder list shows
// them: each one step further in, the last one open.
void FillFolderList(QListWidget* list, const std::string& folder) {
  const QString path = QDir::cleanPath(QString::fromStdString(folder));
  QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  parts.prepend(QStringLiteral("/"));
  const QIcon open = list->style()->standardIcon(QStyle::SP_DirOpenIcon);
  for (int i = 0; i < parts.size(); ++i) {
    auto* item = new QListWidgetItem(open, QString(2 * i, QLatin1Char(' ')) + parts[i], list);
    if (i == parts.size() - 1) list->setCurrentItem(item);
  }
}

}  // namespace

FileDialogWindow::FileDialogWindow(Game& game, QWidget* parent)
    : QDialog(parent, kFixedDialogFlags), game_(game), state_(FileDialogLoad(game)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Open / Save Game"));
  setModal(true);
  setFont(SansFont());
  setFixedSize(Px(4980), Px(3585));

  // The folder and drive lists only show where the games are kept.
  auto* dirList = new QListWidget(this);
  dirList->setObjectName(QStringLiteral("DirList"));
  dirList->setGeometry(TwipsRect(200, 200, 2250, 2055));
  FillFolderList(dirList, game.SaveFolder);
  dirList->setEnabled(false);

  filList_ = new QListWidget(this);
  filList_->setObjectName(QStringLiteral("FilList"));
  filList_->setGeometry(TwipsRect(2500, 200, 2250, 2010));
  filList_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& name : state_.files) filList_->addItem(QString::fromStdString(name));

  auto* drvList = new QComboBox(this);
  drvList->setObjectName(QStringLiteral("DrvList"));
  drvList->setGeometry(TwipsRect(200, 2300, 2250, 315));
  drvList->addItem(QDir::rootPath());
  drvList->setEnabled(false);

  auto* label = new QLabel(QStringLiteral("Filename : "), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(TwipsRect(2505, 2340, 795, 300));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  txtFileName_ = new QLineEdit(QString::fromStdString(state_.typedName), this);
  txtFileName_->setObjectName(QStringLiteral("TxtFileName"));
  txtFileName_->setGeometry(TwipsRect(3300, 2295, 1440, 315));
  txtFileName_->setEnabled(state_.nameEnabled);
  connect(txtFileName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { state_.typedName = text.toStdString(); });

  const double lefts[] = {200, 2500};
  const QString captions[] = {QString::fromStdString(state_.confirmCaption), QStringLiteral("Cancel")};
  for (int index = 0; index < 2; ++index) {
    command_[index] = new QPushButton(captions[index], this);
    command_[index]->setObjectName(QStringLiteral("Command1_%1").arg(index));
    command_[index]->setGeometry(TwipsRect(lefts[index], 2900, 2250, 465));
    command_[index]->setAutoDefault(false);
    connect(command_[index], &QPushButton::clicked, this, [this, index] { Command(index); });
  }

  connect(filList_, &QListWidget::itemSelectionChanged, this, &FileDialogWindow::FileClicked);
  connect(filList_, &QListWidget::itemDoubleClicked, this, &FileDialogWindow::FileChosen);

  // The player types a name: keys must not go to the file list, where they
  // would pick a listed file and overwrite the name box. Enter in the box is
  // the confirm button. In Open mode the box is disabled and cannot take the
  // focus, which stays with the file list.
  connect(txtFileName_, &QLineEdit::returnPressed, this, [this] { Command(kConfirm); });
  if (txtFileName_->isEnabled()) txtFileName_->setFocus();
}

void FileDialogWindow::FileClicked() {
  const QList<QListWidgetItem*> selected = filList_->selectedItems();
  if (selected.isEmpty()) {
    // A Ctrl+click on the selected file clears the highlight: nothing is chosen.
    FileDialogListClear(state_);
    return;
  }
  FileDialogListClick(state_, filList_->row(selected.first()));
  txtFileName_->setText(QString::fromStdString(state_.typedName));
}

void FileDialogWindow::FileChosen() {
  FileClicked();
  Command(kConfirm);
}

void FileDialogWindow::Command(int index) {
  if (FileDialogCommand(game_, state_, index)) {
    if (index == kConfirm && game_.GameFileName != " ") {
      QDialog::accept();
    } else {
      QDialog::reject();
    }
  }
}

void FileDialogWindow::reject() { Command(kCancel); }

}  // namespace veldor::qt
