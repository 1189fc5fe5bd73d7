// Many seeded games played by a player who clicks anywhere with either
// button, presses End Phase and answers every question at random. After every
// event the game must still be sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/startup.h"
#include "app/toolbar.h"
#include "dialogs/file_dialog.h"
#include "map/hex_info.h"
#include "map/side_panel.h"
#include "rules/reinforcement/box_strips.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"
#include "support/fixture.h"
#include "support/invariants.h"

namespace veldor {
namespace {

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::mt19937_64& engine) : engine_(engine) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64& engine_;
};

// Answers every box and dialog at random.
class RandomPlayer : public Ui {
 public:
  explicit RandomPlayer(std::mt19937_64& engine) : engine_(engine) {}
  int messages = 0;

  int ShowMessage(MessageKind kind, const std::string&) override {
    ++messages;
    if (kind != MessageKind::Question) return kAnswerOk;
    return Chance(0.75) ? kAnswerOk : kAnswerCancel;
  }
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
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  double Between(double a, double b) { return std::uniform_real_distribution<double>(a, b)(engine_); }

 private:
  std::mt19937_64& engine_;
};

struct Outcome {
  int events = 0;
  int gamesStarted = 0;
  int phaseEnds = 0;
};

Outcome PlaySeed(std::uint64_t seed, int events) {
  std::mt19937_64 engine(seed);
  RandomPlayer player(engine);
  SeededRandom die(engine);
  Game game;
  game.ui = &player;
  game.random = &die;
  const std::string folder = testing::CopyProgramFolder();
  MDIMainLoad(game, folder);

  Outcome outcome;
  for (int i = 0; i < events; ++i) {
    if (!game.Main.open) {
      Toolbar1ButtonClick(game, player.Chance(0.8) ? "New" : "Open");
      ++outcome.gamesStarted;
      continue;
    }
    const int kind = player.Pick(100);
    if (kind < 45) {
      // Mostly near hex centres, so that moves and combats happen.
      const int c = 1 + player.Pick(kColumns);
      const int r = 1 + player.Pick(kRows);
      const bool near = player.Chance(0.85);
      const double x = near ? testing::CentreX(c, r) + player.Between(-150, 150) : player.Between(-400, 11100);
      const double y = near ? testing::CentreY(c, r) + player.Between(-150, 150) : player.Between(-400, 9500);
      MapMouseDown(game, player.Chance(0.85) ? 1 : (player.Chance(0.5) ? 2 : 4), 0, x, y);
    } else if (kind < 65) {
      const int side = 1 + player.Pick(2);
      const double x = player.Between(0, 3 * 585.0) - game.Main.RnfBoxLeft[side];
      const int button = player.Chance(0.9) ? 1 : 2;
      if (player.Chance(0.5)) {
        RnfBoxMouseDown(game, side, button, 0, x, player.Between(0, 585));
      } else {
        RepBoxMouseDown(game, side, button, 0, x, player.Between(0, 585));
      }
    } else if (kind < 80) {
      EndPhaseClick(game);
      ++outcome.phaseEnds;
    } else if (kind < 90) {
      MapMouseMove(game, 0, player.Pick(8), player.Between(-200, 10900), player.Between(-200, 9300));
    } else if (kind < 94) {
      const int side = 1 + player.Pick(2);
      if (player.Chance(0.5)) {
        HSRnfBoxSetValue(game, side, player.Pick(22) - 2);
      } else {
        HSRepBoxSetValue(game, side, player.Pick(22) - 2);
      }
    } else if (kind < 97) {
      Toolbar1ButtonClick(game, "Hex");
    } else {
      static const char* keys[] = {"New", "Open", "TEC", "Config", "Nothing"};
      Toolbar1ButtonClick(game, keys[player.Pick(5)]);
    }
    ++outcome.events;
    const auto violations = testing::InvariantViolations(game);
    if (!violations.empty()) {
      ADD_FAILURE() << "seed " << seed << ", event " << i << ", phase " << game.Phase << ": " << violations.front()
                    << " (" << violations.size() << " broken)";
      break;
    }
  }
  std::filesystem::remove_all(folder);
  return outcome;
}

TEST(RandomPlay, GamesStaySoundWhateverThePlayerClicks) {
  Outcome total;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Outcome outcome = PlaySeed(seed, 4000);
    total.events += outcome.events;
    total.gamesStarted += outcome.gamesStarted;
    total.phaseEnds += outcome.phaseEnds;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(total.gamesStarted, 6);
  EXPECT_GT(total.phaseEnds, 1000);
}

}  // namespace
}  // namespace veldor
