// The whole running game: one object that every procedure receives.
//
// Field names follow the game's own vocabulary (Counters, Hexes, Grid, Owner,
// Phase ...) so that the rules read like the rulebook. Tables keep an unused
// index 0, exactly like the game's records: side 1 is German, side 2 Russian,
// counters are 1..39, hexes (1..14, 1..10), and Hexes[0][0] is the permanent
// empty "no hex" record that every lookup off the map reads.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/view_state.h"

namespace veldor {

class Ui;
class RandomSource;
struct GameDatabase;

inline constexpr int kMaxCounter = 39;
inline constexpr int kColumns = 14;
inline constexpr int kRows = 10;
inline constexpr int kMaxTerrain = 22;
inline constexpr int kLastTurn = 14;
inline constexpr int kBoxSlots = 22;
inline constexpr int kMaxCombats = 20;
inline constexpr int kPathLength = 6;

// The empty entry of a Path or of CombatGrid.
inline const std::string kBlank = " ";
inline const std::string kEdgeEntry = "00,00:00:00";

struct CounterRecord {
  // Kept in the game file.
  int Value = 0;
  std::string Name;
  int Type = 0;  // 1 infantry, 2 armour
  std::string OwnName;
  int Owner = 0;
  std::string Grid;  // hex key, "Rep" or "Rnf"
  std::string Combat;
  std::string Movement;
  int Step = 0;
  int MaxStep = 0;
  int Reinforcement = 0;  // arrival turn
  // Run-time only.
  bool Replaced = false;
  bool Moved = false;
  std::string StartGrid;
  std::array<std::string, kPathLength + 1> Path;  // 1..6, " " when empty
  std::string CombatGrid;                          // " " when in no combat
  bool InDefence = false;
  bool InAttack = false;
};

struct HexRecord {
  // Kept in the game file.
  std::string Grid;
  std::string OwnName;
  int Owner = 0;
  int MainTerrain = 0;
  int SecondTerrain = 0;
  std::array<std::string, 7> Side;  // 1..6, "cc,rr:aa:bb"
  // Run-time only.
  std::array<int, 3> Stack{};  // 1 = top, 2 = under it
  int StackCount = 0;
  bool CombatDeclared = false;
  bool Visited = false;
};

struct SideRecord {
  std::string ShortName;
  std::string Name;
};

struct TerrainRecord {
  std::string Name;
  std::string Type;
};

struct TerrainEffect {
  float Mvt = 0.0f;
  float Cbt = 0.0f;
};

struct TurnRecord {
  std::string Weather;
  std::array<int, 3> Rep{};          // by side
  std::array<std::string, 3> Rnf;    // by side, "Y" when reinforcements arrive
};

// The counters of one hex taking part in one combat (room for one counter).
struct HexGroup {
  std::string Grid;
  std::array<int, 2> Units{};
  int UnitCount = 0;
};

struct CombatRecord {
  HexGroup Defender;
  std::array<HexGroup, 7> Attackers;  // 1..AttackerCount, in joining order
  int AttackerCount = 0;
  int DefValue = 0;
  int AttValue = 0;
  int InitialOdd = 0;
  int FinalOdd = 0;
};

enum class Box { Rnf, Rep };

struct Game {
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Services: the message boxes and modal windows, and the die.
  Ui* ui = nullptr;
  RandomSource* random = nullptr;

  // Folders (with a trailing separator) and preferences.
  std::string AppFolder;
  std::string SaveFolder;
  std::string ImagesFolder;
  std::string IconsFolder;
  std::string SettingsFile;
  int MapSpeed = 0;
  bool MapRefresh = false;

  // The frame window's status bar: Panels[1..4]; the Panel* indexes are bound
  // at start-up.
  std::array<std::string, 5> Panels{"", "Turn / Weather", "Game Phase", "Hex Infos", "Unit Infos"};
  int PanelTurn = 0;
  int PanelPhase = 0;
  int PanelHex = 0;
  int PanelUnit = 0;

  // Commands and files.
  std::string FileMode;
  std::string GameFileName;
  int MsgAnswer = 0;
  std::unique_ptr<GameDatabase> GameDb;  // open only while a game is read or saved

  // Scenario and game state.
  std::array<CounterRecord, kMaxCounter + 1> Counters;
  std::array<std::array<HexRecord, kRows + 1>, kColumns + 1> Hexes;  // Hexes[col][row]
  std::array<SideRecord, 3> Sides;
  std::array<TerrainRecord, kMaxTerrain + 1> Terrains;
  std::array<std::array<std::array<TerrainEffect, kMaxTerrain + 1>, 3>, 3> TerrainEffects;  // [side][type][terrain]
  std::array<std::array<std::string, 7>, 7> CombatResults;  // [odd][die]
  std::array<TurnRecord, kLastTurn + 1> TurnChart;

  std::array<std::array<int, kBoxSlots + 1>, 3> RnfBoxList{};
  std::array<std::array<int, kBoxSlots + 1>, 3> RepBoxList{};
  std::array<int, 3> RnfBoxCount{};
  std::array<int, 3> RepBoxCount{};
  std::array<int, 3> RnfBoxSlot{};
  std::array<int, 3> RepBoxSlot{};
  std::array<int, 3> ValRep{};
  std::array<int, 3> RepPoints{};
  std::array<int, 3> DestroyedUnits{};
  std::array<std::string, 3> RnfDue;

  int Turn = 0;
  int Owner = 0;  // the side to move
  std::string Weather;
  std::string Phase;
  std::string CombatStep;
  bool VeldorIsGerman = false;

  // Selection and the current hex.
  int SelCounter = 0;
  bool CounterSelected = false;
  int CurCol = 0;
  int CurRow = 0;

  // Results of the hex queries.
  bool IsAdjacent = false;
  int SideCode1 = 0;
  int SideCode2 = 0;
  bool InEnemyZOC = false;
  int PosLeft = 0;
  int PosTop = 0;

  // Movement.
  float MPLeft = 0.0f;
  float MPCost = 0.0f;
  int PathCount = 0;
  std::string MoveFromGrid;
  int MoveFromCol = 0;
  int MoveFromRow = 0;
  std::string MoveToGrid;

  // Combat.
  std::array<CombatRecord, kMaxCombats + 1> Combats;
  int CombatCount = 0;
  int CurCombat = 0;
  bool CombatBuilding = false;
  bool CombatResolving = false;
  int DefCol = 0;
  int DefRow = 0;
  std::string DefGrid;
  int DefValue = 0;
  int AttValue = 0;
  int InitialOdd = 0;
  int FinalOdd = 0;
  std::string CombatResult;
  std::string SubPhase;
  int AttLossSteps = 0;
  int DefLossSteps = 0;
  int AttLossValue = 0;
  int DefLossValue = 0;

  // Supply path search.
  bool PathFound = false;

  // Failures already told to the player once in this game.
  bool CounterPictureFailureShown = false;
  bool WeatherIconFailureShown = false;

  // What the player sees of the game window (empty state while it is closed).
  MainWindowView Main;
};

// Empties the per-game part of the model: counters, hexes, scenario tables,
// boxes, points, combats, selection and combat flags.
void ModelClearGame(Game& game);

// The hex record of the current hex (Hexes[0][0] off the map).
HexRecord& CurrentHex(Game& game);

// Text written into a status panel by its bound index.
std::string& Panel(Game& game, int panel);

}  // namespace veldor
