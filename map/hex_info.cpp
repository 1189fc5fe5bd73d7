#include "map/hex_info.h"

#include <cmath>

#include "app/ui.h"
#include "data/model.h"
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

}  // namespace

void MapMouseMove(Game& game, int button, int shift, double x, double y) {
  (void)button;
  if (shift == kShiftMask) {
    // Positions and steps are single precision, as the window's own
    // coordinates are; the last step before a limit is cut short.
    const float speed = game.MapSpeed > 0 ? static_cast<float>(game.MapSpeed) : 4.0f;
    const float h = static_cast<float>(game.Main.ScaleHeight);
    const float w = static_cast<float>(game.Main.ScaleWidth - kInfoPanelWidth);
    const float height = static_cast<float>(kMapHeight);
    const float width = static_cast<float>(kMapWidth);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);

    float top = static_cast<float>(game.Main.MapTop);
    const float vstep = kRowPitch / speed;
    if (fy > h - kEdgeBand - top && top > h - height) {
      top = (height - h - std::fabs(top) > vstep) ? top - vstep : h - height;
      game.Main.MapTop = top;
      RepaintIfAsked(game);
    } else if (fy < kEdgeBand - top && top < 0.0f) {
      top = (std::fabs(top) < vstep) ? 0.0f : top + vstep;
      game.Main.MapTop = top;
      RepaintIfAsked(game);
    }

    float left = static_cast<float>(game.Main.MapLeft);
    const float hstep = kColumnPitch / speed;
    if (fx > w - left - kEdgeBand && left > w - width) {
      left = (width - w - std::fabs(left) > hstep) ? left - hstep : w - width;
      game.Main.MapLeft = left;
      RepaintIfAsked(game);
    } else if (fx < kEdgeBand - left && left < 0.0f) {
      left = (std::fabs(left) < hstep) ? 0.0f : left + hstep;
      game.Main.MapLeft = left;
      RepaintIfAsked(game);
    }
  }
  HexFindFromPoint(game, x, y);
  HexInfo(game);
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
