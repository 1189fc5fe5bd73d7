/*
 * Reads the new-game SQLite file, opened read-only, into a Scenario. It collects the terrain of
 * each on-map hex, every counter row, the distinct weathers in turn order and the objective
 * terrain's name. Each table is read only when HasTable finds it; a missing table is reported, and
 * its part of the Scenario keeps its defaults. HexsideCode decodes a hex's Side text for the map
 * drawing.
 */
#include "tools/draw_pictures/scenario_reader.h"

#include <algorithm>
#include <iostream>

#include "data/grid_layout.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "tools/terrain_values.h"

namespace veldor::pictures {

namespace {

// Says on stderr which table is missing.
bool HasTable(sql::Database& db, const std::string& table, const std::string& path) {
  if (db.HasTable(table)) return true;
  std::cerr << "draw_pictures: " << path << " has no table " << table << "\n";
  return false;
}

void ReadHexes(sql::Database& db, Scenario& scenario) {
  sql::Statement rows = db.Prepare("SELECT Grid, MainTerrain, SecondTerrain, Side FROM Hexes");
  while (rows.Step()) {
    const std::string grid = rows.Text(0);
    const int col = GridColumn(grid);
    const int row = GridRow(grid);
    // Rows whose grid falls off the map are skipped, which keeps the array index in range; a
    // repeated grid overwrites the earlier row.
    if (!IsOnMap(col, row)) continue;
    HexTerrain& hex = scenario.Hexes[col][row];
    hex.MainTerrain = static_cast<int>(rows.Int(1));
    hex.SecondTerrain = static_cast<int>(rows.Int(2));
    // A null Side is stored as empty text.
    hex.Side = rows.IsNull(3) ? std::string() : rows.Text(3);
  }
}

void ReadCounters(sql::Database& db, Scenario& scenario) {
  sql::Statement rows =
      db.Prepare("SELECT Value, Name, Type, OwnName, Owner, Combat, Movement, MaxStep FROM Counters");
  while (rows.Step()) {
    CounterFace counter;
    counter.Value = static_cast<int>(rows.Int(0));
    counter.Name = rows.Text(1);
    counter.Type = static_cast<int>(rows.Int(2));
    counter.OwnName = rows.Text(3);
    counter.Owner = static_cast<int>(rows.Int(4));
    counter.Combat = rows.Text(5);
    counter.Movement = rows.Text(6);
    counter.MaxStep = static_cast<int>(rows.Int(7));
    // MaxStep is not checked here; a value of 0 or less gives the counter no bitmaps in main's
    // step loop.
    scenario.Counters.push_back(counter);
  }
}

void ReadWeathers(sql::Database& db, Scenario& scenario) {
  sql::Statement rows = db.Prepare("SELECT Weather FROM TurnChart ORDER BY Turn");
  while (rows.Step()) {
    const std::string weather = rows.Text(0);
    // The linear search keeps each weather's first appearance, so Clear, Rain, Clear, Snow gives
    // Clear, Rain, Snow.
    if (std::find(scenario.Weathers.begin(), scenario.Weathers.end(), weather) == scenario.Weathers.end()) {
      scenario.Weathers.push_back(weather);
    }
  }
}

void ReadObjectiveName(sql::Database& db, Scenario& scenario) {
  sql::Statement rows = db.Prepare("SELECT Name FROM Terrains WHERE Value = ?");
  rows.Bind(1, std::int64_t{kObjectiveTerrain});
  // Only the first matching row counts; a missing row or an empty name leaves the Scenario's
  // default.
  if (rows.Step() && !rows.Text(0).empty()) scenario.ObjectiveName = rows.Text(0);
}

}  // namespace

Scenario ReadScenario(const std::string& path) {
  Scenario scenario;
  sql::Database db(path, sql::OpenMode::ReadOnly);
  // Each read fills its own part of the Scenario, so one missing table does not stop the others.
  if (HasTable(db, "Hexes", path)) ReadHexes(db, scenario);
  if (HasTable(db, "Counters", path)) ReadCounters(db, scenario);
  if (HasTable(db, "TurnChart", path)) ReadWeathers(db, scenario);
  if (HasTable(db, "Terrains", path)) ReadObjectiveName(db, scenario);
  return scenario;
}

int HexsideCode(const std::string& side, int direction, int which) {
  // The entry "cc,rr:aa:bb" has code 1 at characters 7-8 and code 2 at 10-11.
  return NumberAt(SideEntry(side, direction), which == 1 ? 7 : 10, 2);
}

}  // namespace veldor::pictures
