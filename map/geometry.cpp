#include "map/geometry.h"

#include <cmath>

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/text_fields.h"

namespace veldor {

namespace {

inline constexpr double kPickRadius = 380.0;

// Integer division of the game's arithmetic: the dividend is rounded first,
// then the quotient is truncated towards zero.
int RoundedDivide(double dividend, int divisor) { return RoundHalfEven(dividend) / divisor; }

}  // namespace

void HexComputePosition(Game& game, int col, int row) {
  game.PosLeft = 742 * col - 540;
  game.PosTop = (col % 2 == 0) ? 860 * row - 292 : 860 * row - 722;
}

void HexFindFromPoint(Game& game, double x, double y) {
  // The mouse events give the point in single precision; the search itself
  // works in double on those values.
  x = static_cast<float>(x);
  y = static_cast<float>(y);
  game.CurCol = 0;
  game.CurRow = 0;
  const int cb = RoundedDivide(x + 371.0, 742);
  const int rb = RoundedDivide(y + 430.0, 860);
  const int candidates[4][2] = {{cb, rb}, {cb + 1, rb}, {cb + 1, rb + 1}, {cb, rb + 1}};
  for (const auto& [c, r] : candidates) {
    if (c <= 0 || r <= 0) continue;
    const auto [cx, cy] = HexCentre(c, r);
    if (std::hypot(x - cx, y - cy) < kPickRadius) {
      game.CurCol = c;
      game.CurRow = r;
      break;
    }
  }
  if (game.CurCol > kColumns || game.CurRow > kRows) {
    game.CurCol = 0;
    game.CurRow = 0;
  }
}

}  // namespace veldor
