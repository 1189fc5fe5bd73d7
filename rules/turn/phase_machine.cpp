/*
 * Runs the sequence of play each time End Phase is pressed. EndPhaseClick refuses while any stack
 * is overstacked, then dispatches on Phase, and on CombatStep within Combat, to one end handler.
 * Most handlers ask for confirmation, reset the counters with CounterInit, and name the next
 * phase. The order is Reinforcement, Replacement, Panzer or Rail, Combat in its Declare then
 * Execute steps, and Movement. The end of Movement saves the game and starts the next player turn.
 */
#include "rules/turn/phase_machine.h"

#include "data/game_save.h"
#include "data/messages.h"
#include "data/model.h"
#include "data/ui.h"
#include "map/side_panel.h"
#include "map/stacks.h"
#include "rules/combat/execution.h"
#include "rules/turn/counter_init.h"
#include "rules/turn/game_start.h"
#include "rules/turn/turn_advance.h"

namespace veldor {

namespace {

// The questions name the side by Owner, whatever word Phase holds.
std::string SideWord(const Game& game) { return game.Owner == 1 ? "German" : "Russian"; }

// Any answer other than kAnswerOk leaves the phase as it is.
bool Confirmed(Game& game, const std::string& question) {
  MessageQuestion(game, question);
  return game.MsgAnswer == kAnswerOk;
}

// Phase must be set first, because PhaseText builds the panel text from it.
void PhaseBegin(Game& game, const std::string& phase) {
  game.Phase = phase;
  Panel(game, game.PanelPhase) = PhaseText(game);
}

void MovementBegin(Game& game) {
  PhaseBegin(game, "Movement");
  MessageInformation(game, PhaseText(game));
}

void ReinforcementEnd(Game& game) {
  // The text shown depends on whether counters remain in the Reinforcement Box. Either way, a
  // confirmation ends the phase and leaves any waiting counters in the box.
  const std::string question = game.RnfBoxCount[game.Owner] == 0
                                   ? "Ok to end " + SideWord(game) + " Reinforcement Phase ?"
                                   : "They are still units in the Reinforcement Box. Continue anyway ?";
  if (!Confirmed(game, question)) return;
  CounterInit(game);
  PhaseBegin(game, "Replacement");
}

void ReplacementEnd(Game& game) {
  const std::string question = game.RepPoints[game.Owner] > 0
                                   ? "They are still available replacement points. Continue anyway ?"
                                   : "Ok to end " + SideWord(game) + " Replacement Phase ?";
  if (!Confirmed(game, question)) return;
  CounterInit(game);
  // The German player goes on to Panzer movement and the Russian player to Rail movement.
  PhaseBegin(game, game.Owner == 1 ? "Panzer" : "Rail");
}

void FirstMovementEnd(Game& game) {
  const std::string question = game.Owner == 1 ? "Ok to end German Panzer Movement Phase ?"
                                               : "Ok to end Russian Rail Movement Phase ?";
  if (!Confirmed(game, question)) return;
  CounterInit(game);
  // Setting CombatStep to Declare sends the next End Phase press to DeclarationEnd.
  game.CombatStep = "Declare";
  PhaseBegin(game, "Combat");
}

void DeclarationEnd(Game& game) {
  if (!Confirmed(game, "Ok to end " + SideWord(game) + " Combat Designation Phase ?")) return;
  // The declared combats, their markers and the counters' combat fields go
  // into the execution step as they are: no reset here.
  if (game.CombatCount > 0) {
    // With at least one declared combat the phase stays Combat and moves to the Execute step. With
    // none, combat is skipped and Movement starts.
    game.Phase = "Combat";
    game.CombatStep = "Execute";
    CombatExecuteInit(game);
    Panel(game, game.PanelPhase) = PhaseText(game);
  } else {
    MovementBegin(game);
  }
}

// This step asks no question; it refuses while CombatCount shows combats still waiting.
void ExecutionEnd(Game& game) {
  if (game.CombatCount > 0) {
    MessageCritical(game, "They are still combats waiting for execution");
    return;
  }
  CounterInit(game);
  MovementBegin(game);
}

void MovementEnd(Game& game) {
  if (!Confirmed(game, "Ok to end " + SideWord(game) + " Movement Phase ?")) return;
  CounterInit(game);
  // GameSave returns only once the game is saved or the player has declined
  // to save it; then the next player turn starts.
  GameSave(game);
  // This may end the game by setting Phase to "End", which EndPhaseClick checks right after the
  // handler returns.
  GameTurnInit(game);
}

}  // namespace

std::string PhaseText(const Game& game) {
  // An Owner outside 1 and 2 takes the name in Sides[0]. For example, Owner 2 with Phase "Rail"
  // gives Sides[2].Name followed by " Rail Phase".
  const std::string& side = game.Owner >= 1 && game.Owner <= 2 ? game.Sides[game.Owner].Name : game.Sides[0].Name;
  return side + " " + game.Phase + " Phase";
}

void EndPhaseClick(Game& game) {
  // A positive count from HexControlStackEnd blocks the end of every phase, combat steps included.
  if (HexControlStackEnd(game) > 0) {
    MessageCritical(game, "There are overstacked units");
    return;
  }

  if (game.Phase == "Reinforcement") {
    ReinforcementEnd(game);
  } else if (game.Phase == "Replacement") {
    ReplacementEnd(game);
  } else if (game.Phase == "Panzer" || game.Phase == "Rail") {
    FirstMovementEnd(game);
  } else if (game.Phase == "Combat") {
    // A CombatStep other than Declare or Execute makes the press do nothing, and the frame is
    // still redrawn below.
    if (game.CombatStep == "Declare") {
      DeclarationEnd(game);
    } else if (game.CombatStep == "Execute") {
      ExecutionEnd(game);
    }
  } else if (game.Phase == "Movement") {
    MovementEnd(game);
  }

  // Checked after the handler, because only the movement end can reach the game end through
  // GameTurnInit.
  if (game.Phase == "End") {
    MainClose(game);
  } else {
    FrameDisplay(game);
  }
}

}  // namespace veldor
