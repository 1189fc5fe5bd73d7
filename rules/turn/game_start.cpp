#include "rules/turn/game_start.h"

#include "data/game_file.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/text_fields.h"
#include "data/ui.h"
#include "map/counter_drawing.h"
#include "map/geometry.h"
#include "map/side_panel.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/phase_machine.h"
#include "rules/turn/turn_advance.h"

namespace veldor {

namespace {

void CounterRead(Game& game, const CounterRow& row) {
  const int id = row.Value;
  CounterRecord& counter = game.Counters[id];
  counter = CounterRecord{};
  counter.Value = row.Value;
  counter.Name = row.Name;
  counter.Type = row.Type;
  counter.OwnName = row.OwnName;
  counter.Owner = row.Owner;
  counter.Grid = row.Grid;
  counter.Combat = row.Combat;
  counter.Movement = row.Movement;
  counter.Step = row.Step;
  counter.MaxStep = row.MaxStep;
  counter.Reinforcement = row.Reinforcement;
  // Every counter in the Replacement Box has one step; a file that says
  // otherwise would let a take-back of a replacement go wrong.
  if (counter.Grid == "Rep" && counter.Step > 1) counter.Step = 1;
  counter.StartGrid = counter.Grid;
  counter.CombatGrid = kBlank;
  for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
}

void CounterPictureCreate(Game& game, int id) {
  CounterPicture& picture = game.Main.Cnt[id];
  picture = CounterPicture{};  // on the map and hidden until placed
  picture.exists = true;
  CounterLoadPicture(game, id, game.Counters[id].Step);
}

void CounterPlace(Game& game, int id, bool standardSetUp) {
  CounterRecord& counter = game.Counters[id];
  // The standard set-up puts the German turn-1 counters on their hexes at once
  // (in memory only: a save writes no arrival turn).
  if (standardSetUp && counter.Owner == 1 && counter.Reinforcement == 1) counter.Reinforcement = 0;

  if (counter.Reinforcement > game.Turn) return;  // hidden until it arrives
  if (counter.Grid == "Rep") {
    CounterToBox(game, Box::Rep, id);
    return;
  }
  if (counter.Grid == "Rnf" || counter.Reinforcement == game.Turn) {
    CounterToBox(game, Box::Rnf, id);
    return;
  }
  const int col = GridColumn(counter.Grid);
  const int row = GridRow(counter.Grid);
  HexComputePosition(game, col, row);
  CounterPicture& picture = game.Main.Cnt[id];
  picture.Left = game.PosLeft;
  picture.Top = game.PosTop;
  picture.Visible = true;
  HexRecord& hex = game.Hexes[col][row];
  hex.Stack[1] = id;
  hex.Stack[2] = 0;
  hex.StackCount = 1;
}

}  // namespace

void MainOpen(Game& game) {
  game.Main = MainWindowView{};
  game.Main.open = true;
  game.ui->GameWindowOpened(game);
  MainLoad(game);
}

void MainClose(Game& game) {
  game.Main.open = false;
  game.ui->GameWindowClosed(game);
}

void MainLoad(Game& game) {
  if (!DatabaseOpen(game, game.GameFileName) || !DatabaseCheckSaves(game, game.GameFileName)) {
    MainClose(game);
    return;
  }
  game.CounterPictureFailureShown = false;
  game.WeatherIconFailureShown = false;
  GameInit(game);

  // The file holds the state at the end of the player turn played last.
  GameTurnInit(game);
  if (game.Phase == "End") {
    // A game saved after the last player turn: the victory has been announced
    // and there is nothing left to play.
    DatabaseClose(game);
    MainClose(game);
    return;
  }

  bool standardSetUp = true;
  if (game.FileMode == "New") {
    MessageQuestion(game, "Standart German Set-Up ?");
    standardSetUp = game.MsgAnswer == kAnswerOk;
  }

  for (const CounterRow& row : game.GameDb->Counters) {
    const int id = row.Value;
    if (id < 1 || id > kMaxCounter) continue;
    CounterRead(game, row);
    CounterPictureCreate(game, id);
    CounterPlace(game, id, standardSetUp);
  }

  if (game.FileMode == "New") {
    game.Phase = standardSetUp ? "Panzer" : "Reinforcement";
  } else {
    game.Phase = game.RnfBoxCount[game.Owner] > 0 ? "Reinforcement" : "Replacement";
  }

  HSRnfBoxComputeMax(game);
  HSRepBoxComputeMax(game);
  FrameDisplay(game);

  const std::string announcement = PhaseText(game);
  MessageInformation(game, announcement);

  Panel(game, game.PanelTurn) = "Turn " + std::to_string(game.Turn) + " / " + game.Weather;
  Panel(game, game.PanelPhase) = announcement;
  Panel(game, game.PanelHex) = "Hex: 0,0";
  Panel(game, game.PanelUnit) = " ";

  DatabaseClose(game);
}

}  // namespace veldor
