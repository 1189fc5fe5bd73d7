/*
 * Builds the game model and empties its per-game part between games; the constructor runs
 * ModelClearGame, so a new Game already starts with blank paths and combat grids.
 */
#include "data/model.h"

#include "data/game_file.h"  // GameDatabase, which the game owns

namespace veldor {

Game::Game() { ModelClearGame(*this); }

Game::~Game() = default;

void ModelClearGame(Game& game) {
  for (CounterRecord& counter : game.Counters) {
    counter = CounterRecord{};
    // A counter in no combat holds kBlank, not an empty string, and so does each Path entry
    // 1..kPathLength; Path[0] stays empty from CounterRecord{}.
    counter.CombatGrid = kBlank;
    for (int k = 1; k <= kPathLength; ++k) counter.Path[k] = kBlank;
  }
  for (auto& column : game.Hexes) {
    for (HexRecord& hex : column) hex = HexRecord{};
  }
  for (TerrainRecord& terrain : game.Terrains) terrain = TerrainRecord{};
  for (auto& bySide : game.TerrainEffects) {
    for (auto& byType : bySide) {
      for (TerrainEffect& effect : byType) effect = TerrainEffect{};
    }
  }
  for (auto& byOdd : game.CombatResults) {
    for (std::string& cell : byOdd) cell.clear();
  }
  for (TurnRecord& turn : game.TurnChart) turn = TurnRecord{};
  // Side 0 is cleared along with sides 1 and 2; ValRep and DestroyedUnits are not reset here.
  for (int side = 0; side <= 2; ++side) {
    game.RnfBoxList[side].fill(0);
    game.RepBoxList[side].fill(0);
    game.RnfBoxCount[side] = 0;
    game.RepBoxCount[side] = 0;
    game.RnfBoxSlot[side] = 0;
    game.RepBoxSlot[side] = 0;
    game.RepPoints[side] = 0;
    game.RnfDue[side].clear();
  }
  for (CombatRecord& combat : game.Combats) combat = CombatRecord{};
  game.CombatCount = 0;
  game.SelCounter = 0;
  game.CounterSelected = false;
  game.CombatBuilding = false;
  game.CombatResolving = false;
}

HexRecord& CurrentHex(Game& game) { return game.Hexes[game.CurCol][game.CurRow]; }

std::string& Panel(Game& game, int panel) { return game.Panels[panel]; }

}  // namespace veldor
