// The built new-game file against the rules that play relies on. Each test
// guards one group of them, so an edit of the scenario texts that breaks the
// map, the charts, the set-up or the balance fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "dialogs/turn_record_chart.h"
#include "support/fixture.h"

namespace veldor {
namespace {

// One hex as read from Hexes. `rows` counts every Hexes row that names the hex, so a duplicate
// shows as 2, while the other fields keep the last such row.
struct HexRow {
  int rows = 0;  // how many Hexes rows name this hex
  std::string ownName;
  int owner = 0;
  int mainTerrain = 0;
  int secondTerrain = 0;
  std::string side;
  // Records whether Side was NULL, which the `side` string alone does not carry.
  bool sideNull = false;
};

// Fields follow the column order of the Counters SELECT in Read. `combat` and `movement` hold one
// two-digit value per step.
struct CounterRow {
  int id = 0;
  std::string name;
  int type = 0;
  std::string ownName;
  int owner = 0;
  std::string grid;
  std::string combat;
  std::string movement;
  int step = 0;
  int maxStep = 0;
  int reinforcement = 0;
};

struct TurnRow {
  std::string weather;
  std::string rep;
  std::string rnf;
};

// A zero Effect also stands for a (side, unit, terrain) triple that has no row.
struct Effect {
  double mvt = 0;
  double cbt = 0;
};

// Everything of the built file, read once.
struct Scenario {
  // A NULL column is stored as "<null>", so it can be told apart from empty text.
  std::vector<std::vector<std::string>> parameters;  // as text, one vector per row
  std::vector<std::string> badGrids;                 // Hexes keys that are no map hex
  // Indexed [column][row] from 1. Index 0 of each dimension stays default-filled and is never
  // checked.
  std::array<std::array<HexRow, kRows + 1>, kColumns + 1> hexes{};
  std::vector<CounterRow> counters;
  std::map<int, std::string> terrainNames;
  // Duplicate keys overwrite each other here. effectRows counts every row, so comparing the two
  // shows duplicates. resultRows and turnRows do the same for their maps.
  std::map<std::array<int, 3>, Effect> effects;  // (owner, unit, terrain)
  int effectRows = 0;
  std::map<std::pair<int, int>, std::string> results;  // (die, odd)
  int resultRows = 0;
  std::map<int, TurnRow> turns;
  int turnRows = 0;

  // Looks the hex up by the column and row parsed from the grid text.
  const HexRow& Hex(const std::string& grid) const { return hexes[GridColumn(grid)][GridRow(grid)]; }
  // A missing triple yields {0, 0}, so a terrain with no rows adds nothing to movement or combat.
  Effect EffectOf(int owner, int unit, int terrain) const {
    const auto found = effects.find({owner, unit, terrain});
    return found == effects.end() ? Effect{} : found->second;
  }
};

// Reads the built file from the program folder's save directory, read-only. Each table is read in
// full, without checks, so the tests can report every fault instead of stopping at the first.
Scenario Read() {
  Scenario s;
  sql::Database db(testing::ProgramFolder() + "/save/Veldor.mdb", sql::OpenMode::ReadOnly);

  auto parameters = db.Prepare("SELECT Turn, Owner, Weather, VeldorIsGerman, ValRep, DestroyedUnits FROM Parameters");
  while (parameters.Step()) {
    std::vector<std::string> row;
    for (int i = 0; i < 6; ++i) row.push_back(parameters.IsNull(i) ? "<null>" : parameters.Text(i));
    s.parameters.push_back(row);
  }

  auto hexes = db.Prepare("SELECT Grid, OwnName, Owner, MainTerrain, SecondTerrain, Side FROM Hexes");
  while (hexes.Step()) {
    const std::string grid = hexes.Text(0);
    const int col = GridColumn(grid);
    const int row = GridRow(grid);
    // Keeps only canonical keys of the form "cc,rr" inside the map. A key must be five characters
    // with the comma in the middle, and MakeGrid must give back the same text. For example,
    // "03,05" passes as column 3, row 5. Anything else goes to badGrids, not into the array.
    if (grid.size() != 5 || grid[2] != ',' || MakeGrid(col, row) != grid || col < 1 || col > kColumns || row < 1 ||
        row > kRows) {
      s.badGrids.push_back(grid);
      continue;
    }
    HexRow& hex = s.hexes[col][row];
    // Counting before overwriting lets a duplicate row surface as rows == 2.
    ++hex.rows;
    hex.ownName = hexes.Text(1);
    hex.owner = static_cast<int>(hexes.Int(2));
    hex.mainTerrain = static_cast<int>(hexes.Int(3));
    hex.secondTerrain = static_cast<int>(hexes.Int(4));
    hex.sideNull = hexes.IsNull(5);
    hex.side = hexes.Text(5);
  }

  auto counters = db.Prepare(
      "SELECT Value, Name, Type, OwnName, Owner, Grid, Combat, Movement, Step, MaxStep, Reinforcement FROM Counters");
  while (counters.Step()) {
    s.counters.push_back({static_cast<int>(counters.Int(0)), counters.Text(1), static_cast<int>(counters.Int(2)),
                          counters.Text(3), static_cast<int>(counters.Int(4)), counters.Text(5), counters.Text(6),
                          counters.Text(7), static_cast<int>(counters.Int(8)), static_cast<int>(counters.Int(9)),
                          static_cast<int>(counters.Int(10))});
  }

  auto terrains = db.Prepare("SELECT Value, Name FROM Terrains");
  while (terrains.Step()) s.terrainNames[static_cast<int>(terrains.Int(0))] = terrains.Text(1);

  auto effects = db.Prepare("SELECT Owner, Unit, Terrain, Mvt, Cbt FROM TerrainEffects");
  while (effects.Step()) {
    ++s.effectRows;
    // The map keeps the last of any duplicate triple, which is why effectRows is counted
    // separately.
    s.effects[{static_cast<int>(effects.Int(0)), static_cast<int>(effects.Int(1)), static_cast<int>(effects.Int(2))}] =
        {effects.Real(3), effects.Real(4)};
  }

  auto results = db.Prepare("SELECT Die, Odd, Result FROM CombatResults");
  while (results.Step()) {
    ++s.resultRows;
    s.results[{static_cast<int>(results.Int(0)), static_cast<int>(results.Int(1))}] = results.Text(2);
  }

  auto turns = db.Prepare("SELECT Turn, Weather, Rep, Rnf FROM TurnChart");
  while (turns.Step()) {
    ++s.turnRows;
    s.turns[static_cast<int>(turns.Int(0))] = {turns.Text(1), turns.Text(2), turns.Text(3)};
  }
  return s;
}

// Reads the file on the first call only; every test shares the same Scenario after that.
const Scenario& Built() {
  static const Scenario scenario = Read();
  return scenario;
}

// Side holds six entries of 11 characters, each followed by one separator character (71 in all).
// Direction d starts at 12·(d−1): direction 1 covers characters 0–10 and direction 6 covers 60–70.
std::string Entry(const HexRow& hex, int direction) { return hex.side.substr(12 * direction - 12, 11); }

// A hex counts as a set-up hex when its second terrain is 12 or 13.
bool IsSetUpHex(const HexRow& hex) { return hex.secondTerrain == 12 || hex.secondTerrain == 13; }

// "Rnf" and "Rep" are off-map boxes. Any other grid text is treated as a map hex.
bool OnMap(const std::string& grid) { return grid != "Rnf" && grid != "Rep"; }

// ---------------------------------------------------------------- game state

TEST(NewGameFile, ParametersHoldOneRowThatOpensGermanTurnOne) {
  // The new game must open on turn 0 with owner 2 and VeldorIsGerman 0. DestroyedUnits must be
  // "00,00" and Weather must be set.
  const Scenario& s = Built();
  ASSERT_EQ(s.parameters.size(), 1u);
  const std::vector<std::string>& row = s.parameters[0];
  EXPECT_EQ(row[0], "0") << "Turn";
  EXPECT_EQ(row[1], "2") << "Owner";
  EXPECT_FALSE(row[2].empty() || row[2] == "<null>") << "Weather";
  EXPECT_EQ(row[3], "0") << "VeldorIsGerman";
  TwoNumbers rates;
  ASSERT_TRUE(TwoNumberRead(row[4], rates)) << row[4];
  // The round trip requires ValRep to be exactly what TwoNumberWrite produces, not just readable.
  EXPECT_EQ(TwoNumberWrite(rates.german, rates.russian), row[4]);
  EXPECT_TRUE(rates.german >= -2 && rates.german <= 2 && rates.russian >= -2 && rates.russian <= 2) << row[4];
  EXPECT_EQ(row[5], "00,00") << "DestroyedUnits";
}

// ---------------------------------------------------------------- the map

TEST(NewGameFile, EveryHexOnceWithOwnerAndTerrainInBounds) {
  // Every map hex must come from one canonical key with no strays. Its owner and owner name must
  // agree, and both terrains must lie in the allowed sets.
  const Scenario& s = Built();
  EXPECT_TRUE(s.badGrids.empty()) << "first stray key: " << (s.badGrids.empty() ? "" : s.badGrids[0]);
  const std::set<int> mainTerrains = {1, 2, 3, 4, 5};
  const std::set<int> secondTerrains = {0, 11, 12, 13};
  int veldor = 0;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const HexRow& hex = s.hexes[col][row];
      SCOPED_TRACE(MakeGrid(col, row));
      EXPECT_EQ(hex.rows, 1);
      EXPECT_TRUE((hex.owner == 1 && hex.ownName == "Ge") || (hex.owner == 2 && hex.ownName == "Ru"))
          << hex.owner << " " << hex.ownName;
      EXPECT_TRUE(mainTerrains.count(hex.mainTerrain)) << hex.mainTerrain;
      EXPECT_TRUE(secondTerrains.count(hex.secondTerrain)) << hex.secondTerrain;
      // Cities and Veldor are the victory and replacement centres.
      const bool city = hex.mainTerrain == 3 || hex.mainTerrain == 4;
      // Both sides of the equation must agree: a city without second terrain 11 fails, and so does
      // 11 on a non-city.
      EXPECT_EQ(city, hex.secondTerrain == 11);
      veldor += hex.mainTerrain == 4 ? 1 : 0;
    }
  }
  // Main terrain 4 must occur on exactly one hex of the whole map.
  EXPECT_EQ(veldor, 1);
  // Each side starts at its own supply edge.
  for (int row = 1; row <= kRows; ++row) {
    // Column 1 must be entirely German, and column kColumns entirely Russian.
    EXPECT_EQ(s.hexes[1][row].owner, 1) << MakeGrid(1, row);
    EXPECT_EQ(s.hexes[kColumns][row].owner, 2) << MakeGrid(kColumns, row);
  }
}

// Written out by hand, so a fault shared by the grid helper and the builder
// still shows: odd columns sit half a row higher than even ones.
TEST(NewGameFile, SideEntriesNameTheGeometricNeighbours) {
  // Expected neighbours are given in direction order, with "00,00" for an off-map neighbour. For
  // example, odd column 3, row 5 has NE 04,04 and SE 04,05. Even column 10, row 5 has NE 11,05 and
  // SE 11,06.
  const Scenario& s = Built();
  struct Case {
    const char* hex;
    std::array<const char*, 6> neighbours;  // N, NE, SE, S, SW, NW
  };
  const Case cases[] = {
      {"01,01", {"00,00", "00,00", "02,01", "01,02", "00,00", "00,00"}},
      {"02,01", {"00,00", "03,01", "03,02", "02,02", "01,02", "01,01"}},
      {"03,05", {"03,04", "04,04", "04,05", "03,06", "02,05", "02,04"}},
      {"10,05", {"10,04", "11,05", "11,06", "10,06", "09,06", "09,05"}},
      {"14,01", {"00,00", "00,00", "00,00", "14,02", "13,02", "13,01"}},
      {"13,10", {"13,09", "14,09", "14,10", "00,00", "12,10", "12,09"}},
      {"14,10", {"14,09", "00,00", "00,00", "00,00", "00,00", "13,10"}},
  };
  for (const Case& c : cases) {
    for (int d = 1; d <= kDirections; ++d) {
      EXPECT_EQ(Entry(s.Hex(c.hex), d).substr(0, 5), c.neighbours[d - 1]) << c.hex << " direction " << d;
    }
  }

  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const HexRow& hex = s.hexes[col][row];
      SCOPED_TRACE(MakeGrid(col, row));
      EXPECT_FALSE(hex.sideNull);
      // Six entries of 11 characters plus five separators make 71. The entry checks below are
      // skipped on any other length.
      EXPECT_EQ(hex.side.size(), 71u) << hex.side;
      if (hex.side.size() != 71u) continue;
      for (int d = 1; d <= kDirections; ++d) {
        // The separator before direction d sits at 12·d−13, for example index 11 before direction
        // 2.
        if (d > 1) { EXPECT_EQ(hex.side[12 * d - 13], ' ') << hex.side; }
        const std::string entry = Entry(hex, d);
        const auto [nc, nr] = NeighbourOf(col, row, d);
        // NeighbourOf gives column 0 for a hexside facing off the map, and that entry must be
        // exactly kEdgeEntry.
        if (nc == 0) {
          EXPECT_EQ(entry, kEdgeEntry);
          continue;
        }
        // The entry must name the neighbour, with ':' before each two-digit hexside code.
        EXPECT_EQ(entry.substr(0, 5), MakeGrid(nc, nr)) << "direction " << d;
        EXPECT_EQ(entry[5], ':');
        EXPECT_EQ(entry[8], ':');
      }
    }
  }
}

// Code1 may be "00" or "06", and code2 "00" or "07". Each hexside must read the same from both of
// its hexes.
TEST(NewGameFile, SharedHexsidesCarryTheSameCodesOnBothSides) {
  const Scenario& s = Built();
  int rivers = 0;
  int roads = 0;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      for (int d = 1; d <= kDirections; ++d) {
        const std::string entry = Entry(s.hexes[col][row], d);
        // Off-map entries start with "00" and have no neighbour to compare.
        if (entry.substr(0, 2) == "00") continue;
        SCOPED_TRACE(MakeGrid(col, row) + " toward " + entry);
        const std::string code1 = entry.substr(6, 2);
        const std::string code2 = entry.substr(9, 2);
        EXPECT_TRUE(code1 == "00" || code1 == "06");
        EXPECT_TRUE(code2 == "00" || code2 == "07");
        rivers += code1 == "06" ? 1 : 0;
        roads += code2 == "07" ? 1 : 0;
        // The opposite direction of the neighbour leads back here.
        const int back = (d + 2) % kDirections + 1;
        const std::string mirror = Entry(s.Hex(entry.substr(0, 5)), back);
        // The neighbour's entry must name this hex and carry the same ":xx:yy" codes, so a river
        // or road can't sit on one side of a hexside only.
        EXPECT_EQ(mirror, MakeGrid(col, row) + entry.substr(5));
      }
    }
  }
  // A river line or two and a road net, each hexside seen from both hexes.
  EXPECT_GE(rivers / 2, 20);
  EXPECT_GE(roads / 2, 30);
}

// ---------------------------------------------------------------- the charts

TEST(NewGameFile, CombatResultsMatchTheChart) {
  const Scenario& s = Built();
  // Rows are die rolls 1–6 and columns are odds 1–6, so chart[die−1][odd−1] is the expected
  // result.
  const std::array<std::array<const char*, 6>, 6> chart = {{
      {"DR", "DR", "DR", "DR", "DR", "DRL"},
      {"EX", "DR", "DR", "DR", "DRL", "DRL"},
      {"EX", "EX", "DR", "EX", "DRL", "DE"},
      {"NE", "EX", "EX", "DRL", "DRL", "DE"},
      {"NE", "NE", "EX", "DRL", "DE", "DE"},
      {"AL", "NE", "DRL", "DE", "DE", "DE"},
  }};
  // 36 rows with 36 distinct keys rules out duplicates. Finding every (die, odd) pair below then
  // rules out stray keys.
  EXPECT_EQ(s.resultRows, 36);
  EXPECT_EQ(s.results.size(), 36u);
  for (int die = 1; die <= 6; ++die) {
    for (int odd = 1; odd <= 6; ++odd) {
      const auto found = s.results.find({die, odd});
      if (found == s.results.end()) {
        ADD_FAILURE() << "no result for die " << die << " odds " << odd;
        continue;
      }
      EXPECT_EQ(found->second, chart[die - 1][odd - 1]) << "die " << die << " odds " << odd;
    }
  }
}

// Columns 0 and 2 of Rnf are the German and Russian arrival flags, and Rep must have digits at
// those same positions.
TEST(NewGameFile, TurnChartGivesWeatherReinforcementsAndReplacements) {
  const Scenario& s = Built();
  struct Case {
    int turn;
    const char* weather;
    char german;   // Rnf flag
    char russian;
  };
  const Case cases[] = {
      {1, "Clear", 'Y', 'N'}, {2, "Clear", 'N', 'N'},  {3, "Mud", 'N', 'N'},    {4, "Mud", 'N', 'Y'},
      {5, "Clear", 'N', 'N'}, {6, "Clear", 'N', 'N'},  {7, "Clear", 'N', 'N'},  {8, "Snow", 'N', 'N'},
      {9, "Snow", 'N', 'N'},  {10, "Snow", 'N', 'N'},  {11, "Snow", 'N', 'N'},  {12, "Snow", 'N', 'N'},
      {13, "Clear", 'N', 'Y'}, {14, "Clear", 'N', 'N'},
  };
  EXPECT_EQ(s.turnRows, 15);
  ASSERT_EQ(s.turns.size(), 15u);
  // The lowest turn key must be 0 and the highest kLastTurn, with 15 rows in all.
  EXPECT_EQ(s.turns.begin()->first, 0);
  EXPECT_EQ(s.turns.rbegin()->first, kLastTurn);
  EXPECT_FALSE(s.turns.at(0).weather.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE("turn " + std::to_string(c.turn));
    const TurnRow& row = s.turns.at(c.turn);
    EXPECT_EQ(row.weather, c.weather);
    EXPECT_GE(row.rnf.size(), 3u);
    if (row.rnf.size() < 3) continue;
    EXPECT_EQ(row.rnf[0], c.german);
    EXPECT_EQ(row.rnf[2], c.russian);
  }
  for (const auto& [turn, row] : s.turns) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    EXPECT_GE(row.rep.size(), 3u);
    if (row.rep.size() < 3) continue;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row.rep[0]))) << row.rep;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row.rep[2]))) << row.rep;
    // Turn 0 precedes play, so neither side may be flagged to receive reinforcements on it.
    if (turn == 0) { EXPECT_TRUE(row.rnf.size() >= 3 && row.rnf[0] != 'Y' && row.rnf[2] != 'Y') << row.rnf; }
  }
}

// Movement costs must be the same for both sides. Combat effects may differ, as the Fort row does,
// where 0 is German and 1 Russian.
TEST(NewGameFile, TerrainEffectsFollowTheChart) {
  const Scenario& s = Built();
  struct Case {
    int terrain;
    const char* name;
    double mvt;
    double germanCbt;  // defending hex held by the German side
    double russianCbt;
  };
  const Case cases[] = {
      {1, "Clear", 1, 0, 0},  {2, "Forest", 2, 1, 1}, {3, "City", 1, 0, 0},  {4, "Veldor", 1, 1, 1},
      {5, "Fort", 1, 0, 1},   {6, "River", 0, 0, 0},  {7, "Road", -1, 0, 0}, {21, "River assault", 0, 1, 1},
      {0, "", 0, 0, 0},       {11, nullptr, 0, 0, 0}, {12, nullptr, 0, 0, 0}, {13, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("terrain " + std::to_string(c.terrain));
    // The name check is skipped for null names. Terrain 0 must exist with an empty name.
    if (c.name) { EXPECT_EQ(s.terrainNames.count(c.terrain) ? s.terrainNames.at(c.terrain) : "<missing>", c.name); }
    for (int unit = 1; unit <= 2; ++unit) {
      EXPECT_EQ(s.EffectOf(1, unit, c.terrain).mvt, c.mvt) << "German unit " << unit;
      EXPECT_EQ(s.EffectOf(2, unit, c.terrain).mvt, c.mvt) << "Russian unit " << unit;
      EXPECT_EQ(s.EffectOf(1, unit, c.terrain).cbt, c.germanCbt) << "unit " << unit;
      EXPECT_EQ(s.EffectOf(2, unit, c.terrain).cbt, c.russianCbt) << "unit " << unit;
    }
  }
  // Every key must stay in range: side 0–2, unit 0–2, terrain 0–kMaxTerrain.
  for (const auto& [key, effect] : s.effects) {
    EXPECT_TRUE(key[0] >= 0 && key[0] <= 2 && key[1] >= 0 && key[1] <= 2 && key[2] >= 0 && key[2] <= kMaxTerrain)
        << key[0] << " " << key[1] << " " << key[2];
  }
  EXPECT_EQ(s.effectRows, static_cast<int>(s.effects.size())) << "a side, unit type and terrain given twice";
}

// A move has room for six hexes: every step must cost at least one point and
// no counter may have more than six, whatever the weather and the phase.
TEST(NewGameFile, NoMoveCanReachASeventhHex) {
  // Every step's movement allowance must lie in 1–6. Every hexside entered must cost at least 1
  // point, with and without the road rule below.
  const Scenario& s = Built();
  for (const CounterRow& c : s.counters) {
    for (int step = 1; step <= c.maxStep; ++step) {
      const int points = StepValue(c.movement, step);
      EXPECT_TRUE(points >= 1 && points <= 6) << c.name << " step " << step << ": " << points;
    }
  }
  for (int side = 1; side <= 2; ++side) {
    for (int unit = 1; unit <= 2; ++unit) {
      for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
          const HexRow& hex = s.hexes[col][row];
          for (int d = 1; d <= kDirections; ++d) {
            const std::string entry = Entry(hex, d);
            if (entry.substr(0, 2) == "00") continue;
            // Entering (col, row) across this hexside, as the movement rules add it up.
            const double terrainCost = s.EffectOf(side, unit, hex.mainTerrain).mvt +
                                       s.EffectOf(side, unit, hex.secondTerrain).mvt +
                                       s.EffectOf(side, unit, NumberAt(entry, 7, 2)).mvt;
            const double rail = s.EffectOf(side, unit, NumberAt(entry, 10, 2)).mvt;
            // A road effect of −1 makes the step cost exactly 1. An effect of 0 (no such row or no
            // road) leaves the terrain cost. Any other value replaces it. For example, Forest
            // costs 2 + 0 + 0 = 2, but with a hexside whose second code has effect −1 it costs 1.
            const double railCost = rail == -1 ? 1 : rail == 0 ? terrainCost : rail;
            EXPECT_GE(terrainCost, 1) << "side " << side << " unit " << unit << " into " << MakeGrid(col, row);
            EXPECT_GE(railCost, 1) << "side " << side << " unit " << unit << " into " << MakeGrid(col, row);
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------- counters

TEST(NewGameFile, CountersFitTheBoxesAndStandOnePerHex) {
  // Each counter must have a unique id in 1–kMaxCounter, a valid type, and an owner and owner name
  // that agree. It must start at full strength with 2 or 3 steps, and no two counters on the map
  // may share a hex.
  const Scenario& s = Built();
  std::set<int> ids;
  std::map<std::string, std::string> standing;
  std::array<int, 3> perSide{};
  for (const CounterRow& c : s.counters) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.name);
    EXPECT_TRUE(c.id >= 1 && c.id <= kMaxCounter);
    EXPECT_TRUE(ids.insert(c.id).second) << "id used twice";
    EXPECT_FALSE(c.name.empty());
    EXPECT_LE(c.name.size(), 20u) << "too long for the status bar";
    EXPECT_TRUE(c.type == 1 || c.type == 2);
    EXPECT_TRUE((c.owner == 1 && c.ownName == "Ge") || (c.owner == 2 && c.ownName == "Ru"));
    if (c.owner == 1 || c.owner == 2) ++perSide[c.owner];
    EXPECT_TRUE(c.maxStep == 2 || c.maxStep == 3);
    EXPECT_EQ(c.step, c.maxStep);
    // "cc mm": a two-digit value per step, one blank between steps.
    for (const std::string& perStep : {c.combat, c.movement}) {
      // "cc cc cc" for three steps: 3·maxStep−1 characters, with digits at 3s−3 and 3s−2 and a
      // blank at 3s−4.
      EXPECT_EQ(perStep.size(), static_cast<size_t>(3 * c.maxStep - 1)) << perStep;
      if (perStep.size() != static_cast<size_t>(3 * c.maxStep - 1)) continue;
      for (int step = 1; step <= c.maxStep; ++step) {
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(perStep[3 * step - 3])) &&
                    std::isdigit(static_cast<unsigned char>(perStep[3 * step - 2])))
            << perStep;
        if (step > 1) { EXPECT_EQ(perStep[3 * step - 4], ' ') << perStep; }
        EXPECT_GE(StepValue(c.combat, step), 1);
      }
    }
    // Box counters ("Rnf"/"Rep") have no map hex to check or share.
    if (!OnMap(c.grid)) continue;
    EXPECT_EQ(s.Hex(c.grid).rows, 1) << c.grid << " is no hex of the map";
    // On a second counter for the same grid, emplace fails and returns the first occupant, whose
    // name goes into the message.
    const auto [other, fresh] = standing.emplace(c.grid, c.name);
    EXPECT_TRUE(fresh) << c.grid << " already holds " << other->second;
  }
  // Each side's counters must fit in the box's slots.
  EXPECT_LE(perSide[1], kBoxSlots);
  EXPECT_LE(perSide[2], kBoxSlots);
}

// Each arrival turn must carry a 'Y' flag for the counter's side, and each 'Y' flag must have at
// least one counter arriving.
TEST(NewGameFile, EveryArrivalTurnBringsItsSidesReinforcements) {
  const Scenario& s = Built();
  std::set<std::pair<int, int>> arrivals;  // (side, turn)
  for (const CounterRow& c : s.counters) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.reinforcement >= 0 && c.reinforcement <= kLastTurn) << c.reinforcement;
    if (c.reinforcement < 0 || c.reinforcement > kLastTurn) continue;
    if (c.reinforcement == 0) continue;  // on the map from the start
    arrivals.insert({c.owner, c.reinforcement});
    const std::string& rnf = s.turns.at(c.reinforcement).rnf;
    EXPECT_GE(rnf.size(), 3u);
    if (rnf.size() < 3) continue;
    EXPECT_EQ(rnf[c.owner == 1 ? 0 : 2], 'Y') << "arrival turn " << c.reinforcement;
  }
  // And no flag promises an arrival that never comes.
  for (const auto& [turn, row] : s.turns) {
    for (int side = 1; side <= 2; ++side) {
      if (row.rnf.size() >= 3 && row.rnf[side == 1 ? 0 : 2] == 'Y') {
        EXPECT_TRUE(arrivals.count({side, turn})) << "side " << side << " turn " << turn;
      }
    }
  }
}

// Every German counter must arrive on turn 1, placed on a German set-up hex. All German set-up
// hexes must lie in columns 1–4, and there must be more of them than corps.
TEST(NewGameFile, GermanCorpsSetUpOnGermanSetUpHexesInTheWest) {
  const Scenario& s = Built();
  int corps = 0;
  for (const CounterRow& c : s.counters) {
    if (c.owner != 1) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reinforcement, 1);
    EXPECT_TRUE(OnMap(c.grid)) << c.grid;
    if (!OnMap(c.grid)) continue;
    const HexRow& hex = s.Hex(c.grid);
    EXPECT_TRUE(IsSetUpHex(hex)) << c.grid;
    EXPECT_EQ(hex.owner, 1) << c.grid;
    ++corps;
  }
  // Room to spare for a player who places the corps himself.
  int setUpHexes = 0;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const HexRow& hex = s.hexes[col][row];
      if (IsSetUpHex(hex) && hex.owner == 1) {
        ++setUpHexes;
        EXPECT_LE(col, 4) << "German set-up hex " << MakeGrid(col, row) << " far from the west edge";
      }
    }
  }
  EXPECT_GT(corps, 0);
  EXPECT_GT(setUpHexes, corps);
}

// Russian counters with reinforcement 0 must start on Russian-owned map hexes. The rest must wait
// in "Rnf", with the two chart arrivals among them.
TEST(NewGameFile, RussianArmiesStartOnRussianHexesAndReinforcementsWaitInTheBox) {
  const Scenario& s = Built();
  std::map<int, int> arrivingPerTurn;
  for (const CounterRow& c : s.counters) {
    if (c.owner != 2) continue;
    SCOPED_TRACE(c.name);
    if (c.reinforcement == 0) {
      EXPECT_TRUE(OnMap(c.grid)) << c.grid;
      if (OnMap(c.grid)) { EXPECT_EQ(s.Hex(c.grid).owner, 2) << c.grid; }
    } else {
      EXPECT_EQ(c.grid, "Rnf");
      ++arrivingPerTurn[c.reinforcement];
    }
  }
  // The arrivals the turn record chart announces, at full strength.
  struct Case {
    int turn;
    int type;
    int combat;    // 0: any
    int movement;  // 0: any
  };
  const Case cases[] = {{4, 1, 10, 4}, {13, 2, 0, 0}};
  for (const Case& expected : cases) {
    bool found = false;
    for (const CounterRow& c : s.counters) {
      found = found || (c.owner == 2 && c.reinforcement == expected.turn && c.type == expected.type &&
                        (expected.combat == 0 || StepValue(c.combat, c.maxStep) == expected.combat) &&
                        (expected.movement == 0 || StepValue(c.movement, c.maxStep) == expected.movement));
    }
    EXPECT_TRUE(found) << "turn " << expected.turn << " type " << expected.type;
  }
  // Russian reinforcements deploy on Russian set-up hexes: enough of them.
  int setUpHexes = 0;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) setUpHexes += IsSetUpHex(s.hexes[col][row]) && s.hexes[col][row].owner == 2;
  }
  // On each arrival turn, the Russian set-up hexes must outnumber or equal the counters arriving.
  for (const auto& [turn, count] : arrivingPerTurn) EXPECT_GE(setUpHexes, count) << "turn " << turn;
}

// What the arrival note under the turn record chart announces: one counter
// arriving on `turn`.
struct AnnouncedArrival {
  // One announced counter, turned into the fields the test compares with a Counters row.
  int turn = 0;
  int type = 0;      // 1 infantry, 2 armour
  int combat = 0;    // at full strength; 0: the note does not say
  int movement = 0;  // at full strength; 0: the note does not say
};

// Reads the note clause by clause ("On turn 4, add the 10-4 shock army",
// "on turn 13 replace 1 Inf by 1 Arm"). An army is an infantry counter; a
// replacement of Inf by Arm brings the armour counters, and the infantry it
// replaces stays in play, as no rule can take a counter away. A clause of
// another wording lands in `unread`, so that a new note fails here instead of
// going unchecked.
std::vector<AnnouncedArrival> ReadArrivalNote(std::string note, std::vector<std::string>& unread) {
  if (!note.empty() && note.back() == '.') note.pop_back();
  static const std::regex kTurnStart(",? ?\\b[Oo]n turn ");
  static const std::regex kClause("(\\d+),? (.+)");
  static const std::regex kAdd("add the (\\d+)-(\\d+) [A-Za-z ]*army");
  static const std::regex kReplace("replace (\\d+) Inf by (\\d+) Arm");
  std::vector<AnnouncedArrival> arrivals;
  // The text around each "on turn": first what comes before the first one.
  std::vector<std::string> pieces(std::sregex_token_iterator(note.begin(), note.end(), kTurnStart, -1),
                                  std::sregex_token_iterator());
  // Any text before the first "on turn" is reported as unread.
  if (!pieces.empty() && !pieces[0].empty()) unread.push_back(pieces[0]);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string& clause = pieces[i];
    std::smatch turn;
    std::smatch action;
    if (!std::regex_match(clause, turn, kClause)) {
      unread.push_back(clause);
      continue;
    }
    const std::string what = turn[2].str();
    if (std::regex_match(what, action, kAdd)) {
      arrivals.push_back({std::stoi(turn[1]), 1, std::stoi(action[1]), std::stoi(action[2])});
    } else if (std::regex_match(what, action, kReplace)) {
      // One armour arrival per Arm counter, with strength left unspecified.
      for (int n = 0; n < std::stoi(action[2]); ++n) arrivals.push_back({std::stoi(turn[1]), 2, 0, 0});
    } else {
      unread.push_back(clause);
    }
  }
  return arrivals;
}

// The Russian arrivals are exactly the ones the chart window shows: the
// counters its note announces, on the turns its stars mark, and no others.
TEST(NewGameFile, RussianArrivalsAreTheOnesTheTurnRecordChartAnnounces) {
  // Every clause must be understood. The turns in the note must equal the starred turns, and the
  // weather and Russian flag on each turn must match the chart picture.
  const Scenario& s = Built();
  std::vector<std::string> unread;
  const std::vector<AnnouncedArrival> announced = ReadArrivalNote(kTurnRecordArrivalNote, unread);
  for (const std::string& clause : unread) ADD_FAILURE() << "a clause of the note not understood: " << clause;
  ASSERT_FALSE(announced.empty()) << kTurnRecordArrivalNote;

  const std::set<int> stars(std::begin(kTurnRecordStarTurns), std::end(kTurnRecordStarTurns));
  std::set<int> noteTurns;
  for (const AnnouncedArrival& a : announced) noteTurns.insert(a.turn);
  EXPECT_EQ(noteTurns, stars) << "the note and the stars of the picture disagree";
  for (int turn = 1; turn <= kLastTurn; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const TurnRow& row = s.turns.at(turn);
    EXPECT_EQ(row.weather, kTurnRecordWeather[turn]);
    EXPECT_GE(row.rnf.size(), 3u);
    if (row.rnf.size() < 3) continue;
    EXPECT_EQ(row.rnf[2], stars.count(turn) ? 'Y' : 'N');
  }

  std::vector<const CounterRow*> arriving;
  for (const CounterRow& c : s.counters) {
    if (c.owner == 2 && c.reinforcement > 0) arriving.push_back(&c);
  }
  // Each announcement claims the first unclaimed counter that fits. Counters still unclaimed at
  // the end arrive unannounced.
  for (const AnnouncedArrival& a : announced) {
    const auto match = std::find_if(arriving.begin(), arriving.end(), [&a](const CounterRow* c) {
      return c && c->reinforcement == a.turn && c->type == a.type &&
             (a.combat == 0 || StepValue(c->combat, c->maxStep) == a.combat) &&
             (a.movement == 0 || StepValue(c->movement, c->maxStep) == a.movement);
    });
    if (match == arriving.end()) {
      ADD_FAILURE() << "no counter for turn " << a.turn << ", type " << a.type << ", " << a.combat << "-"
                    << a.movement;
      continue;
    }
    *match = nullptr;  // each counter answers one announcement
  }
  for (const CounterRow* c : arriving) {
    if (c) ADD_FAILURE() << c->name << " arrives on turn " << c->reinforcement << ", which the chart does not announce";
  }
}

// ---------------------------------------------------------------- victory

// The end-of-game count with no counter eliminated: 20 for Veldor, 5 for any
// other victory hex; a tie is a Russian victory.
TEST(NewGameFile, GermanVictoryNeedsVeldorOrNearlyEveryCity) {
  // Every victory hex (second terrain 11) must start Russian. The city count n is then used in the
  // score cases.
  const Scenario& s = Built();
  std::vector<std::string> cities;
  std::string veldor;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const HexRow& hex = s.hexes[col][row];
      if (hex.secondTerrain != 11) continue;
      EXPECT_EQ(hex.owner, 2) << MakeGrid(col, row) << ": every victory hex starts Russian";
      if (hex.mainTerrain == 4) {
        veldor = MakeGrid(col, row);
      } else {
        cities.push_back(MakeGrid(col, row));
      }
    }
  }
  ASSERT_FALSE(veldor.empty());
  // Taken together, the cases hold only for n = 7. Veldor and 2 cities score 30 against 5(n−2),
  // which needs n < 8. n−1 cities score 5n−5 against 25, which needs n > 6.
  const int n = static_cast<int>(cities.size());
  EXPECT_GT(GridColumn(veldor), kColumns / 2) << "Veldor lies in the east";
  struct Case {
    bool germanVeldor;
    int germanCities;
    bool germanWins;
  };
  const Case cases[] = {
      {false, 0, false},      // the start
      {true, 0, false},       // Veldor alone is not enough
      {true, 2, true},        // Veldor and the two western cities
      {false, n - 1, true},   // every city but one makes up for Veldor
      {false, n - 2, false},
  };
  for (const Case& c : cases) {
    // The German side wins only with a strictly higher score, so a tie is a Russian victory.
    const int german = 5 * c.germanCities + (c.germanVeldor ? 20 : 0);
    const int russian = 5 * (n - c.germanCities) + (c.germanVeldor ? 0 : 20);
    EXPECT_EQ(german > russian, c.germanWins)
        << "Veldor " << c.germanVeldor << ", " << c.germanCities << " of " << n << " cities: " << german << "/"
        << russian;
  }
}

}  // namespace
}  // namespace veldor
