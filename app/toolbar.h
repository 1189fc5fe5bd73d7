// The toolbar of the frame window: one handler dispatching on the button key.
#pragma once

#include <string>

namespace veldor {

struct Game;

// Keys: "New", "Open", "TEC", "CRT", "TRC", "Hex", "Config"; others do nothing.
void Toolbar1ButtonClick(Game& game, const std::string& key);

}  // namespace veldor
