// The side panel: the frame of the phase and the box strips' scroll bars.
#pragma once

namespace veldor {

struct Game;
struct ScrollBar;

void FrameDisplay(Game& game);
void HSRnfBoxComputeMax(Game& game);
void HSRepBoxComputeMax(Game& game);

// The Change handlers of the strips' scroll bars, for side s.
void HSRnfBoxChange(Game& game, int s);
void HSRepBoxChange(Game& game, int s);

// A user's move of a strip's scroll bar (clamped to its range); runs the
// Change handler when the position changes.
void HSRnfBoxSetValue(Game& game, int s, int value);
void HSRepBoxSetValue(Game& game, int s, int value);

}  // namespace veldor
