#include "map/hex_info.h"

#include <algorithm>
#include <cmath>

#include "data/model.h"
#include "data/ui.h"
#include "map/geometry.h"

namespace veldor {

namespace {

inline constexpr float kEdgeBand = 200.0f;
inline constexpr float kRowPitch = 860.0f;
inline constexpr float kColumnPitch = 742.0f;
inline const std::string kSixBlanks = "      ";

void RepaintIfAsked(Game& game) {
  if (!game.MapRefresh) return;
  if (game.ui != nullptr) game.ui->RepaintMap(game);
  ++game.Main.mapRepaints;
}

const std::string& SideName(const Game& game, int side) {
  static const std::string none;
  return (side >= 0 && side <= 2) ? game.Sides[side].Name : none;
}

const std::string& TerrainName(const Game& game, int terrain) {
  static const std::string none;
  return (terrain >= 0 && terrain <= kMaxTerrain) ? game.Terrains[terrain].Name : none;
}

// One step of the map's position towards its far end, where it lies `span`
// below 0; the last step before the end is cut short.
float StepTowardsEnd(float position, float step, float span) {
  return (span - std::fabs(position) > step) ? position - step : -span;
}

// One step of the map's position back towards 0, cut short there.
float StepTowardsStart(float position, float step) { return (std::fabs(position) < step) ? 0.0f : position + step; }

// With Shift held, a pointer near an edge of the visible part scrolls the map
// one step that way, vertically and horizontally. Positions and steps are
// single precision, as the window's own coordinates are.
void ScrollNearEdges(Game& game, double x, double y) {
  const float speed = game.MapSpeed > 0 ? static_cast<float>(game.MapSpeed) : 4.0f;
  const float h = static_cast<float>(game.Main.ScaleHeight);
  const float w = static_cast<float>(game.Main.ScaleWidth - kInfoPanelWidth);
  const float height = static_cast<float>(kMapHeight);
  const float width = static_cast<float>(kMapWidth);
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);

  const float top = static_cast<float>(game.Main.MapTop);
  const float vstep = kRowPitch / speed;
  if (fy > h - kEdgeBand - top && top > h - height) {
    game.Main.MapTop = StepTowardsEnd(top, vstep, height - h);
    RepaintIfAsked(game);
  } else if (fy < kEdgeBand - top && top < 0.0f) {
    game.Main.MapTop = StepTowardsStart(top, vstep);
    RepaintIfAsked(game);
  }

  const float left = static_cast<float>(game.Main.MapLeft);
  const float hstep = kColumnPitch / speed;
  if (fx > w - left - kEdgeBand && left > w - width) {
    game.Main.MapLeft = StepTowardsEnd(left, hstep, width - w);
    RepaintIfAsked(game);
  } else if (fx < kEdgeBand - left && left < 0.0f) {
    game.Main.MapLeft = StepTowardsStart(left, hstep);
    RepaintIfAsked(game);
  }
}

// How far a map position may go below 0: as far as the map reaches beyond
// the visible part, or not at all when the map fits.
float ScrollLimit(float visible, float extent) { return std::min(visible - extent, 0.0f); }

}  // namespace

void MapMouseMove(Game& game, int button, int shift, double x, double y) {
  (void)button;
  if (shift == kShiftMask) ScrollNearEdges(game, x, y);
  HexFindFromPoint(game, x, y);
  HexInfo(game);
}

void MainResize(Game& game, double scaleWidth, double scaleHeight) {
  MainWindowView& main = game.Main;
  main.ScaleWidth = scaleWidth;
  main.ScaleHeight = scaleHeight;
  const float lowestTop = ScrollLimit(static_cast<float>(scaleHeight), static_cast<float>(kMapHeight));
  if (static_cast<float>(main.MapTop) < lowestTop) main.MapTop = lowestTop;
  const float lowestLeft =
      ScrollLimit(static_cast<float>(scaleWidth - kInfoPanelWidth), static_cast<float>(kMapWidth));
  if (static_cast<float>(main.MapLeft) < lowestLeft) main.MapLeft = lowestLeft;
}

void HexInfo(Game& game) {
  const HexRecord& hex = CurrentHex(game);
  Panel(game, game.PanelHex) = "Hex: " + std::to_string(game.CurCol) + "," + std::to_string(game.CurRow) +
                               kSixBlanks + SideName(game, hex.Owner) + kSixBlanks +
                               TerrainName(game, hex.MainTerrain) + " . " + TerrainName(game, hex.SecondTerrain);
  CounterInfo(game);
}

void CounterInfo(Game& game) {
  const int top = CurrentHex(game).Stack[1];
  if (top < 1 || top > kMaxCounter) {
    Panel(game, game.PanelUnit) = " ";
    return;
  }
  const CounterRecord& counter = game.Counters[top];
  Panel(game, game.PanelUnit) = counter.Name + kSixBlanks + SideName(game, counter.Owner) + "      Steps = " +
                                std::to_string(counter.Step);
}

}  // namespace veldor
