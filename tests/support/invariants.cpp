/*
 * Checks a Game for broken bookkeeping and returns one readable line per violation, or an empty
 * list when every rule holds. InvariantViolations runs CheckStacks over every hex, CheckBoxes over
 * both sides' boxes, CheckCounter for each counter in use, and finally the selection check. All of
 * these append to one Report, whose lines are taken once at the end.
 */
#include "support/invariants.h"

#include <cmath>
#include <sstream>

#include "data/text_fields.h"

namespace veldor::testing {

namespace {

class Report {
 public:
  // Streams every part into one line, so numbers and strings mix freely: Add("hex ", 3, ",", 2)
  // gives "hex 3,2".
  template <typename... Parts>
  void Add(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    lines_.push_back(text.str());
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

bool IsHexKey(const std::string& grid) {
  // Only a five-character "cc,rr" key inside the grid passes, such as "03,02". "Rep" and "Rnf"
  // fail on length.
  if (grid.size() != 5 || grid[2] != ',') return false;
  const int c = GridColumn(grid);
  const int r = GridRow(grid);
  return c >= 1 && c <= kColumns && r >= 1 && r <= kRows;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

void CheckStacks(const Game& game, Report& report) {
  // Starts at 0, so the off-map column and row are checked as well. A stack holds at most two
  // counters, and any level above StackCount must hold 0.
  for (int c = 0; c <= kColumns; ++c) {
    for (int r = 0; r <= kRows; ++r) {
      const HexRecord& hex = game.Hexes[c][r];
      if (hex.StackCount < 0 || hex.StackCount > 2) report.Add("hex ", c, ",", r, " holds ", hex.StackCount);
      for (int level = 1; level <= 2; ++level) {
        const int id = hex.Stack[level];
        if (level > hex.StackCount && id != 0) report.Add("hex ", c, ",", r, " level ", level, " not cleared");
        if (level <= hex.StackCount && (id < 1 || id > kMaxCounter)) {
          report.Add("hex ", c, ",", r, " level ", level, " holds id ", id);
        }
        if (level <= hex.StackCount && id >= 1 && id <= kMaxCounter &&
            game.Counters[id].Grid != MakeGrid(c, r)) {
          report.Add("counter ", id, " stacked on ", MakeGrid(c, r), " but its Grid is ", game.Counters[id].Grid);
        }
      }
    }
  }
  const HexRecord& none = game.Hexes[0][0];
  if (none.StackCount != 0 || none.Owner != 0 || !none.Grid.empty() || none.MainTerrain != 0 ||
      none.SecondTerrain != 0) {
    report.Add("Hexes(0,0) is not empty");
  }
}

int CountInBox(const Game& game, Box box, int side, int id, int& slotFound) {
  const auto& list = box == Box::Rnf ? game.RnfBoxList[side] : game.RepBoxList[side];
  const int count = box == Box::Rnf ? game.RnfBoxCount[side] : game.RepBoxCount[side];
  int found = 0;
  // Only the first count slots are searched, capped at kBoxSlots. A duplicate raises the returned
  // number above 1, and slotFound keeps the last match.
  for (int slot = 1; slot <= count && slot <= kBoxSlots; ++slot) {
    if (list[slot] == id) {
      ++found;
      slotFound = slot;
    }
  }
  return found;
}

void CheckBoxes(const Game& game, Report& report) {
  for (int side = 1; side <= 2; ++side) {
    for (Box box : {Box::Rnf, Box::Rep}) {
      const auto& list = box == Box::Rnf ? game.RnfBoxList[side] : game.RepBoxList[side];
      const int count = box == Box::Rnf ? game.RnfBoxCount[side] : game.RepBoxCount[side];
      const char* name = box == Box::Rnf ? "Reinforcement" : "Replacement";
      if (count < 0 || count > kBoxSlots) {
        report.Add(name, " box of side ", side, " counts ", count);
        // An impossible count is reported once, and the slot checks for that box are skipped.
        continue;
      }
      for (int slot = 1; slot <= kBoxSlots; ++slot) {
        // Filled slots must run without gaps from slot 1, and every slot after them must hold 0.
        if (slot <= count && list[slot] == 0) report.Add(name, " box of side ", side, " has a gap at ", slot);
        if (slot > count && list[slot] != 0) report.Add(name, " box of side ", side, " slot ", slot, " not cleared");
      }
    }
  }
}

void CheckCounter(const Game& game, int id, Report& report) {
  const CounterRecord& counter = game.Counters[id];
  const CounterPicture& picture = game.Main.Cnt[id];
  const int side = counter.Owner;
  int rnfSlot = 0;
  int repSlot = 0;
  const int inRnf = (side == 1 || side == 2) ? CountInBox(game, Box::Rnf, side, id, rnfSlot) : 0;
  const int inRep = (side == 1 || side == 2) ? CountInBox(game, Box::Rep, side, id, repSlot) : 0;
  int inStacks = 0;
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const HexRecord& hex = game.Hexes[c][r];
      for (int level = 1; level <= hex.StackCount && level <= 2; ++level) inStacks += hex.Stack[level] == id;
    }
  }
  const int places = inRnf + inRep + inStacks;
  // Every copy counts, so a counter that appears twice in one box, or in both a box and a stack,
  // is reported here.
  if (places > 1) report.Add("counter ", id, " stands in ", places, " places");

  if (inRnf == 1 || inRep == 1) {
    const std::string marker = inRnf ? "Rnf" : "Rep";
    const int slot = inRnf ? rnfSlot : repSlot;
    if (counter.Grid != marker || counter.StartGrid != marker) {
      report.Add("boxed counter ", id, " has Grid ", counter.Grid, " and StartGrid ", counter.StartGrid);
    }
    if (inRep && counter.Step != 1) report.Add("counter ", id, " waits in the Replacement Box at step ", counter.Step);
    const Container container = inRnf ? Container::RnfBox : Container::RepBox;
    if (picture.container != container || picture.side != side || !picture.Visible ||
        !Near(picture.Left, (slot - 1) * 585.0) || !Near(picture.Top, 0.0)) {
      report.Add("picture of boxed counter ", id, " is not in its slot ", slot);
    }
  } else if (inStacks == 1) {
    if (!IsHexKey(counter.Grid)) report.Add("counter ", id, " on the map has Grid ", counter.Grid);
    if (picture.container != Container::Map || !picture.Visible) {
      report.Add("picture of counter ", id, " on the map is hidden or in a strip");
    } else {
      const HexRecord& hex = game.Hexes[GridColumn(counter.Grid)][GridRow(counter.Grid)];
      const int c = GridColumn(counter.Grid);
      const int r = GridRow(counter.Grid);
      const double baseLeft = 742.0 * c - 540.0;
      // Even columns get a larger Top. For example, 03,02 gives Left 1686 and Top 998, while 04,02
      // gives Left 2428 and Top 1428.
      const double baseTop = (c % 2 == 0) ? 860.0 * r - 292.0 : 860.0 * r - 722.0;
      // The bottom counter stands at the base position, the top one of two offset.
      const int level = (hex.StackCount == 2 && hex.Stack[1] == id) ? 1 : 0;
      if (!Near(picture.Left, baseLeft - 78.5 * level) || !Near(picture.Top, baseTop - 137.5 * level)) {
        report.Add("picture of counter ", id, " at (", picture.Left, ",", picture.Top, ") instead of level ", level,
                   " on ", counter.Grid);
      }
    }
  } else {
    // Neither stacked nor boxed: only a counter that has not yet arrived.
    if (picture.Visible) report.Add("counter ", id, " is in no stack and no box but its picture is shown");
    // A counter is flagged here only if its Reinforcement turn is before the current turn and it
    // names a hex. A counter still due, or one whose Grid is not a hex key, passes.
    if (counter.Reinforcement < game.Turn && IsHexKey(counter.Grid)) {
      report.Add("arrived counter ", id, " (", counter.Grid, ") is nowhere");
    }
  }
  // Checked both ways: a marker without Moved, or Moved without a marker, is reported.
  if (counter.Moved != game.Main.IsMoved[id].exists) report.Add("moved marker of ", id, " does not match Moved");
  if (counter.CombatGrid != kBlank && !game.Main.IsCombat[id].exists) {
    report.Add("counter ", id, " in a combat has no combat marker");
  }
}

}  // namespace

std::vector<std::string> InvariantViolations(const Game& game) {
  Report report;
  CheckStacks(game, report);
  CheckBoxes(game, report);
  for (int id = 1; id <= kMaxCounter; ++id) {
    // Only slots whose Value equals their id and whose picture exists are checked; all other slots
    // are skipped.
    if (game.Counters[id].Value == id && game.Main.Cnt[id].exists) CheckCounter(game, id, report);
  }
  // A selected counter needs a visible selection marker, but a visible marker with nothing
  // selected passes.
  if (game.CounterSelected && !game.Main.IsSelect.Visible) report.Add("a counter is selected but no marker shows it");
  return report.Take();
}

}  // namespace veldor::testing
