#include "app/qt/frame_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "app/qt/game_window.h"
#include "app/toolbar.h"
#include "data/model.h"
#include "map/qt/look.h"
#include "rules/turn/game_start.h"

namespace veldor::qt {

namespace {

struct ToolbarEntry {
  const char* key;  // nullptr for a separator
  int picture;
  const char* toolTip;
  const char* description;
};

constexpr ToolbarEntry kToolbar[] = {
    {nullptr, 0, nullptr, nullptr},
    {"New", 1, "New Game", "New Game"},
    {"Open", 2, "Open Game", "Open Game"},
    {nullptr, 0, nullptr, nullptr},
    {"TEC", 3, "Terrain Effects Chart", "Terrain Effects Chart"},
    {"CRT", 4, "Combat Results Table", "Combat Results Table"},
    {"TRC", 5, "Turn Record Chart", "Turn Record Chart"},
    {nullptr, 0, nullptr, nullptr},
    {"Hex", 6, "Show Hex Ownership", "Hex Owner"},
    {nullptr, 0, nullptr, nullptr},
    {"Config", 7, "General Preferences", "Config File"},
};

// In twips; panel widths by panel number.
constexpr double kToolbarHeight = 435;
constexpr double kStatusBarHeight = 405;
constexpr double kPanelWidths[] = {0, 1200, 2400, 4000};
constexpr int kToolbarPicture = 19;  // pixels

}  // namespace

GameSubWindow::GameSubWindow(FrameWindow& frame, QWidget* parent) : QMdiSubWindow(parent), frame_(frame) {
  setObjectName(QStringLiteral("MainSubWindow"));
}

void GameSubWindow::changeEvent(QEvent* event) {
  // The sub-window also tells itself of the states it sets on the way: those
  // come as overrides, nested in the change that the player asked for.
  const auto* change =
      event->type() == QEvent::WindowStateChange ? static_cast<QWindowStateChangeEvent*>(event) : nullptr;
  if (change == nullptr || change->isOverride()) {
    QMdiSubWindow::changeEvent(event);
    return;
  }
  restoring_ = (change->oldState() & Qt::WindowMaximized) &&
               !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
  QMdiSubWindow::changeEvent(event);
  restoring_ = false;
}

// Restoring, the sub-window hides, takes back the geometry it had when it
// was maximised and shows again. Its place is settled while it is hidden, so
// that the game window sees one size only: passing through the old size,
// when that was larger, would bring the scrolled map back to its corner.
void GameSubWindow::setVisible(bool visible) {
  if (visible && restoring_) setGeometry(RestoredPlace());
  QMdiSubWindow::setVisible(visible);
}

// The area may have shrunk or grown since the window last stood restored.
QRect GameSubWindow::RestoredPlace() const {
  const QSize area = mdiArea()->viewport()->size();
  QRect place(geometry().topLeft(), (playerSize_.isValid() ? playerSize_ : sizeHint()).boundedTo(area));
  place.moveTo(std::clamp(place.x(), 0, area.width() - place.width()),
               std::clamp(place.y(), 0, area.height() - place.height()));
  return place;
}

// Shown and restored, only the player resizes the window: the program's own
// changes of size come while it is hidden or maximised.
void GameSubWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) playerSize_ = size();
}

void GameSubWindow::closeEvent(QCloseEvent* event) {
  // The frame takes the window down once the game has closed.
  event->ignore();
  frame_.GameWindowCloseBox();
}

FrameWindow::FrameWindow(Game& game, QWidget* parent)
    : QMainWindow(parent), game_(game), frameIcon_(FrameIcon()) {
  setObjectName(QStringLiteral("MDIMain"));
  setWindowTitle(QStringLiteral("Battle For Veldor"));
  setWindowIcon(frameIcon_);
  setContextMenuPolicy(Qt::NoContextMenu);

  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName(QStringLiteral("MDIArea"));
  mdiArea_->setBackground(Qt::white);
  setCentralWidget(mdiArea_);

  MakeToolbar();
  MakeStatusBar();
  RefreshAll();
}

void FrameWindow::MakeToolbar() {
  toolbar_ = new QToolBar(QStringLiteral("Toolbar1"), this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setIconSize(QSize(kToolbarPicture, kToolbarPicture));
  toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar_->setFixedHeight(Px(kToolbarHeight));
  for (const ToolbarEntry& entry : kToolbar) {
    if (entry.key == nullptr) {
      toolbar_->addSeparator();
      continue;
    }
    const QString key = QString::fromLatin1(entry.key);
    QAction* action = toolbar_->addAction(
        QIcon(QStringLiteral(":/pictures/toolbar%1.png").arg(entry.picture)), QString::fromLatin1(entry.description));
    action->setObjectName(key);
    action->setData(key);
    action->setToolTip(QString::fromLatin1(entry.toolTip));
    connect(action, &QAction::triggered, this, [this, key] {
      Toolbar1ButtonClick(game_, key.toStdString());
      RefreshAll();
    });
  }
  addToolBar(Qt::TopToolBarArea, toolbar_);
}

// Panels 1 to 3 have fixed widths; the last one takes the rest of the bar.
void FrameWindow::MakeStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setFixedHeight(Px(kStatusBarHeight));
  for (int i = 1; i <= 4; ++i) {
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("Panel%1").arg(i));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFont(SansFont());
    label->setIndent(3);
    if (i < 4) {
      label->setFixedWidth(Px(kPanelWidths[i]));
      bar->addWidget(label);
    } else {
      label->setMinimumWidth(1);
      bar->addWidget(label, 1);
    }
    panels_[i] = label;
  }
}

void FrameWindow::RefreshAll() {
  // QLabel leaves a panel whose text stays the same alone: only a new text
  // has the status bar laid out and repainted.
  for (int i = 1; i <= 4; ++i) panels_[i]->setText(QString::fromStdString(game_.Panels[i]));
  if (game_.Main.open && gameSub_ == nullptr) OpenGameWindow();
  if (!game_.Main.open && gameSub_ != nullptr) CloseGameWindow();
  if (gameWindow_ != nullptr) {
    gameWindow_->Refresh();
    RefreshIcon();
  }
}

void FrameWindow::RepaintMap() {
  if (gameWindow_ != nullptr) gameWindow_->RepaintMap();
}

void FrameWindow::GameWindowCloseBox() {
  if (game_.Main.open) MainClose(game_);
  RefreshAll();
}

void FrameWindow::OpenGameWindow() {
  gameSub_ = new GameSubWindow(*this);
  gameWindow_ = new GameWindow(game_, [this] { RefreshAll(); });
  gameSub_->setWidget(gameWindow_);
  gameSub_->setWindowTitle(gameWindow_->windowTitle());
  shownIcon_.clear();
  gameSub_->setWindowIcon(frameIcon_);
  mdiArea_->addSubWindow(gameSub_);
  // Restored, the window first stands at the area's top-left corner.
  gameSub_->move(0, 0);
  gameSub_->showMaximized();
}

void FrameWindow::CloseGameWindow() {
  // The window may be closing from inside one of its own handlers: it goes
  // once that handler has returned.
  GameSubWindow* sub = gameSub_;
  gameSub_ = nullptr;
  gameWindow_ = nullptr;
  sub->hide();
  mdiArea_->removeSubWindow(sub);
  sub->deleteLater();
}

void FrameWindow::RefreshIcon() {
  if (gameSub_ == nullptr || game_.Main.Icon == shownIcon_) return;
  shownIcon_ = game_.Main.Icon;
  QIcon icon;
  if (!shownIcon_.empty()) icon = QIcon(QString::fromStdString(shownIcon_));
  if (icon.isNull() || icon.availableSizes().isEmpty()) icon = frameIcon_;
  gameSub_->setWindowIcon(icon);
}

}  // namespace veldor::qt
