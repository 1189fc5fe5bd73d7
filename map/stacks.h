// Hex stacks (two counters at most, top first) and the stacking limits.
#pragma once

namespace veldor {

struct Game;

// Puts SelCounter on top of the stack of (NewCol, NewRow).
void HexUpdateNew(Game& game, int NewCol, int NewRow);

// Takes the top counter off the stack of (LastCol, LastRow).
void HexUpdateOld(Game& game, int LastCol, int LastRow);

// Refuses a third counter in the current hex: shows "Running Overstack in hex"
// and returns true when it already holds two.
bool HexControlStackNext(Game& game);

// The number of hexes holding more than one counter of the side to move.
int HexControlStackEnd(Game& game);

}  // namespace veldor
