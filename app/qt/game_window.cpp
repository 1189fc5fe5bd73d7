#include "app/qt/game_window.h"

#include <QResizeEvent>
#include <algorithm>

#include "data/model.h"
#include "map/hex_info.h"
#include "map/qt/info_panel.h"
#include "map/qt/look.h"
#include "map/qt/map_widget.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"

namespace veldor::qt {

namespace {

// The map and its side panel stand below the rules: here they are told which
// rules a press runs.
constexpr PressHandlers kRules{&MapMouseDown, &RnfBoxMouseDown, &RepBoxMouseDown, &EndPhaseClick};

}  // namespace

GameWindow::GameWindow(Game& game, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent), game_(game) {
  setObjectName(QStringLiteral("Main"));
  setWindowTitle(QStringLiteral("Map"));
  mapView_ = new QWidget(this);
  mapView_->setObjectName(QStringLiteral("MapView"));
  map_ = new MapWidget(game, kRules, afterEvent, mapView_);
  infoPanel_ = new InfoPanel(game, kRules, afterEvent, this);
  infoPanel_->raise();
  // Room for the whole map beside the panel when the frame has it to give.
  resize(sizeHint());
}

QSize GameWindow::sizeHint() const { return QSize(Px(kMapWidth + kInfoPanelWidth), Px(kMapHeight)); }

void GameWindow::KeepScaleSize() { MainResize(game_, width() * kTwipsPerPixel, height() * kTwipsPerPixel); }

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int panelLeft = width() - Px(kInfoPanelWidth);
  infoPanel_->setGeometry(panelLeft, 0, Px(kInfoPanelWidth), height());
  mapView_->setGeometry(0, 0, std::max(panelLeft, 0), height());
  KeepScaleSize();
  map_->FollowScroll();
}

void GameWindow::Refresh() {
  KeepScaleSize();
  map_->Refresh();
  infoPanel_->Refresh();
}

void GameWindow::RepaintMap() {
  map_->FollowScroll();
  map_->repaint();
}

}  // namespace veldor::qt
