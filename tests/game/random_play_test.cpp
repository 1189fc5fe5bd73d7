// Many seeded games played by a player who clicks anywhere with either
// button, presses End Phase and answers every question at random. After every
// event the game must still be sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <random>
#include <tuple>

#include "app/startup.h"
#include "app/toolbar.h"
#include "data/grid_layout.h"
#include "dialogs/file_dialog.h"
#include "data/text_fields.h"
#include "map/hex_info.h"
#include "map/side_panel.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"
#include "support/fixture.h"
#include "support/invariants.h"

namespace veldor {
namespace {

// Draws die values from the same engine the player uses, so one seed fixes both the clicks and the
// dice and a failing run can be replayed exactly. The engine is held by reference and must outlive
// this object.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::mt19937_64& engine) : engine_(engine) {}
  // Returns a value in [0, 1), drawn fresh from the shared engine on each call.
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64& engine_;
};

// Answers every box and dialog at random.
class RandomPlayer : public Ui {
 public:
  explicit RandomPlayer(std::mt19937_64& engine) : engine_(engine) {}
  int messages = 0;
  int dieRolls = 0;
  int victories = 0;

  // Every message is counted. A text starting with "Die = " counts as a die roll, which later
  // becomes combatsRolled, and any text holding "Victory (" counts as a victory.
  int ShowMessage(MessageKind kind, const std::string& text) override {
    ++messages;
    if (text.rfind("Die = ", 0) == 0) ++dieRolls;
    if (text.find("Victory (") != std::string::npos) ++victories;
    // Only questions get a random answer; every other kind of box is acknowledged with OK.
    if (kind != MessageKind::Question) return kAnswerOk;
    // Taking things back is rarer than going on, or no game would get anywhere.
    const bool undo = text.rfind("Abort", 0) == 0;
    // Questions starting with "Abort" get OK a quarter of the time; all other questions get OK 85%
    // of the time.
    return Chance(undo ? 0.25 : 0.85) ? kAnswerOk : kAnswerCancel;
  }
  // Makes up to three attempts, each of which gives up first with chance 0.3. If the name box is
  // enabled it types one of a few names, some with a path, a wildcard or an upper-case extension;
  // otherwise it clicks a random listed file. Command 0 ends the dialog when it returns true;
  // otherwise command 1 is sent at the end.
  void ShowFileDialog(Game& game) override {
    FileDialogState state = FileDialogLoad(game);
    for (int presses = 0; presses < 3; ++presses) {
      if (Chance(0.3)) break;
      if (state.nameEnabled) {
        static const char* names[] = {"a.mdb", "b.mdb", "Veldor.mdb", "../x.mdb", "c.MDB", "*.mdb"};
        state.typedName = names[Pick(6)];
      } else if (!state.files.empty()) {
        FileDialogListClick(state, Pick(static_cast<int>(state.files.size())));
      }
      if (FileDialogCommand(game, state, 0)) return;
    }
    FileDialogCommand(game, state, 1);
  }
  void ShowChart(Chart) override {}
  void ShowPreferences(Game&) override {}

  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_) < p; }
  // Returns a value in 0 to n-1, so n must be at least 1; callers check for empty lists before
  // passing a size.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }

 private:
  std::mt19937_64& engine_;
};

std::pair<int, int> HexOf(const std::string& grid) { return {GridColumn(grid), GridRow(grid)}; }

// Column 0 from NeighbourOf marks a neighbour off the map. Because of short-circuiting, the hex is
// only inspected after that check. The counter at Stack[1] decides whose the stack is.
bool HasOwnNeighbour(const Game& game, int c, int r) {
  for (int k = 1; k <= kDirections; ++k) {
    const auto [nc, nr] = NeighbourOf(c, r, k);
    const HexRecord& hex = game.Hexes[nc][nr];
    if (nc > 0 && hex.StackCount > 0 && game.Counters[hex.Stack[1]].Owner == game.Owner) return true;
  }
  return false;
}

// The hexes where a click in the combat phase can do something: a player
// still clicks at random among them, and elsewhere now and then.
std::vector<std::pair<int, int>> CombatTargets(const Game& game) {
  std::vector<std::pair<int, int>> hexes;
  // In the declare step, outside building, targets are stacks not owned by game.Owner that touch
  // one of its own stacks.
  if (game.CombatStep == "Declare" && !game.CombatBuilding) {
    for (int c = 1; c <= kColumns; ++c) {
      for (int r = 1; r <= kRows; ++r) {
        const HexRecord& hex = game.Hexes[c][r];
        if (hex.StackCount > 0 && hex.Owner != game.Owner && HasOwnNeighbour(game, c, r)) hexes.emplace_back(c, r);
      }
    }
    return hexes;
  }
  if (game.CombatStep == "Execute" && !game.CombatResolving) {
    // Combats are numbered from 1, so the loop runs 1 to CombatCount inclusive.
    for (int i = 1; i <= game.CombatCount; ++i) hexes.push_back(HexOf(game.Combats[i].Defender.Grid));
    return hexes;
  }
  // In any other step, targets are the DefGrid hex and its on-map neighbours, plus the neighbours
  // of the selected counter if one is selected.
  const auto [dc, dr] = HexOf(game.DefGrid);
  hexes.emplace_back(dc, dr);
  for (int k = 1; k <= kDirections; ++k) {
    const auto [nc, nr] = NeighbourOf(dc, dr, k);
    if (nc > 0) hexes.emplace_back(nc, nr);
  }
  if (game.CounterSelected && game.SelCounter > 0) {
    const auto [sc, sr] = HexOf(game.Counters[game.SelCounter].Grid);
    for (int k = 1; k <= kDirections; ++k) {
      const auto [nc, nr] = NeighbourOf(sc, sr, k);
      if (nc > 0) hexes.emplace_back(nc, nr);
    }
  }
  return hexes;
}

struct Outcome {
  int events = 0;
  int gamesStarted = 0;
  int phaseEnds = 0;
  int highestTurn = 0;
  int combatsRolled = 0;
  int victories = 0;
};

// The engine is shared by the player and the die. The program folder is copied so that any files
// the game writes go to the copy.
Outcome PlaySeed(std::uint64_t seed, int events) {
  std::mt19937_64 engine(seed);
  RandomPlayer player(engine);
  SeededRandom die(engine);
  Game game;
  game.ui = &player;
  game.random = &die;
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  MDIMainLoad(game, folder);

  Outcome outcome;
  for (int i = 0; i < events; ++i) {
    // With no game open, it starts a new one 80% of the time and otherwise opens one. This does
    // not count as an event and skips the invariant check.
    if (!game.Main.open) {
      Toolbar1ButtonClick(game, player.Chance(0.8) ? "New" : "Open");
      ++outcome.gamesStarted;
      continue;
    }
    // Out of 1000, the split is: 450 map clicks, 200 box clicks, 100 End Phase, 150 mouse moves,
    // 60 slider sets, 35 Hex presses, and 5 other toolbar keys.
    const int kind = player.Pick(1000);
    if (kind < 450) {
      // Mostly on or next to a counter, so that moves, combats and retreats happen.
      int c = 1 + player.Pick(kColumns);
      int r = 1 + player.Pick(kRows);
      const int id = 1 + player.Pick(kMaxCounter);
      const std::string& grid = game.Counters[id].Grid;
      const bool combat = game.Phase == "Combat";
      const std::string& selected = game.Counters[game.SelCounter].Grid;
      // Grids have the form "cc,rr", so "07,12" gives column 7 and row 12. Only a 5-character grid
      // is parsed.
      if (!combat && game.CounterSelected && selected.size() == 5 && player.Chance(0.8)) {
        // A counter on the move goes on to a neighbour, mostly towards the enemy.
        static const int kEast[] = {2, 3, 2, 3, 1, 4, 5, 6};
        static const int kWest[] = {5, 6, 5, 6, 1, 4, 2, 3};
        // Only Owner 1 uses kEast; any other owner uses kWest.
        const int direction = (game.Owner == 1 ? kEast : kWest)[player.Pick(8)];
        const auto [nc, nr] = NeighbourOf(std::stoi(selected.substr(0, 2)), std::stoi(selected.substr(3, 2)), direction);
        if (nc > 0) {
          c = nc;
          r = nr;
        }
      } else if (combat && player.Chance(0.7)) {
        const auto hexes = CombatTargets(game);
        if (!hexes.empty()) std::tie(c, r) = hexes[player.Pick(static_cast<int>(hexes.size()))];
      } else if (player.Chance(0.8) && grid.size() == 5 && grid[2] == ',') {
        c = std::stoi(grid.substr(0, 2));
        r = std::stoi(grid.substr(3, 2));
        if (player.Chance(0.5)) {
          const auto [nc, nr] = NeighbourOf(c, r, 1 + player.Pick(6));
          if (nc > 0) {
            c = nc;
            r = nr;
          }
        }
      }
      const bool near = player.Chance(0.9);
      // Near clicks land within 150 units of the hex centre. Far ones can fall anywhere in a range
      // wider than the map, including negative coordinates.
      const double x = near ? testing::CentreX(c, r) + player.Between(-150, 150) : player.Between(-400, 11100);
      const double y = near ? testing::CentreY(c, r) + player.Between(-150, 150) : player.Between(-400, 9500);
      // Button 1 is pressed 90% of the time, button 2 5% and button 4 5%.
      MapMouseDown(game, player.Chance(0.9) ? 1 : (player.Chance(0.5) ? 2 : 4), 0, x, y);
    } else if (kind < 650) {
      const int side = 1 + player.Pick(2);
      // x spans three boxes of 585 units, measured from the box's left offset, and can fall
      // outside the box.
      const double x = player.Between(0, 3 * 585.0) - game.Main.RnfBoxLeft[side];
      const int button = player.Chance(0.9) ? 1 : 2;
      if (player.Chance(0.5)) {
        RnfBoxMouseDown(game, side, button, 0, x, player.Between(0, 585));
      } else {
        RepBoxMouseDown(game, side, button, 0, x, player.Between(0, 585));
      }
    } else if (kind < 750) {
      // A player lingers in the combat phase: combats take several clicks.
      const bool combatsLeft = game.CombatStep == "Declare" || game.CombatCount > 0;
      // The continue skips the event count and the invariant check as well as the phase end.
      if (game.Phase == "Combat" && combatsLeft && player.Chance(0.8)) continue;
      EndPhaseClick(game);
      ++outcome.phaseEnds;
    } else if (kind < 900) {
      MapMouseMove(game, 0, player.Pick(8), player.Between(-200, 10900), player.Between(-200, 9300));
    } else if (kind < 960) {
      const int side = 1 + player.Pick(2);
      if (player.Chance(0.5)) {
        // Pick(22) - 2 gives values from -2 to 19, so some set values are negative.
        HSRnfBoxSetValue(game, side, player.Pick(22) - 2);
      } else {
        HSRepBoxSetValue(game, side, player.Pick(22) - 2);
      }
    } else if (kind < 995) {
      Toolbar1ButtonClick(game, "Hex");
    } else {
      static const char* keys[] = {"New", "Open", "TEC", "Config", "Nothing"};
      Toolbar1ButtonClick(game, keys[player.Pick(5)]);
    }
    ++outcome.events;
    outcome.highestTurn = std::max(outcome.highestTurn, game.Turn);
    // Every counted event is followed by the invariant check. The first broken invariant fails the
    // test with its seed, event index and phase, and ends this seed's play.
    const auto violations = testing::InvariantViolations(game);
    if (!violations.empty()) {
      ADD_FAILURE() << "seed " << seed << ", event " << i << ", phase " << game.Phase << ": " << violations.front()
                    << " (" << violations.size() << " broken)";
      break;
    }
  }
  outcome.combatsRolled = player.dieRolls;
  outcome.victories = player.victories;
  return outcome;
}

TEST(RandomPlay, GamesStaySoundWhateverThePlayerClicks) {
  Outcome total;
  // Each seed plays 10000 events. Later seeds are skipped once a failure is recorded, so a failure
  // is reported only once.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Outcome outcome = PlaySeed(seed, 10000);
    total.events += outcome.events;
    total.gamesStarted += outcome.gamesStarted;
    total.phaseEnds += outcome.phaseEnds;
    total.highestTurn = std::max(total.highestTurn, outcome.highestTurn);
    total.combatsRolled += outcome.combatsRolled;
    total.victories += outcome.victories;
    if (::testing::Test::HasFailure()) break;
  }
  // Each seed starts at least one game, since no game is open after MDIMainLoad; six seeds
  // therefore give at least six.
  EXPECT_GE(total.gamesStarted, 6);
  // The seeds are fixed: these show that the play reached combat and the game end.
  EXPECT_GT(total.phaseEnds, 1000);
  EXPECT_GT(total.combatsRolled, 5);
  EXPECT_GT(total.victories, 0);
  // Prints the totals so that a run shows how far play got, even when every check passes.
  std::printf("games %d, phase ends %d, highest turn %d, combats rolled %d, victories %d\n", total.gamesStarted,
              total.phaseEnds, total.highestTurn, total.combatsRolled, total.victories);
}

}  // namespace
}  // namespace veldor
