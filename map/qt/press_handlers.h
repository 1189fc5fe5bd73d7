// What the game does with a press on its window: on the map, on a box strip,
// on the End Phase button. The rules stand above the map, so its windows are
// given these where the game window is made and never name the rules.
#pragma once

namespace veldor {
struct Game;
}

namespace veldor::qt {

// Buttons and shift state as ButtonCode and ShiftCode count them; x, y in
// twips, in the map's own coordinates or on the strip itself.
struct PressHandlers {
  void (*mapMouseDown)(Game& game, int button, int shift, double x, double y);
  void (*rnfBoxMouseDown)(Game& game, int side, int button, int shift, double x, double y);
  void (*repBoxMouseDown)(Game& game, int side, int button, int shift, double x, double y);
  void (*endPhaseClick)(Game& game);
};

}  // namespace veldor::qt
