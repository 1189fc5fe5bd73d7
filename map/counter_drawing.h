// Counter pictures and their markers on the map and in the box strips.
#pragma once

#include <string>

namespace veldor {

struct Game;
struct Placement;

// Z-order within a picture's container.
void BringToFront(Game& game, Placement& placement);
void SendToBack(Game& game, Placement& placement);

// ImagesFolder + OwnName + id + "-" + step + ".bmp".
std::string CounterBitmapFile(const Game& game, int id, int step);

// Loads the bitmap of `step` into counter id's picture. A missing or
// unreadable file shows the placeholder and is reported once per game in a
// critical box naming the file.
void CounterLoadPicture(Game& game, int id, int step);

// Redraws the stack of the current hex with its markers.
void HexDisplay(Game& game);

void CounterSelectTrue(Game& game);
void CounterSelectFalse(Game& game);
void CounterMoveTrue(Game& game);
void CounterMoveFalse(Game& game);

// The combat marker of counter id: created over its picture, in front and
// visible; hidden; destroyed.
void CombatMarkerCreate(Game& game, int id);
void CombatMarkerShow(Game& game, int id);
void CombatMarkerHide(Game& game, int id);
void CombatMarkerDestroy(Game& game, int id);

// Puts IsSelect over counter id's picture, in front and visible, without
// changing CounterSelected (the defender mark of an open declaration).
void SelectMarkerOver(Game& game, int id);

}  // namespace veldor
