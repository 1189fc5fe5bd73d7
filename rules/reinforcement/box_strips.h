// The Reinforcement and Replacement Box strips and the replacement points label.
#pragma once

#include "data/model.h"

namespace veldor {

// The MouseDown of RnfBox(s) / RepBox(s): x in twips on the strip itself.
void RnfBoxMouseDown(Game& game, int s, int button, int shift, double x, double y);
void RepBoxMouseDown(Game& game, int s, int button, int shift, double x, double y);

// Appends counter id at the end of a box of side s: its picture goes into the
// strip at the new slot, in front and visible, and the scroll bars are recomputed.
void BoxAppend(Game& game, Box box, int side, int id);

// Takes the counter out of slot t of a box of side s; the later counters move
// up one slot. The removed counter's picture is left to the caller.
void BoxTakeOut(Game& game, Box box, int side, int slot);

// "German Replacements : " / "Russian Replacements : " + RepPoints(Owner).
void RepAvailDisplay(Game& game);

}  // namespace veldor
