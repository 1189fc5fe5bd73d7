/*
 * Drives the real frame window as a player would, sending mouse events to toolbar buttons, map
 * hexes, box strips and the End Phase button, then reading panels, labels and the scripted message
 * log. WindowedScriptedUi refreshes the frame around each message, file dialog and game window
 * change, so it always reflects the game's current state. Player owns a copied program folder and
 * the frame, and it tracks how far the message log has been read: Messages hands over everything
 * not yet taken, while Refused takes its own message. Where checks a counter's picture against its
 * record, in a box or on the map.
 */
#include "whole_game_player.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

#include "app/qt/game_window.h"
#include "app/startup.h"
#include "data/grid_layout.h"
#include "data/text_fields.h"
#include "map/qt/box_window.h"
#include "map/qt/info_panel.h"
#include "map/qt/map_widget.h"
#include "support/fixture.h"

namespace veldor::testing {

namespace {

// Press and release of the left (or right) button at a pixel of a widget, as
// the mouse delivers them.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button) {
  // ASSERT in a void function returns at once, so no event reaches a null widget.
  ASSERT_NE(widget, nullptr);
  const QPointF local(at);
  QMouseEvent press(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // After the release no button is held, hence NoButton as the buttons state.
  QMouseEvent release(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// A window closed inside a handler goes at the next pass of the event loop.
void LetClosedWindowsGo() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// frame is null until Player sets it and again once its destructor starts, so refreshes then do
// nothing.
void WindowedScriptedUi::Refresh() {
  if (frame != nullptr) frame->RefreshAll();
}

int WindowedScriptedUi::ShowMessage(MessageKind kind, const std::string& text) {
  Refresh();
  return ScriptedUi::ShowMessage(kind, text);
}

void WindowedScriptedUi::ShowFileDialog(Game& game) {
  Refresh();
  ScriptedUi::ShowFileDialog(game);
}

// The window callbacks refresh after the base class has handled the open or close; messages and
// dialogs refresh before the scripted answer is taken.
void WindowedScriptedUi::GameWindowOpened(Game& game) {
  ScriptedUi::GameWindowOpened(game);
  Refresh();
}

void WindowedScriptedUi::GameWindowClosed(Game& game) {
  ScriptedUi::GameWindowClosed(game);
  Refresh();
}

// Top-left of a counter alone on a hex, in twips; odd columns sit 430 twips higher. Column 2, row
// 3 gives (944, 2288); column 3, row 3 gives (1686, 1858).
std::pair<double, double> AloneOn(int col, int row) {
  const double top = col % 2 == 0 ? 860.0 * row - 292.0 : 860.0 * row - 722.0;
  return {742.0 * col - 540.0, top};
}

// ui and dice are hooked into the game before MDIMainLoad, and the frame is made only after the
// load.
Player::Player() : folder_(CopyProgramFolder()) {
  game.ui = &ui;
  game.random = &dice;
  MDIMainLoad(game, folder_.path);
  frame_ = new qt::FrameWindow(game);
  ui.frame = frame_;
  frame_->resize(1200, 800);
  frame_->show();
}

// ui.frame is cleared before the frame is deleted, so any refresh during deletion finds null;
// deferred deletions are then run.
Player::~Player() {
  ui.frame = nullptr;
  delete frame_;
  LetClosedWindowsGo();
}

// The last action with this object name wins. Its button is clicked with real mouse events rather
// than triggered.
void Player::Toolbar(const char* key) {
  QAction* action = nullptr;
  for (QAction* candidate : frame_->toolbar()->actions()) {
    if (candidate->objectName() == key) action = candidate;
  }
  ASSERT_NE(action, nullptr) << key;
  QWidget* button = frame_->toolbar()->widgetForAction(action);
  ASSERT_NE(button, nullptr) << key;
  Click(button, button->rect().center(), Qt::LeftButton);
  LetClosedWindowsGo();
}

QWidget* Player::MapWidget() const {
  return frame_->gameWindow() == nullptr ? nullptr : frame_->gameWindow()->map();
}

void Player::MapPress(int col, int row, bool right) {
  // The map never scrolls in this game (no Shift), so its pixel is the map
  // point in twips / 15 inside the widget's border.
  ASSERT_EQ(game.Main.MapLeft, 0.0);
  ASSERT_EQ(game.Main.MapTop, 0.0);
  // A centre 1000 twips in becomes pixel 67 (1000 / 15 = 66.7, rounded), plus the border.
  // Afterwards the clicked hex must be the current one.
  const auto [x, y] = HexCentre(col, row);
  const QPoint at(qt::MapWidget::kBorder + static_cast<int>(std::lround(x / kTwipsPerPixel)),
                  qt::MapWidget::kBorder + static_cast<int>(std::lround(y / kTwipsPerPixel)));
  Click(MapWidget(), at, right ? Qt::RightButton : Qt::LeftButton);
  EXPECT_EQ(std::make_pair(game.CurCol, game.CurRow), std::make_pair(col, row));
}

void Player::ClickHex(int col, int row) {
  const size_t before = ui.shown.size();
  MapPress(col, row, false);
  // Messages shown during the click are only inspected, not taken; they stay for Messages().
  for (size_t i = before; i < ui.shown.size(); ++i) {
    if (ui.shown[i].kind == MessageKind::Critical) {
      ADD_FAILURE() << "click on " << MakeGrid(col, row) << " refused: " << ui.shown[i].text;
    }
  }
  LetClosedWindowsGo();
}

void Player::ClickPath(std::initializer_list<Hex> hexes) {
  for (const Hex& hex : hexes) ClickHex(hex.col, hex.row);
}

void Player::Refused(int col, int row, const std::string& refusal) {
  // Earlier messages are moved to the pending list first, so exactly one new message must follow
  // the press.
  Collect();
  MapPress(col, row, false);
  ASSERT_EQ(ui.shown.size(), seen_ + 1) << "click on " << MakeGrid(col, row);
  EXPECT_EQ(ui.shown.back().kind, MessageKind::Critical);
  EXPECT_EQ(ui.shown.back().text, refusal);
  seen_ = ui.shown.size();  // told here, not in Messages()
}

void Player::RightClickHex(int col, int row) { MapPress(col, row, true); }

void Player::HoverHex(int col, int row) {
  const auto [x, y] = HexCentre(col, row);
  const QPointF at(qt::MapWidget::kBorder + std::lround(x / kTwipsPerPixel),
                   qt::MapWidget::kBorder + std::lround(y / kTwipsPerPixel));
  QWidget* map = MapWidget();
  ASSERT_NE(map, nullptr);
  QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(map, &move);
}

void Player::PickFromStrip(Box box, int side, int slot) {
  ASSERT_NE(frame_->gameWindow(), nullptr);
  qt::InfoPanel* panel = frame_->gameWindow()->infoPanel();
  qt::BoxWindow* window = box == Box::Rnf ? panel->rnfWindow(side) : panel->repWindow(side);
  // A slot is one counter picture wide: 585 twips, 39 pixels.
  const int slotWidth = static_cast<int>(kCounterSize / kTwipsPerPixel);
  Click(window->strip(), QPoint((slot - 1) * slotWidth + slotWidth / 2, slotWidth / 2), Qt::LeftButton);
}

void Player::EndPhase() {
  ASSERT_NE(frame_->gameWindow(), nullptr);
  auto* button = frame_->gameWindow()->findChild<QPushButton*>("EndPhase");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  Click(button, button->rect().center(), Qt::LeftButton);
  LetClosedWindowsGo();
}

Texts Player::PassPlayerTurn() {
  Texts phases;
  const int side = game.Owner;
  // Each pass records the phase panel before ending that phase. The loop stops when the side
  // changes, the game window closes, or after 8 clicks.
  for (int clicks = 0; clicks < 8 && game.Owner == side && frame_->gameWindow() != nullptr; ++clicks) {
    phases.push_back(PanelText(2));
    // OK to end the phase; no save.
    if (game.Phase == "Movement") ui.Answer({kAnswerOk, kAnswerCancel});
    EndPhase();
  }
  return phases;
}

void Player::Collect() {
  // seen_ counts the log entries already taken, so each text goes to the pending list once.
  for (; seen_ < ui.shown.size(); ++seen_) pending_.push_back(ui.shown[seen_].text);
}

Texts Player::Messages() {
  Collect();
  Texts texts;
  // The swap leaves the pending list empty for the next call.
  texts.swap(pending_);
  return texts;
}

std::string Player::PanelText(int panel) const { return frame_->panel(panel)->text().toStdString(); }

std::string Player::Label(const char* objectName) const {
  if (frame_->gameWindow() == nullptr) return "(no game window)";
  auto* label = frame_->gameWindow()->findChild<QLabel*>(objectName);
  return label == nullptr ? std::string("(no label ") + objectName + ")" : label->text().toStdString();
}

bool Player::FrameShown(const char* objectName) const {
  if (frame_->gameWindow() == nullptr) return false;
  auto* widget = frame_->gameWindow()->findChild<QWidget*>(objectName);
  return widget != nullptr && widget->isVisible();
}

std::string Player::Where(int id) {
  const CounterRecord& counter = game.Counters[id];
  const CounterPicture& picture = game.Main.Cnt[id];
  // A reinforcement not yet due must be hidden and is described by its turn instead of a place.
  if (counter.Reinforcement > game.Turn) {
    EXPECT_FALSE(picture.Visible) << "counter " << id;
    return "due in turn " + std::to_string(counter.Reinforcement);
  }
  EXPECT_TRUE(picture.Visible) << "counter " << id;
  if (counter.Grid == "Rep" || counter.Grid == "Rnf") {
    const bool rep = counter.Grid == "Rep";
    const auto& list = rep ? game.RepBoxList[counter.Owner] : game.RnfBoxList[counter.Owner];
    const int count = rep ? game.RepBoxCount[counter.Owner] : game.RnfBoxCount[counter.Owner];
    int slot = 0;
    // The slot is the last position among 1..count that holds the id, or 0 when none does. The
    // picture's Left must then be (slot - 1) × 585 twips.
    for (int k = 1; k <= count; ++k) {
      if (list[k] == id) slot = k;
    }
    EXPECT_GT(slot, 0) << "counter " << id << " is not in its box";
    EXPECT_EQ(picture.container, rep ? Container::RepBox : Container::RnfBox) << "counter " << id;
    EXPECT_EQ(picture.side, counter.Owner) << "counter " << id;
    EXPECT_EQ(picture.Left, (slot - 1) * kCounterSize) << "counter " << id;
    return counter.Grid;
  }
  const HexRecord& hex = game.Hexes[GridColumn(counter.Grid)][GridRow(counter.Grid)];
  EXPECT_EQ(picture.container, Container::Map) << "counter " << id;
  EXPECT_TRUE(hex.Stack[1] == id || hex.Stack[2] == id) << "counter " << id << " is not in the stack of its hex";
  // The place is checked only for a lone counter, whose position AloneOn gives.
  if (hex.StackCount == 1) {
    EXPECT_EQ(std::make_pair(picture.Left, picture.Top), AloneOn(GridColumn(counter.Grid), GridRow(counter.Grid)))
        << "counter " << id;
  }
  return counter.Grid;
}

}  // namespace veldor::testing
