#include "data/grid_layout.h"

#include "data/model.h"

namespace veldor {

bool IsOnMap(int col, int row) { return col >= 1 && col <= kColumns && row >= 1 && row <= kRows; }

std::pair<int, int> NeighbourOf(int col, int row, int direction) {
  // An odd column sits half a row higher, so its eastern and western
  // neighbours share its row number going south and the row above going north.
  const bool odd = (col % 2) != 0;
  int c = col;
  int r = row;
  switch (direction) {
    case 1: r = row - 1; break;
    case 2: c = col + 1; r = odd ? row - 1 : row; break;
    case 3: c = col + 1; r = odd ? row : row + 1; break;
    case 4: r = row + 1; break;
    case 5: c = col - 1; r = odd ? row : row + 1; break;
    case 6: c = col - 1; r = odd ? row - 1 : row; break;
    default: return {0, 0};
  }
  if (!IsOnMap(c, r)) return {0, 0};
  return {c, r};
}

std::pair<int, int> HexCentre(int col, int row) {
  const int x = 742 * col - 247;
  const int y = (col % 2 == 0) ? 860 * row : 860 * row - 430;
  return {x, y};
}

}  // namespace veldor
