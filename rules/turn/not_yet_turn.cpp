// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "rules/turn/game_start.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/phase_machine.h"
#include "rules/turn/player_turn.h"
#include "rules/turn/turn_advance.h"
#include "rules/turn/counter_init.h"
#include "app/startup.h"
#include "app/toolbar.h"

namespace veldor {

// Prints the procedure's name and aborts, so reaching any placeholder ends the program at once.
[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

void MainOpen(Game& game) { NotYet("MainOpen"); }
void MainLoad(Game& game) { NotYet("MainLoad"); }
void MainClose(Game& game) { NotYet("MainClose"); }
void MapMouseDown(Game& game, int button, int shift, double x, double y) { NotYet("MapMouseDown"); }
void EndPhaseClick(Game& game) { NotYet("EndPhaseClick"); }
// PhaseText and SettingsRead return values but have no return statement. This compiles because
// NotYet is declared noreturn.
std::string PhaseText(const Game& game) { NotYet("PhaseText"); }
void GameOwnerInit(Game& game) { NotYet("GameOwnerInit"); }
void GameTurnInit(Game& game) { NotYet("GameTurnInit"); }
void CounterInit(Game& game) { NotYet("CounterInit"); }
// Start-up and toolbar entry points sit here beside the turn procedures. Calling any of them stops
// the program with the same message.
void MDIMainLoad(Game& game, const std::string& programFolder) { NotYet("MDIMainLoad"); }
bool SettingsRead(const std::string& path, Settings& settings) { NotYet("SettingsRead"); }
void Toolbar1ButtonClick(Game& game, const std::string& key) { NotYet("Toolbar1ButtonClick"); }

}  // namespace veldor
