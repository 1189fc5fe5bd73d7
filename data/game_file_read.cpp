// Reading a game file into memory and checking every row against the model's
// bounds, so that a damaged file is refused before the running game changes.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/game_file.h"
#include "data/game_save.h"
#include "data/grid_layout.h"
#include "data/model.h"
#include "data/sqlite_files.h"
#include "data/text_fields.h"

namespace veldor {

namespace {

// Thrown with the reason a file is refused.
struct Refused {
  std::string reason;
};

constexpr size_t kSideLength = 71;  // six 11-character entries, one separator between each

// Bounds far beyond any scenario, which keep every text and number of a file
// within what the windows show and the rules compute with.
constexpr size_t kLongestText = 255;
constexpr double kLargestEffect = 100.0;
constexpr int kLowestRate = -2;
constexpr int kHighestRate = 2;

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A text from a file as a message shows it: what is not a printable ASCII
// character (a control character, a byte of a damaged text) shows as "?".
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (c < ' ' || c > '~') c = '?';
  }
  return shown;
}

// A piece of file text for a message: quoted and cut short.
std::string Quoted(const std::string& text) {
  constexpr size_t kShown = 24;
  return "\"" + Printable(text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// The name under which SQLite gives a table's own row order: a column named
// "rowid" hides that name, and then "_rowid_" or "oid" still gives it.
std::string RowOrderName(const std::vector<std::string>& columns) {
  for (const char* alias : {"rowid", "_rowid_", "oid"}) {
    bool hidden = false;
    for (const std::string& column : columns) hidden = hidden || SameName(column, alias);
    if (!hidden) return alias;
  }
  return "";
}

// Every table is read in its row-id order, the order in which its rows were
// written: it sets the counters' places in their boxes and which Parameters
// row wins. A table declared WITHOUT ROWID has no row ids, and its rows come
// back sorted by its key instead, so a file that holds one is refused, like
// one that holds a view or a trigger: a game file holds ordinary tables alone.
void CheckRowIds(sql::Database& db) {
  const std::vector<std::string> keyed = db.TablesWithoutRowid();
  if (!keyed.empty()) {
    throw Refused{"table " + Printable(keyed.front()) + " has no row ids (it is declared WITHOUT ROWID)"};
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The two-digit number at 0-based position `at`, or -1 when it is not two digits.
int TwoDigitsAt(const std::string& text, size_t at) {
  if (at + 2 > text.size() || !IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// "cc,rr" naming a hex of the map.
bool IsHexKey(const std::string& text) {
  if (text.size() != 5 || text[2] != ',') return false;
  return IsOnMap(TwoDigitsAt(text, 0), TwoDigitsAt(text, 3));
}

// One neighbour entry "cc,rr:aa:bb": a key of the map or of its edge (column
// 00), and two terrain values. Only the characters read are checked.
bool IsNeighbourEntry(const std::string& entry) {
  const int col = TwoDigitsAt(entry, 0);
  const int row = TwoDigitsAt(entry, 3);
  const int code1 = TwoDigitsAt(entry, 6);
  const int code2 = TwoDigitsAt(entry, 9);
  if (col < 0 || row < 0 || code1 < 0 || code2 < 0) return false;
  if (col != 0 && !IsOnMap(col, row)) return false;
  return code1 <= kMaxTerrain && code2 <= kMaxTerrain;
}

// A whole number written as text: optional sign, digits only.
bool ParseInteger(const std::string& text, std::int64_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size() || text.size() - i > 12) return false;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}

// Reads one table in the engine's order, one row at a time, refusing any
// value that does not have the type its column needs.
class TableReader {
 public:
  TableReader(sql::Database& db, const char* table, std::initializer_list<const char*> columns)
      : table_(table), columns_(columns.begin(), columns.end()) {
    const std::vector<std::string> present = db.ColumnsOf(table_);
    if (present.empty()) throw Refused{"table " + table_ + " is missing"};
    std::string select = "SELECT ";
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (std::find(present.begin(), present.end(), columns_[i]) == present.end()) {
        throw Refused{"table " + table_ + " has no column " + columns_[i]};
      }
      select += (i ? ", \"" : "\"") + columns_[i] + "\"";
    }
    select += " FROM \"" + table_ + "\"";
    const std::string order = RowOrderName(present);
    if (!order.empty()) select += " ORDER BY " + order;
    query_.emplace(db.Prepare(select));
  }

  bool Next() {
    ++row_;
    return query_->Step();
  }

  int row() const { return row_; }

  [[noreturn]] void Refuse(const std::string& what) const {
    throw Refused{"table " + table_ + " row " + std::to_string(row_) + ": " + what};
  }

  bool IsNull(int column) const { return query_->IsNull(column); }

  std::string Text(int column) const {
    RequireValue(column);
    if (query_->TypeOf(column) != SQLITE_TEXT) Refuse(columns_[column] + " is not a text");
    std::string text = query_->Text(column);
    if (text.size() > kLongestText) {
      Refuse(columns_[column] + " is longer than " + std::to_string(kLongestText) + " characters");
    }
    return text;
  }

  std::optional<std::string> TextOrNull(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
  }

  int Int(int column, int lo, int hi) const {
    const std::int64_t value = Whole(column);
    if (value < lo || value > hi) {
      Refuse(columns_[column] + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." +
             std::to_string(hi));
    }
    return static_cast<int>(value);
  }

  // A single-precision value within -limit..limit.
  float Single(int column, double limit) const {
    double value = 0.0;
    if (!Number(column, value) || !std::isfinite(value)) Refuse(columns_[column] + " is not a number");
    if (std::fabs(value) > limit) {
      Refuse(columns_[column] + " " + FormatSingle(static_cast<float>(value)) + " is outside " +
             FormatSingle(static_cast<float>(-limit)) + ".." + FormatSingle(static_cast<float>(limit)));
    }
    return static_cast<float>(value);
  }

  // A text that becomes part of a file name.
  std::string FileNamePart(int column) const {
    std::string text = Text(column);
    if (text.find_first_of("/\\") != std::string::npos) {
      Refuse(columns_[column] + " " + Quoted(text) + " holds a path separator");
    }
    return text;
  }

  bool Boolean(int column) const {
    double value = 0.0;
    if (!Number(column, value)) Refuse(columns_[column] + " is not a yes/no value");
    return value != 0.0;
  }

 private:
  void RequireValue(int column) const {
    if (IsNull(column)) Refuse(columns_[column] + " is Null");
  }

  std::int64_t Whole(int column) const {
    RequireValue(column);
    switch (query_->TypeOf(column)) {
      case SQLITE_INTEGER:
        return query_->Int(column);
      case SQLITE_FLOAT: {
        const double value = query_->Real(column);
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e12) {
          return static_cast<std::int64_t>(value);
        }
        break;
      }
      case SQLITE_TEXT: {
        std::int64_t value = 0;
        if (ParseInteger(query_->Text(column), value)) return value;
        break;
      }
      default:
        break;
    }
    Refuse(columns_[column] + " is not a whole number");
  }

  bool Number(int column, double& out) const {
    RequireValue(column);
    switch (query_->TypeOf(column)) {
      case SQLITE_INTEGER:
      case SQLITE_FLOAT:
        out = query_->Real(column);
        return true;
      case SQLITE_TEXT: {
        const std::string text = query_->Text(column);
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size();
      }
      default:
        return false;
    }
  }

  std::string table_;
  std::vector<std::string> columns_;
  std::optional<sql::Statement> query_;
  int row_ = 0;
};

void ReadCounters(sql::Database& db, GameTables& file) {
  TableReader t(db, "Counters",
                {"Value", "Name", "Type", "OwnName", "Owner", "Grid", "Combat", "Movement", "Step", "MaxStep",
                 "Reinforcement"});
  std::array<int, kMaxCounter + 1> rowOf{};
  std::array<int, 3> perSide{};
  while (t.Next()) {
    CounterRow c;
    c.Value = t.Int(0, 1, kMaxCounter);
    c.Name = t.Text(1);
    c.Type = t.Int(2, 1, 2);
    c.OwnName = t.Text(3);
    c.Owner = t.Int(4, 1, 2);
    c.Grid = t.Text(5);
    c.Combat = t.Text(6);
    c.Movement = t.Text(7);
    // Step s needs characters 3s-2 and 3s-1 of both per-step texts.
    const int steps = static_cast<int>((std::min(c.Combat.size(), c.Movement.size()) + 1) / 3);
    c.MaxStep = t.Int(9, 1, steps);
    c.Step = t.Int(8, 1, c.MaxStep);
    c.Reinforcement = t.Int(10, 0, kLastTurn);
    // The short name becomes part of the counter's bitmap file names.
    if (c.OwnName != "Ge" && c.OwnName != "Ru") t.Refuse("OwnName " + Quoted(c.OwnName) + " is neither Ge nor Ru");
    if (c.Grid != "Rep" && c.Grid != "Rnf" && !IsHexKey(c.Grid)) {
      t.Refuse("Grid " + Quoted(c.Grid) + " is neither a hex of the map nor Rep nor Rnf");
    }
    if (rowOf[c.Value] != 0) {
      t.Refuse("Value " + std::to_string(c.Value) + " repeats row " + std::to_string(rowOf[c.Value]));
    }
    rowOf[c.Value] = t.row();
    if (++perSide[c.Owner] > kBoxSlots) {
      throw Refused{"table Counters: side " + std::to_string(c.Owner) + " has more than " +
                    std::to_string(kBoxSlots) + " counters"};
    }
    file.Counters.push_back(std::move(c));
  }
  if (file.Counters.empty()) throw Refused{"table Counters has no row"};
}

void ReadHexes(sql::Database& db, GameTables& file) {
  TableReader t(db, "Hexes", {"Grid", "OwnName", "Owner", "MainTerrain", "SecondTerrain", "Side"});
  while (t.Next()) {
    HexRow h;
    h.Grid = t.Text(0);
    if (!IsHexKey(h.Grid)) t.Refuse("Grid " + Quoted(h.Grid) + " is not a hex of the map");
    h.OwnName = t.Text(1);
    h.Owner = t.Int(2, 0, 2);
    h.MainTerrain = t.Int(3, 0, kMaxTerrain);
    h.SecondTerrain = t.Int(4, 0, kMaxTerrain);
    h.Side = t.TextOrNull(5);
    if (h.Side) {
      if (h.Side->size() < kSideLength) t.Refuse("Side is shorter than 71 characters");
      for (int k = 1; k <= kDirections; ++k) {
        const std::string entry = SideEntry(*h.Side, k);
        if (!IsNeighbourEntry(entry)) {
          t.Refuse("Side entry " + std::to_string(k) + " " + Quoted(entry) + " is not a neighbour entry");
        }
      }
    }
    file.Hexes.push_back(std::move(h));
  }
  // A later row of the same hex overwrites an earlier one, but no hex may lack one.
  std::array<std::array<bool, kRows + 1>, kColumns + 1> present{};
  for (const HexRow& h : file.Hexes) present[GridColumn(h.Grid)][GridRow(h.Grid)] = true;
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      if (!present[col][row]) throw Refused{"table Hexes has no row for hex " + MakeGrid(col, row)};
    }
  }
}

void ReadTerrains(sql::Database& db, GameTables& file) {
  TableReader t(db, "Terrains", {"Value", "Name", "Type"});
  while (t.Next()) {
    TerrainRow r;
    r.Value = t.Int(0, 0, kMaxTerrain);
    r.Name = t.Text(1);
    r.Type = t.Text(2);
    file.Terrains.push_back(std::move(r));
  }
}

void ReadTerrainEffects(sql::Database& db, GameTables& file) {
  TableReader t(db, "TerrainEffects", {"Owner", "Unit", "Terrain", "Mvt", "Cbt"});
  while (t.Next()) {
    TerrainEffectRow r;
    r.Owner = t.Int(0, 0, 2);
    r.Unit = t.Int(1, 0, 2);
    r.Terrain = t.Int(2, 0, kMaxTerrain);
    r.Mvt = t.Single(3, kLargestEffect);
    r.Cbt = t.Single(4, kLargestEffect);
    file.TerrainEffects.push_back(r);
  }
}

void ReadCombatResults(sql::Database& db, GameTables& file) {
  TableReader t(db, "CombatResults", {"Die", "Odd", "Result"});
  while (t.Next()) {
    CombatResultRow r;
    r.Die = t.Int(0, 1, 6);
    r.Odd = t.Int(1, 1, 6);
    r.Result = t.Text(2);
    static const std::array<const char*, 6> kResults{"AL", "NE", "DRL", "DR", "DE", "EX"};
    bool known = false;
    for (const char* code : kResults) known = known || r.Result == code;
    if (!known) t.Refuse("Result " + Quoted(r.Result) + " is not a combat result");
    file.CombatResults.push_back(std::move(r));
  }
  std::array<std::array<bool, 7>, 7> present{};
  for (const CombatResultRow& r : file.CombatResults) present[r.Odd][r.Die] = true;
  for (int odd = 1; odd <= 6; ++odd) {
    for (int die = 1; die <= 6; ++die) {
      if (!present[odd][die]) {
        throw Refused{"table CombatResults has no row for Odd " + std::to_string(odd) + " and Die " +
                      std::to_string(die)};
      }
    }
  }
}

void ReadTurnChart(sql::Database& db, GameTables& file) {
  TableReader t(db, "TurnChart", {"Turn", "Weather", "Rep", "Rnf"});
  while (t.Next()) {
    TurnChartRow r;
    r.Turn = t.Int(0, 0, kLastTurn);
    r.Weather = t.FileNamePart(1);  // the name of the turn's weather icon
    r.Rep = t.Text(2);
    for (size_t at : {size_t{0}, size_t{2}}) {
      if (r.Rep.size() <= at || !IsDigit(r.Rep[at])) {
        t.Refuse("Rep " + Quoted(r.Rep) + " has no digit in character " + std::to_string(at + 1));
      }
    }
    r.Rnf = t.Text(3);
    file.TurnChart.push_back(std::move(r));
  }
  std::array<bool, kLastTurn + 1> present{};
  for (const TurnChartRow& r : file.TurnChart) present[r.Turn] = true;
  for (int turn = 0; turn <= kLastTurn; ++turn) {
    if (!present[turn]) throw Refused{"table TurnChart has no row for Turn " + std::to_string(turn)};
  }
}

void ReadParameters(sql::Database& db, GameTables& file) {
  TableReader t(db, "Parameters", {"Turn", "Owner", "Weather", "VeldorIsGerman", "ValRep", "DestroyedUnits"});
  while (t.Next()) {
    ParametersRow r;
    r.Turn = t.Int(0, 0, kLastTurn);
    r.Owner = t.Int(1, 1, 2);
    r.Weather = t.FileNamePart(2);
    r.VeldorIsGerman = t.Boolean(3);
    r.ValRep = t.Text(4);
    r.DestroyedUnits = t.Text(5);
    TwoNumbers rates;
    if (!TwoNumberRead(r.ValRep, rates)) t.Refuse("ValRep " + Quoted(r.ValRep) + " is not two numbers");
    for (int rate : {rates.german, rates.russian}) {
      if (rate < kLowestRate || rate > kHighestRate) {
        t.Refuse("ValRep " + Quoted(r.ValRep) + " holds a rate outside " + std::to_string(kLowestRate) + ".." +
                 std::to_string(kHighestRate));
      }
    }
    TwoNumbers unused;
    if (!TwoNumberRead(r.DestroyedUnits, unused)) {
      t.Refuse("DestroyedUnits " + Quoted(r.DestroyedUnits) + " is not two numbers");
    }
    file.Parameters.push_back(std::move(r));
  }
  if (file.Parameters.empty()) throw Refused{"table Parameters has no row"};
}

// The turn that the game start begins: a file holds the player turn played
// last, and the turn advances after the Russian one.
int StartTurn(const GameTables& file) {
  const ParametersRow& state = file.Parameters.back();
  return state.Owner == 2 ? state.Turn + 1 : state.Turn;
}

// The counters that the game start puts on the map must stand on different
// hexes: those that have arrived by the turn about to start, and the German
// turn-1 counters that the standard set-up places. A counter yet to arrive
// may name any hex.
void CheckStacks(const GameTables& file) {
  const int startTurn = StartTurn(file);
  std::map<std::string, int> standing;
  for (const CounterRow& c : file.Counters) {
    if (!IsHexKey(c.Grid)) continue;
    const bool setUp = startTurn == 1 && c.Owner == 1 && c.Reinforcement == 1;
    if (c.Reinforcement >= startTurn && !setUp) continue;
    const auto [at, fresh] = standing.emplace(c.Grid, c.Value);
    if (!fresh) {
      throw Refused{"table Counters: counters " + std::to_string(at->second) + " and " +
                    std::to_string(c.Value) + " stand on the same hex " + c.Grid};
    }
  }
}

// Whether the turn chart brings `side` reinforcements in `turn`: its Rnf
// flag, character 1 for the Germans and 3 for the Russians, of the last row
// of that turn (the one that the game keeps).
bool BringsReinforcements(const GameTables& file, int turn, int side) {
  std::string rnf;
  for (const TurnChartRow& row : file.TurnChart) {
    if (row.Turn == turn) rnf = row.Rnf;
  }
  const size_t at = side == 1 ? 0 : 2;
  return at < rnf.size() && rnf[at] == 'Y';
}

// A counter yet to arrive comes in at the start of its side's player turn in
// its arrival turn, and only when the turn chart brings that side
// reinforcements then. One that the chart never brings would wait hidden for
// the whole game on the hex its Grid names, where another counter may stand.
void CheckArrivals(const GameTables& file) {
  const int startTurn = StartTurn(file);
  for (const CounterRow& c : file.Counters) {
    if (c.Reinforcement > startTurn && !BringsReinforcements(file, c.Reinforcement, c.Owner)) {
      throw Refused{"table Counters: counter " + std::to_string(c.Value) + " arrives in turn " +
                    std::to_string(c.Reinforcement) + ", in which table TurnChart brings side " +
                    std::to_string(c.Owner) + " no reinforcements"};
    }
  }
}

// Play only ever adds to DestroyedUnits: one for each counter of the side
// that falls in combat. A counter that falls waits in its side's Replacement
// Box until that side's next Replacement phase, so it falls at most once in
// each player turn. A count that the player turns still to come could take
// past what a two-number text holds would make every save after the fall one
// that no game start reads, and the game one that can no longer be saved:
// it is refused now. A save reads what it wrote through this check too, and
// every save of a game that opened passes it: each player turn played adds
// to a count at most what it takes from the room left.
void CheckRoomToCount(const GameTables& file) {
  const ParametersRow& state = file.Parameters.back();
  // A game ends with the Russian player turn of the last turn.
  const int turnsLeft = std::max(0, 2 * (kLastTurn - state.Turn) + (state.Owner == 1 ? 1 : 0));
  std::array<int, 3> counters{};
  for (const CounterRow& c : file.Counters) ++counters[c.Owner];
  TwoNumbers destroyed;
  TwoNumberRead(state.DestroyedUnits, destroyed);
  for (int side : {1, 2}) {
    const int count = side == 1 ? destroyed.german : destroyed.russian;
    if (count > kLargestTwoNumber - counters[side] * turnsLeft) {
      throw Refused{"table Parameters row " + std::to_string(file.Parameters.size()) + ": DestroyedUnits " +
                    Quoted(state.DestroyedUnits) + " could pass " + std::to_string(kLargestTwoNumber) +
                    ", the largest count a game file holds, before the game ends"};
    }
  }
}

// A save keeps the new-game file's counters and turn chart, and writes only
// where each counter stands and its steps: what it writes must be read again
// at every save of the game as it is played, whatever the turn. So the file's
// counters are the new-game file's, none may gain steps that the new-game
// file's counter cannot have, and none that waits on a hex to arrive may be
// put on the map sooner by the new-game file, where other counters may have
// come to stand on that hex meanwhile.
void CheckFits(const GameTables& newGame, const GameTables& file) {
  const std::string newGameName = NewGameFileShown();
  std::array<const CounterRow*, kMaxCounter + 1> kept{};
  for (const CounterRow& c : newGame.Counters) kept[c.Value] = &c;
  std::array<bool, kMaxCounter + 1> inFile{};
  const int startTurn = StartTurn(file);
  for (const CounterRow& c : file.Counters) {
    inFile[c.Value] = true;
    const std::string counter = "counter " + std::to_string(c.Value);
    const CounterRow* own = kept[c.Value];
    if (!own) throw Refused{"table Counters: " + counter + " is not in " + newGameName};
    if (c.MaxStep > own->MaxStep) {
      throw Refused{"table Counters: " + counter + " can have " + std::to_string(c.MaxStep) +
                    " steps, in " + newGameName + " " + std::to_string(own->MaxStep)};
    }
    if (IsHexKey(c.Grid) && c.Reinforcement > startTurn && own->Reinforcement < c.Reinforcement) {
      throw Refused{"table Counters: " + counter + " waits on hex " + c.Grid + " to arrive in turn " +
                    std::to_string(c.Reinforcement) + ", in " + newGameName + " in turn " +
                    std::to_string(own->Reinforcement)};
    }
  }
  for (const CounterRow& c : newGame.Counters) {
    if (!inFile[c.Value]) {
      throw Refused{"table Counters has no counter " + std::to_string(c.Value) + ", which " + newGameName + " has"};
    }
  }
  // The arrivals as the saved games will hold them, from the turn the game
  // starts on.
  GameTables saved;
  saved.Parameters = file.Parameters;
  saved.Counters = newGame.Counters;
  saved.TurnChart = newGame.TurnChart;
  try {
    CheckArrivals(saved);
  } catch (const Refused& refused) {
    throw Refused{"in " + newGameName + ", " + refused.reason};
  }
}

// A trigger could change or undo what a save writes, and a view could stand
// in for a table: a game file holds tables alone.
void CheckOnlyTables(sql::Database& db) {
  sql::Statement query =
      db.Prepare("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY rowid LIMIT 1");
  if (query.Step()) throw Refused{"the file holds the " + query.Text(0) + " " + Quoted(query.Text(1))};
}

// SQL text as SQLite reads it, as far as the rules of a table need: words
// (keywords, numbers and names written bare), what is quoted (a name in "",
// [] or ``, a string in ''), and any other character, each with the depth of
// parentheses it stands at. Blanks and comments are left out.
struct SqlToken {
  enum Kind { Word, Quoted, Symbol };
  Kind kind = Word;
  std::string text;  // without its quotes
  int depth = 0;
};

bool IsWordCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || c == '.' || u >= 0x80;
}

std::vector<SqlToken> SqlTokens(const std::string& sql) {
  std::vector<SqlToken> tokens;
  int depth = 0;
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (sql.compare(i, 2, "--") == 0) {
      i = sql.find('\n', i);
    } else if (sql.compare(i, 2, "/*") == 0) {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string::npos ? end : end + 2;
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      // Inside, a quote is written twice; a name in [] ends at the first ].
      const char close = c == '[' ? ']' : c;
      std::string text;
      for (++i; i < sql.size(); ++i) {
        if (sql[i] == close && (close == ']' || i + 1 == sql.size() || sql[i + 1] != close)) break;
        if (sql[i] == close) ++i;
        text += sql[i];
      }
      tokens.push_back({SqlToken::Quoted, text, depth});
      ++i;
    } else if (IsWordCharacter(c)) {
      const size_t start = i;
      while (i < sql.size() && IsWordCharacter(sql[i])) ++i;
      tokens.push_back({SqlToken::Word, sql.substr(start, i - start), depth});
    } else {
      if (c == ')') --depth;
      tokens.push_back({SqlToken::Symbol, std::string(1, c), depth});
      if (c == '(') ++depth;
      ++i;
    }
  }
  return tokens;
}

// A default written as a value, which every insert gives as it is: a
// number, a string, a blob, a keyword such as NULL or CURRENT_TIME, or a
// bare name, which SQLite takes as a string. Anything else is an
// expression, computed at each insert, where it may fail.
bool IsPlainValue(const std::string& text) {
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  if (end != text.c_str() && *end == '\0') return true;
  const std::vector<SqlToken> tokens = SqlTokens(text);
  if (tokens.size() == 2 && tokens[0].kind == SqlToken::Word && SameName(tokens[0].text, "X")) {
    return tokens[1].kind == SqlToken::Quoted;
  }
  return tokens.size() == 1 && tokens[0].kind != SqlToken::Symbol;
}

// The tables that a save writes into: the one Parameters row, deleted and
// written again whole, and in place, found by their keys, the owners of the
// hexes and the places and steps of the counters.
struct WrittenTable {
  const char* name;
  std::vector<std::string> columns;  // given a value by a save
  const char* key;                   // none where whole rows are written
};

const std::array<WrittenTable, 3>& WrittenTables() {
  static const std::array<WrittenTable, 3> tables{{
      {"Parameters", {"Turn", "Owner", "Weather", "VeldorIsGerman", "ValRep", "DestroyedUnits"}, nullptr},
      {"Hexes", {"Owner", "OwnName"}, "Grid"},
      {"Counters", {"Grid", "Step"}, "Value"},
  }};
  return tables;
}

const WrittenTable* WrittenTableNamed(const std::string& name) {
  for (const WrittenTable& table : WrittenTables()) {
    if (name == table.name) return &table;
  }
  return nullptr;
}

bool Writes(const WrittenTable& table, const std::string& column) {
  return std::any_of(table.columns.begin(), table.columns.end(),
                     [&](const std::string& written) { return SameName(column, written); });
}

// SQLite's own collations; the game adds none.
bool IsKnownCollation(const std::string& name) {
  return SameName(name, "BINARY") || SameName(name, "NOCASE") || SameName(name, "RTRIM");
}

// The rules of the file's own that a save's writes could break, whatever
// the game holds then, on the tables it writes: any CHECK, whichever
// columns it names, since SQLite decides which of them an update looks at,
// and a new Parameters row meets them all; a strict table,
// which refuses a value of another type; a column computed from the row, or
// an index on a computed value or on part of the rows, whose expression may
// fail; a unique key on a written column, whose values the rows written in
// place may come to share (the one Parameters row cannot); and a column of
// the Parameters row that a save leaves to its default, which must be a
// value, or may be Null. And a collation that SQLite lacks: it compares by the
// collation of every index's keys when it checks the file and when a save
// writes into the index, and by that of a key column when a save finds its
// rows. Plain indexes, columns that may be empty and the other tables'
// rules are nothing a save can break.
void CheckRules(sql::Database& db) {
  sql::Statement tables = db.Prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
  while (tables.Step()) {
    if (!WrittenTableNamed(tables.Text(0))) continue;
    const std::string name = tables.Text(0);
    // No name may be CHECK without quotes; STRICT after the column list
    // makes the table strict.
    for (const SqlToken& token : SqlTokens(tables.Text(1))) {
      if (token.kind != SqlToken::Word) continue;
      if (SameName(token.text, "CHECK")) throw Refused{"has a CHECK rule on table " + name};
      if (token.depth == 0 && SameName(token.text, "STRICT")) throw Refused{"declares table " + name + " STRICT"};
    }
  }

  // A column computed from the others is told apart by its "hidden" mark.
  sql::Statement columns = db.Prepare(
      "SELECT m.name, c.name, c.\"notnull\", c.dflt_value, c.pk, c.hidden "
      "FROM sqlite_master AS m, pragma_table_xinfo(m.name) AS c WHERE m.type = 'table' ORDER BY m.rowid");
  while (columns.Step()) {
    const WrittenTable* table = WrittenTableNamed(columns.Text(0));
    if (!table) continue;
    const std::string column = "column " + Quoted(columns.Text(1)) + " of table " + table->name;
    const int hidden = columns.Int(5);
    if (hidden == 2 || hidden == 3) throw Refused{"computes " + column + " from the other columns"};
    if (table->key && columns.Int(4) > 0 && Writes(*table, columns.Text(1))) {
      throw Refused{"has a unique key on " + column};
    }
    if (table->key || Writes(*table, columns.Text(1))) continue;
    const bool noDefault = columns.IsNull(3) || SameName(columns.Text(3), "NULL");
    if (columns.Int(2) != 0 && noDefault) {
      throw Refused{"requires a value in " + column + ", which a save leaves empty"};
    }
    if (!noDefault && !IsPlainValue(columns.Text(3))) throw Refused{"computes the default of " + column};
  }

  sql::Statement keys = db.Prepare(
      "SELECT m.name, i.name, i.\"unique\", i.partial, x.cid, x.name, x.coll "
      "FROM sqlite_master AS m, pragma_index_list(m.name) AS i, pragma_index_xinfo(i.name) AS x "
      "WHERE m.type = 'table' AND x.key ORDER BY m.rowid, i.seq, x.seqno");
  while (keys.Step()) {
    const std::string index = "the index " + Quoted(keys.Text(1));
    const std::string on = " of table " + Printable(keys.Text(0));
    if (!IsKnownCollation(keys.Text(6))) {
      throw Refused{"sorts " + index + on + " by the collation " + Quoted(keys.Text(6)) +
                    ", which the game does not have"};
    }
    const WrittenTable* table = WrittenTableNamed(keys.Text(0));
    if (!table) continue;
    if (keys.Int(3) != 0) throw Refused{"has " + index + " on part of the rows" + on};
    if (keys.Int(4) == -2) throw Refused{"has " + index + " on a computed value" + on};
    if (table->key && keys.Int(2) != 0 && Writes(*table, keys.Text(5))) {
      throw Refused{"has a unique key on column " + Quoted(keys.Text(5)) + on};
    }
  }

  for (const WrittenTable& table : WrittenTables()) {
    if (!table.key) continue;
    try {
      db.Prepare(std::string("SELECT 1 FROM ") + table.name + " WHERE " + table.key + " = ?");
    } catch (const sql::Error&) {
      throw Refused{"compares column " + Quoted(table.key) + " of table " + table.name +
                    " by a collation that the game does not have"};
    }
  }
}

// A save is a copy of the new-game file with the game written in: the file
// must hold no rule that those writes could break, and SQLite must find it
// sound, for it stops a write on a damaged page that a read passes by.
void CheckNewGameFile(sql::Database& db) {
  CheckRules(db);
  sql::Statement check = db.Prepare("PRAGMA quick_check(1)");
  if (!check.Step() || check.Text(0) != "ok") throw Refused{"is damaged"};
}

void ReadTables(sql::Database& db, GameTables& file) {
  CheckRowIds(db);
  ReadCounters(db, file);
  ReadHexes(db, file);
  ReadTerrains(db, file);
  ReadTerrainEffects(db, file);
  ReadCombatResults(db, file);
  ReadTurnChart(db, file);
  ReadParameters(db, file);
  CheckStacks(file);
  CheckArrivals(file);
  CheckRoomToCount(file);
}

// Reading a game file leaves the folder as it was. A read-only connection
// can neither fold a write-ahead log into the file nor delete it, so SQLite
// would keep the "-wal" and "-shm" files that it creates beside a file kept
// in that mode. With an empty log, or none, the file alone holds everything:
// it is read as an unchanging file, which needs no log files at all. A log
// that still holds changes means that another program is writing the file,
// or that one stopped before putting the changes into it; a log that cannot
// be looked at is named with the system's reason, as a save names it.
sql::Database OpenForReading(const std::string& path) {
  bool unchanging = false;
  switch (SideFileState(path, SideFileKind::Log)) {
    case SideFile::HoldsChanges:
      throw Refused{sql::kFileInUse};
    case SideFile::Unreadable: {
      const int error = errno;
      const std::string log = std::filesystem::path(path).filename().string() + SideFileSuffix(SideFileKind::Log);
      throw Refused{"cannot read " + SaveFolderShown(log) + ": " + std::strerror(error)};
    }
    case SideFile::Idle:
      unchanging = true;
      break;
    case SideFile::Absent: {
      SqliteHeader header{};
      unchanging = HeaderRead(path, header) && InLogMode(header);
      break;
    }
  }
  return sql::Database(path, unchanging ? sql::OpenMode::Immutable : sql::OpenMode::ReadOnly);
}

// Runs `check` on an open connection; a refusal becomes the reason in
// `error`, and a failure of the database is thrown on, for the caller to
// tell whose it is.
template <typename Check>
bool Refusing(std::string& error, Check&& check) {
  try {
    check();
    return true;
  } catch (const Refused& refused) {
    error = refused.reason;
  }
  return false;
}

// Runs `read`; a refusal or a failure of the database becomes the reason in
// `error` that the player is shown.
template <typename Read>
bool Guarded(std::string& error, Read&& read) {
  try {
    return Refusing(error, read);
  } catch (const sql::Error& failure) {
    error = sql::PlainReason(failure);
  }
  return false;
}

}  // namespace

std::unique_ptr<GameDatabase> GameFileRead(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return nullptr;
  }
  std::unique_ptr<GameDatabase> file;
  const bool read = Guarded(error, [&] {
    file = std::make_unique<GameDatabase>(OpenForReading(path));
    // One read transaction for every table: the file is locked and looked
    // at once, not again for each statement.
    file->db.Execute("BEGIN");
    CheckOnlyTables(file->db);
    ReadTables(file->db, *file);
    file->db.Execute("COMMIT");
  });
  return read ? std::move(file) : nullptr;
}

bool GameTablesRead(sql::Database& db, GameTables& tables, std::string& error) {
  GameTables read;
  if (!Refusing(error, [&] { ReadTables(db, read); })) return false;
  tables = std::move(read);
  return true;
}

bool GameFitsNewGameFile(const GameTables& newGame, const GameTables& file, std::string& error) {
  return Guarded(error, [&] { CheckFits(newGame, file); });
}

bool NewGameFileTakesEverySave(sql::Database& db, std::string& error) {
  try {
    CheckNewGameFile(db);
    return true;
  } catch (const Refused& refused) {
    error = refused.reason;
  } catch (const sql::Error& failure) {
    error = "cannot be read: " + sql::PlainReason(failure);
  }
  return false;
}

bool GameFileHoldsOnlyTables(sql::Database& db, std::string& error) {
  return Refusing(error, [&] { CheckOnlyTables(db); });
}

}  // namespace veldor
