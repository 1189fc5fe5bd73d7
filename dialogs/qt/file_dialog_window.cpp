#include "dialogs/qt/file_dialog_window.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "app/qt/look.h"
#include "data/model.h"

namespace veldor::qt {

namespace {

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
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      game_(game), state_(FileDialogLoad(game)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Open / Save Game"));
  setModal(true);
  setFont(SansFont());
  setFixedSize(Px(4980), Px(3585));

  dirList_ = new QListWidget(this);
  dirList_->setObjectName(QStringLiteral("DirList"));
  dirList_->setGeometry(TwipsRect(200, 200, 2250, 2055));
  FillFolderList(dirList_, game.SaveFolder);
  dirList_->setEnabled(false);

  filList_ = new QListWidget(this);
  filList_->setObjectName(QStringLiteral("FilList"));
  filList_->setGeometry(TwipsRect(2500, 200, 2250, 2010));
  filList_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& name : state_.files) filList_->addItem(QString::fromStdString(name));

  drvList_ = new QComboBox(this);
  drvList_->setObjectName(QStringLiteral("DrvList"));
  drvList_->setGeometry(TwipsRect(200, 2300, 2250, 315));
  drvList_->addItem(QDir::rootPath());
  drvList_->setEnabled(false);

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
}

void FileDialogWindow::FileClicked() {
  const QList<QListWidgetItem*> selected = filList_->selectedItems();
  if (selected.isEmpty()) return;
  FileDialogListClick(state_, filList_->row(selected.first()));
  txtFileName_->setText(QString::fromStdString(state_.typedName));
}

void FileDialogWindow::FileChosen() {
  FileClicked();
  Command(0);
}

void FileDialogWindow::Command(int index) {
  if (FileDialogCommand(game_, state_, index)) {
    if (index == 0 && game_.GameFileName != " ") {
      QDialog::accept();
    } else {
      QDialog::reject();
    }
  }
}

void FileDialogWindow::reject() { Command(1); }

}  // namespace veldor::qt
