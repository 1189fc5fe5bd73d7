/*
 * Closes a player turn. GameTurnInit acts only after the Russian player turn (Owner 2): past the
 * last turn it ends the game with GameEnd; otherwise it advances the turn, reads the new weather
 * from the chart, and updates the panel and window icon. Every path except the game end then calls
 * GameOwnerInit to start the next player turn.
 */
#include "rules/turn/turn_advance.h"

#include <fstream>

#include "data/messages.h"
#include "data/model.h"
#include "data/terrain_codes.h"
#include "rules/turn/player_turn.h"

namespace veldor {

namespace {

void WeatherIconLoad(Game& game) {
  const std::string file = game.IconsFolder + game.Weather + ".ico";
  // The file is only opened to check it can be read; the window is given its path.
  if (std::ifstream(file, std::ios::binary).good()) {
    game.Main.Icon = file;
    return;
  }
  // The window keeps the icon it has; telling the player once is enough.
  if (!game.WeatherIconFailureShown) {
    game.WeatherIconFailureShown = true;
    MessageCritical(game, "Cannot load weather icon " + file);
  }
}

inline constexpr int kVeldorPoints = 10;
inline constexpr int kObjectiveCityPoints = 20;
inline constexpr int kVictoryHexPoints = 5;

// Victory hexes score 20 on objective terrain and 5 elsewhere, plus 10 to the German side when
// VeldorIsGerman is set. A tie goes to the Russian side: 25 against 25 announces a Russian
// victory.
void GameEnd(Game& game) {
  game.Phase = "End";
  // Each side scores the enemy counters it eliminated in combat.
  int german = game.DestroyedUnits[2] + (game.VeldorIsGerman ? kVeldorPoints : 0);
  int russian = game.DestroyedUnits[1];
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = 1; r <= kRows; ++r) {
      const HexRecord& hex = game.Hexes[c][r];
      if (hex.SecondTerrain != kVictoryHex) continue;
      const int worth = hex.MainTerrain == kObjectiveTerrain ? kObjectiveCityPoints : kVictoryHexPoints;
      if (hex.Owner == 1) german += worth;
      if (hex.Owner == 2) russian += worth;
    }
  }
  if (german > russian) {
    MessageInformation(game, "German Victory (" + std::to_string(german) + "/" + std::to_string(russian) + ")");
  } else {
    MessageInformation(game, "Russian Victory (" + std::to_string(russian) + "/" + std::to_string(german) + ")");
  }
}

}  // namespace

void GameTurnInit(Game& game) {
  if (game.Owner == 2) {
    // When the game ends, GameOwnerInit is not run, so Phase stays "End" for the caller to see.
    if (game.Turn >= kLastTurn) {
      GameEnd(game);
      return;
    }
    ++game.Turn;
    // A turn below 1 would have no chart row, so its weather is left empty.
    game.Weather = game.Turn >= 1 ? game.TurnChart[game.Turn].Weather : std::string();
    Panel(game, game.PanelTurn) = "Turn " + std::to_string(game.Turn) + " / " + game.Weather;
    WeatherIconLoad(game);
  }
  GameOwnerInit(game);
}

}  // namespace veldor
