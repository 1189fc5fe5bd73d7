// The Reinforcement and Replacement Box strips and the replacement points label.
#pragma once

#include "data/model.h"

namespace veldor {

// The MouseDown of RnfBox(s) / RepBox(s): x in twips on the strip itself.
void RnfBoxMouseDown(Game& game, int s, int button, int shift, double x, double y);
void RepBoxMouseDown(Game& game, int s, int button, int shift, double x, double y);

// Appends counter id at the end of a box of `side`: its picture goes into the
// strip at the new slot, in front and visible, and the scroll bars are recomputed.
void BoxAppend(Game& game, Box box, int side, int id);

// Sends counter id into a box of its own side: its Grid and StartGrid become
// "Rnf" or "Rep", and it is appended there.
void CounterToBox(Game& game, Box box, int id);

// Takes the counter out of `slot` of a box of `side`; the later counters move
// up one slot. The removed counter's picture is left to the caller.
void BoxTakeOut(Game& game, Box box, int side, int slot);

// Puts the counter picked from a box of the side to move on top of the
// current hex: its picture leaves the strip for the map with the moved marker,
// the pick ends, and the box closes up from the slot it was picked from.
void BoxPlacePicked(Game& game, Box box);

// "German Replacements : " / "Russian Replacements : " + RepPoints(Owner).
void RepAvailDisplay(Game& game);

}  // namespace veldor
