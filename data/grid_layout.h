// The shape of the grid: flat-topped hexes in columns, odd columns half a row
// higher. The game itself reads its neighbours from each hex's Side entries;
// this is where the scenario builder, the map drawing and the tests get them.
#pragma once

#include <utility>

namespace veldor {

// Directions 1..6 in the order of the Side entries: north, north-east,
// south-east, south, south-west, north-west.
inline constexpr int kDirections = 6;

// Is (col, row) a hex of the map, columns 1..14 and rows 1..10?
bool IsOnMap(int col, int row);

// The neighbour of (col, row) in a direction, or (0, 0) beyond the map edge.
std::pair<int, int> NeighbourOf(int col, int row, int direction);

// Centre of hex (col, row) in twips: (742c - 247, 860r) in even columns,
// (742c - 247, 860r - 430) in odd ones.
std::pair<int, int> HexCentre(int col, int row);

}  // namespace veldor
