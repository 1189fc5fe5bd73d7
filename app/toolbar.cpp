/*
 * Maps the toolbar keys to game actions. New and Open first close a running game, but only if the
 * player agrees. The chart keys show modal charts, and Hex shows hex ownership only while a game
 * is open.
 */
#include "app/toolbar.h"

#include "data/game_save.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/ui.h"
#include "map/ownership_overlay.h"
#include "rules/turn/game_start.h"

namespace veldor {

namespace {

// Closes the running game after the player agreed; false when he refused.
bool AbortCurrentGame(Game& game) {
  if (!game.Main.open) return true;
  MessageQuestion(game, "Abort current game ?");
  // MessageQuestion leaves the answer in game.MsgAnswer; any answer but OK keeps the running game.
  if (game.MsgAnswer != kAnswerOk) return false;
  MainClose(game);
  return true;
}

}  // namespace

void Toolbar1ButtonClick(Game& game, const std::string& key) {
  if (key == "New") {
    if (!AbortCurrentGame(game)) return;
    game.FileMode = "New";
    game.GameFileName = kNewGameFile;
    MainOpen(game);
  } else if (key == "Open") {
    // The old game is already closed here, even if the dialog is then cancelled.
    if (!AbortCurrentGame(game)) return;
    game.FileMode = "Open";
    game.ui->ShowFileDialog(game);
    // When the dialog leaves the name as a single blank, no game is opened.
    if (game.GameFileName == " ") return;
    MainOpen(game);
  } else if (key == "TEC") {
    game.ui->ShowChart(Chart::TEC);
  } else if (key == "CRT") {
    game.ui->ShowChart(Chart::CRT);
  } else if (key == "TRC") {
    game.ui->ShowChart(Chart::TRC);
  } else if (key == "Hex") {
    if (game.Main.open) HexOwnerDisplay(game);
  } else if (key == "Config") {
    game.ui->ShowPreferences(game);
  }
}

}  // namespace veldor
