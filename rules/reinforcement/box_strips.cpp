/*
 * Manages each side's Reinforcement and Replacement Box strips. Each strip is a 1-based list of
 * counter ids with a count, and the pictures are laid out one slot width apart. BoxRefs gathers
 * references to one side's list, count and picked slot, so the same code serves both kinds of box.
 * A mouse-down picks or releases a counter and records its slot. BoxPlacePicked puts the picked
 * counter on the map and calls BoxTakeOut to close the gap, while BoxAppend puts counters back at
 * the end. The scroll maximum is recomputed after every change.
 */
#include "rules/reinforcement/box_strips.h"

#include "data/messages.h"
#include "data/text_fields.h"
#include "map/counter_drawing.h"
#include "map/side_panel.h"
#include "map/stacks.h"
#include "rules/turn/click_dispatch.h"

namespace veldor {

namespace {

inline constexpr int kSlotWidth = 585;  // one counter picture

// Holds references into Game, so a BoxRefs is only used within the call that made it.
struct BoxRefs {
  std::array<int, kBoxSlots + 1>& list;
  int& count;
  int& slot;
  Container container;
};

BoxRefs Refs(Game& game, Box box, int side) {
  if (box == Box::Rnf) {
    return {game.RnfBoxList[side], game.RnfBoxCount[side], game.RnfBoxSlot[side], Container::RnfBox};
  }
  return {game.RepBoxList[side], game.RepBoxCount[side], game.RepBoxSlot[side], Container::RepBox};
}

void ComputeMax(Game& game, Box box) {
  if (box == Box::Rnf) {
    HSRnfBoxComputeMax(game);
  } else {
    HSRepBoxComputeMax(game);
  }
}

void BoxMouseDown(Game& game, Box box, const char* phase, int s, int button, double x) {
  // Clicks count only for the left button, in the box's own phase and on the strip of the side to
  // move.
  if (button != kLeftButton || game.Phase != phase || s != game.Owner) return;
  if (s < 1 || s > 2) return;
  BoxRefs refs = Refs(game, box, s);
  // The event's X is single precision, and it is that value that is rounded.
  const int slot = RoundHalfEven(static_cast<float>(x)) / kSlotWidth + 1;
  // A slot beyond the box's room is an empty slot.
  const int id = (slot >= 1 && slot <= kBoxSlots) ? refs.list[slot] : 0;
  // While a counter is picked, clicking its own slot releases it, and any other slot, even an
  // empty one, is refused.
  if (game.CounterSelected) {
    if (id == game.SelCounter) {
      CounterSelectFalse(game);
    } else {
      MessageCritical(game, "You must deselect previous unit first");
    }
    return;
  }
  if (id == 0) return;
  // The slot is kept so BoxPlacePicked knows which slot to close up.
  refs.slot = slot;
  game.SelCounter = id;
  CounterSelectTrue(game);
}

}  // namespace

void RnfBoxMouseDown(Game& game, int s, int button, int shift, double x, double y) {
  (void)shift;
  (void)y;
  BoxMouseDown(game, Box::Rnf, "Reinforcement", s, button, x);
}

void RepBoxMouseDown(Game& game, int s, int button, int shift, double x, double y) {
  (void)shift;
  (void)y;
  BoxMouseDown(game, Box::Rep, "Replacement", s, button, x);
}

void BoxAppend(Game& game, Box box, int side, int id) {
  if (side < 1 || side > 2 || id < 1 || id > kMaxCounter) return;
  BoxRefs refs = Refs(game, box, side);
  // A box never holds more than one side's counters; the guard only keeps a
  // broken caller inside the list.
  if (refs.count >= kBoxSlots) return;
  CounterPicture& picture = game.Main.Cnt[id];
  picture.container = refs.container;
  picture.side = side;
  // The old count places the picture: the first counter at Left 0, the second at 585.
  picture.Left = static_cast<double>(refs.count) * kSlotWidth;
  picture.Top = 0.0;
  BringToFront(game, picture);
  picture.Visible = true;
  ++refs.count;
  refs.list[refs.count] = id;
  ComputeMax(game, box);
}

void CounterToBox(Game& game, Box box, int id) {
  CounterRecord& counter = game.Counters[id];
  counter.Grid = box == Box::Rnf ? "Rnf" : "Rep";
  counter.StartGrid = counter.Grid;
  BoxAppend(game, box, counter.Owner, id);
}

void BoxTakeOut(Game& game, Box box, int side, int slot) {
  if (side < 1 || side > 2) return;
  BoxRefs refs = Refs(game, box, side);
  const int n = refs.count;
  if (slot < 1 || slot > n) return;
  // For example, with 4 counters and slot 2 taken, slots 3 and 4 move to 2 and 3, their pictures
  // shift 585 left, and slot 4 is cleared. Taking the last slot moves nothing.
  for (int i = slot; i <= n - 1; ++i) {
    refs.list[i] = refs.list[i + 1];
    game.Main.Cnt[refs.list[i]].Left -= kSlotWidth;
  }
  refs.list[n] = 0;
  --refs.count;
  ComputeMax(game, box);
}

void BoxPlacePicked(Game& game, Box box) {
  const int id = game.SelCounter;
  CounterPicture& picture = game.Main.Cnt[id];
  picture.container = Container::Map;
  picture.side = 0;
  game.Counters[id].Grid = CurrentHex(game).Grid;
  CounterMoveTrue(game);
  CounterSelectFalse(game);
  HexUpdateNew(game, game.CurCol, game.CurRow);
  HexDisplay(game);
  // The box belongs to the side to move, whose picked slot was recorded at mouse-down.
  const int slot = box == Box::Rnf ? game.RnfBoxSlot[game.Owner] : game.RepBoxSlot[game.Owner];
  BoxTakeOut(game, box, game.Owner, slot);
}

// Only sides 1 and 2 have a label; any other Owner changes nothing.
void RepAvailDisplay(Game& game) {
  if (game.Owner == 1) {
    game.Main.RepLabel[1].Caption = "German Replacements : " + std::to_string(game.RepPoints[1]);
  } else if (game.Owner == 2) {
    game.Main.RepLabel[2].Caption = "Russian Replacements : " + std::to_string(game.RepPoints[2]);
  }
}

}  // namespace veldor
