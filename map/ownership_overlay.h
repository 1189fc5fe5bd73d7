// The hex-ownership overlay: a red mark on every Russian-held hex.
#pragma once

namespace veldor {

struct Game;

// Shows the marks when the overlay is off, removes them when it is on.
void HexOwnerDisplay(Game& game);

}  // namespace veldor
