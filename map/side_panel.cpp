#include "map/side_panel.h"

#include <algorithm>

#include "data/model.h"

namespace veldor {

namespace {

// The scroll bar keeps its position within its range, whichever way round
// Min and Max lie; returns true when the position had to move.
bool ClampValue(ScrollBar& bar) {
  const int low = std::min(bar.Min, bar.Max);
  const int high = std::max(bar.Min, bar.Max);
  const int value = std::clamp(bar.Value, low, high);
  if (value == bar.Value) return false;
  bar.Value = value;
  return true;
}

// A user's move of the bar to `value`, kept within its range; true when the
// position changed.
bool MoveBar(ScrollBar& bar, int value) {
  const int before = bar.Value;
  bar.Value = value;
  ClampValue(bar);
  return bar.Value != before;
}

void SetFrame(FrameState& frame, bool shown) {
  frame.Visible = shown;
  frame.Enabled = shown;
}

}  // namespace

void FrameDisplay(Game& game) {
  MainWindowView& view = game.Main;
  const bool deploy = game.Phase == "Reinforcement" || game.Phase == "Replacement";
  const bool combat = !deploy && game.Phase == "Combat";
  const bool movement = !deploy && !combat;
  SetFrame(view.DeployFrame, deploy);
  SetFrame(view.CombatFrame, combat);
  SetFrame(view.MovementFrame, movement);
  view.InfoPanelCaption = deploy ? "Available Units" : combat ? "Combat Infos" : "Movement Infos";
}

void HSRnfBoxComputeMax(Game& game) {
  for (int s = 1; s <= 2; ++s) {
    ScrollBar& bar = game.Main.HSRnfBox[s];
    bar.Max = game.RnfBoxCount[s] - 3;
    if (ClampValue(bar)) HSRnfBoxChange(game, s);
    const bool scrolls = game.RnfBoxCount[s] >= 4;
    bar.Enabled = scrolls;
    game.Main.RnfLabel[s].Enabled = scrolls;
  }
}

void HSRepBoxComputeMax(Game& game) {
  for (int s = 1; s <= 2; ++s) {
    ScrollBar& bar = game.Main.HSRepBox[s];
    bar.Max = game.RepBoxCount[s] - 3;
    if (ClampValue(bar)) HSRepBoxChange(game, s);
    bar.Enabled = game.RepBoxCount[s] >= 4;
  }
}

void HSRnfBoxChange(Game& game, int s) {
  game.Main.RnfBoxLeft[s] = -kCounterSize * game.Main.HSRnfBox[s].Value;
}

void HSRepBoxChange(Game& game, int s) {
  game.Main.RepBoxLeft[s] = -kCounterSize * game.Main.HSRepBox[s].Value;
}

void HSRnfBoxSetValue(Game& game, int s, int value) {
  if (MoveBar(game.Main.HSRnfBox[s], value)) HSRnfBoxChange(game, s);
}

void HSRepBoxSetValue(Game& game, int s, int value) {
  if (MoveBar(game.Main.HSRepBox[s], value)) HSRepBoxChange(game, s);
}

}  // namespace veldor
