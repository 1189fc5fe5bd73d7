// Builds the new-game file save/Veldor.mdb from the readable scenario texts:
//
//   build_newgame <scenario folder> <output file>
//
// schema.sql creates the tables, every other .sql file of the folder (in name
// order) fills the small ones, and map.txt becomes the 140 Hexes rows with
// their neighbour entries. The file is written under a temporary name and
// renamed when complete, so a failed build never leaves a half-made game file.
// Any inconsistency stops the build with a message naming the file and line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_layout.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "tools/terrain_values.h"

namespace fs = std::filesystem;

namespace {

using namespace veldor;

// Every build failure is thrown as this type. main prints its text and returns 1.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Messages read "place: problem", where place is file:line, a file name, a table or a counter.
// noreturn lets the switch defaults below end with a call to Fail.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ScenarioError(where + ": " + what);
}

// Binary mode passes the file to the map reader or to SQLite byte for byte. An unreadable file
// throws without a line number.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---------------------------------------------------------------- map.txt

struct MapHex {
  // ReadRow sets line on all hexes of a row at once, so ReadRow and CheckWhole test only column 1
  // to know whether a row was read.
  int line = 0;  // 0 while its row has not been read
  int mainTerrain = 0;
  int owner = 0;
  int secondTerrain = 0;
};

struct Hexside {
  int code1 = 0;      // kRiverHexside or 0
  int code2 = 0;      // kRoadHexside or 0
  int riverLine = 0;  // where the river was listed; 0 when it was not
  int roadLine = 0;
};

using HexKey = std::pair<int, int>;  // column, row

// Index 0 is empty so that a name's index equals the direction number NeighbourOf takes, 1 to
// kDirections.
const std::array<const char*, kDirections + 1> kDirectionNames = {"", "N", "NE", "SE", "S", "SW", "NW"};

std::string HexName(HexKey hex) { return MakeGrid(hex.first, hex.second); }

// A row number as the map text writes it: "05".
std::string TwoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string HexsideName(HexKey a, HexKey b) { return HexName(a) + "-" + HexName(b); }

bool AreNeighbours(HexKey a, HexKey b) {
  for (int d = 1; d <= kDirections; ++d) {
    if (NeighbourOf(a.first, a.second, d) == b) return true;
  }
  return false;
}

// A river or road listed a second time is a slip in the map text.
void FailIfListedBefore(int firstLine, const std::string& where, const std::string& hexside) {
  if (firstLine != 0) {
    Fail(where, hexside + " listed twice (first on line " + std::to_string(firstLine) + ")");
  }
}

class MapText {
 public:
  explicit MapText(std::string fileName) : fileName_(std::move(fileName)) {}

  // Blank and comment lines still count, so the number in messages is the editor's line. Rows,
  // rivers and roads may come in any order, because CheckWhole runs once everything is read.
  void Read(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
      ++number;
      const std::vector<std::string> words = Words(line);
      if (words.empty()) continue;
      const std::string where = fileName_ + ":" + std::to_string(number);
      if (words[0] == "row") {
        ReadRow(words, where, number);
      } else if (words[0] == "river") {
        ReadRiver(words, where, number);
      } else if (words[0] == "road") {
        ReadRoad(words, where, number);
      } else {
        Fail(where, "unknown line \"" + words[0] + "\" (expected row, river or road)");
      }
    }
    CheckWhole();
  }

  const MapHex& Hex(int col, int row) const { return hexes_[col][row]; }

  // The six neighbour entries "cc,rr:aa:bb", one blank between entries.
  std::string Side(int col, int row) const {
    std::string side;
    for (int d = 1; d <= kDirections; ++d) {
      if (d > 1) side += ' ';
      const HexKey next = NeighbourOf(col, row, d);
      if (next.first == 0) {
        side += kEdgeEntry;
        continue;
      }
      // A hexside absent from hexsides_ gives 00:00, and a hexside with only a road gives 00
      // before its road code. Off-map directions give kEdgeEntry instead.
      const auto found = hexsides_.find(SideKey({col, row}, next));
      const Hexside plain;
      const Hexside& codes = found == hexsides_.end() ? plain : found->second;
      char entry[16];
      std::snprintf(entry, sizeof entry, "%s:%02d:%02d", HexName(next).c_str(), codes.code1, codes.code2);
      side += entry;
    }
    return side;
  }

 private:
  static std::vector<std::string> Words(const std::string& line) {
    // Everything from # on is a comment, and words are split on any whitespace.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }

  // Ordering the pair makes A-to-B and B-to-A the same key, so a river listed from either hex
  // lands on one entry.
  static std::pair<HexKey, HexKey> SideKey(HexKey a, HexKey b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

  static HexKey ParseHex(const std::string& word, const std::string& where) {
    const auto digitOrComma = [](char ch) { return ch == ',' || (ch >= '0' && ch <= '9'); };
    // Only the exact shape dd,dd passes, such as 03,07. 3,7 or 03;07 fail before GridColumn and
    // GridRow parse the key, and IsOnMap then rejects keys such as 00,05.
    const bool shaped = word.size() == 5 && word[2] == ',' && std::all_of(word.begin(), word.end(), digitOrComma);
    if (!shaped) Fail(where, "\"" + word + "\" is not a hex key cc,rr");
    const HexKey hex{GridColumn(word), GridRow(word)};
    if (!IsOnMap(hex.first, hex.second)) Fail(where, "hex " + word + " is outside the map");
    return hex;
  }

  void ReadRow(const std::vector<std::string>& words, const std::string& where, int number) {
    if (words.size() < 2) Fail(where, "row without a number");
    const int row = std::atoi(words[1].c_str());
    // The width test rejects 5 and 005, which atoi would both read as 5.
    if (words[1].size() != 2 || row < 1 || row > kRows) Fail(where, "row number \"" + words[1] + "\" is not 01 to 10");
    if (hexes_[1][row].line != 0) {
      Fail(where, "row " + words[1] + " given twice (first on line " + std::to_string(hexes_[1][row].line) + ")");
    }
    // A row line is the word row, its number and then one token per column.
    if (words.size() != 2 + static_cast<size_t>(kColumns)) {
      Fail(where, "row " + words[1] + " has " + std::to_string(words.size() - 2) + " hexes, not 14");
    }
    for (int col = 1; col <= kColumns; ++col) {
      const std::string& token = words[1 + col];
      const std::string at = where + " (hex " + HexName({col, row}) + ")";
      if (token.size() != 3) Fail(at, "\"" + token + "\" is not a three-letter hex token");
      MapHex hex;
      hex.line = number;
      // A token is main terrain, owner and second terrain, one letter each. Fg- is a German forest
      // hex and Vr* the Russian-held Veldor hex. No letter gives an unowned hex.
      switch (token[0]) {
        case '.': hex.mainTerrain = kClearTerrain; break;
        case 'F': hex.mainTerrain = kForestTerrain; break;
        case 'C': hex.mainTerrain = kCityTerrain; break;
        case 'V': hex.mainTerrain = kObjectiveTerrain; break;
        case 'X': hex.mainTerrain = kFortTerrain; break;
        default: Fail(at, std::string("unknown main terrain '") + token[0] + "'");
      }
      switch (token[1]) {
        case 'g': hex.owner = 1; break;
        case 'r': hex.owner = 2; break;
        default: Fail(at, std::string("unknown owner '") + token[1] + "'");
      }
      switch (token[2]) {
        case '-': hex.secondTerrain = 0; break;
        case '*': hex.secondTerrain = kVictoryHex; break;
        case 's': hex.secondTerrain = kSetupHex; break;
        case 'S': hex.secondTerrain = kSetupReplacementHex; break;
        default: Fail(at, std::string("unknown second terrain '") + token[2] + "'");
      }
      const bool city = hex.mainTerrain == kCityTerrain || hex.mainTerrain == kObjectiveTerrain;
      // Cg* and Vr* pass, while Cg- and .r* fail.
      if (city != (hex.secondTerrain == kVictoryHex)) Fail(at, "cities and Veldor, and only they, are victory hexes");
      hexes_[col][row] = hex;
    }
  }

  // Each direction after the hex marks one hexside with the river code. A hexside that already has
  // a road keeps it, since both codes share one Hexside.
  void ReadRiver(const std::vector<std::string>& words, const std::string& where, int number) {
    if (words.size() < 3) Fail(where, "river needs a hex and at least one direction");
    const HexKey hex = ParseHex(words[1], where);
    for (size_t i = 2; i < words.size(); ++i) {
      const auto name = std::find(kDirectionNames.begin() + 1, kDirectionNames.end(), words[i]);
      if (name == kDirectionNames.end()) Fail(where, "\"" + words[i] + "\" is not a direction (N NE SE S SW NW)");
      const int direction = static_cast<int>(name - kDirectionNames.begin());
      const HexKey next = NeighbourOf(hex.first, hex.second, direction);
      if (next.first == 0) Fail(where, "the " + words[i] + " hexside of " + words[1] + " has no neighbour on the map");
      Hexside& side = hexsides_[SideKey(hex, next)];
      FailIfListedBefore(side.riverLine, where, "river hexside " + HexsideName(hex, next));
      side.riverLine = number;
      side.code1 = kRiverHexside;
    }
  }

  // Each pair of consecutive hexes is one road hexside: road 02,02 02,03 03,03 marks two. Crossing
  // the same hexside again, on this line or another, stops the build.
  void ReadRoad(const std::vector<std::string>& words, const std::string& where, int number) {
    if (words.size() < 3) Fail(where, "road needs at least two hexes");
    HexKey previous = ParseHex(words[1], where);
    for (size_t i = 2; i < words.size(); ++i) {
      const HexKey hex = ParseHex(words[i], where);
      if (!AreNeighbours(previous, hex)) {
        Fail(where, "road hexes " + HexName(previous) + " and " + HexName(hex) + " are not neighbours");
      }
      Hexside& side = hexsides_[SideKey(previous, hex)];
      FailIfListedBefore(side.roadLine, where, "road hexside " + HexsideName(previous, hex));
      side.roadLine = number;
      side.code2 = kRoadHexside;
      previous = hex;
    }
  }

  // Columns need no check, because ReadRow refuses a row with any other count of tokens.
  void CheckWhole() const {
    int veldorCount = 0;
    for (int row = 1; row <= kRows; ++row) {
      if (hexes_[1][row].line == 0) Fail(fileName_, "row " + TwoDigits(row) + " is missing");
      for (int col = 1; col <= kColumns; ++col) {
        if (hexes_[col][row].mainTerrain == kObjectiveTerrain) ++veldorCount;
      }
    }
    if (veldorCount != 1) Fail(fileName_, "the map needs exactly one Veldor hex, found " + std::to_string(veldorCount));
  }

  std::string fileName_;
  std::array<std::array<MapHex, kRows + 1>, kColumns + 1> hexes_{};
  std::map<std::pair<HexKey, HexKey>, Hexside> hexsides_;
};

// ---------------------------------------------------------------- the file

void RunSqlFiles(sql::Database& db, const fs::path& folder) {
  // schema.sql is kept out of the sorted list and put first, so the tables exist before any
  // filling file runs. The other files run in path order, which is name order inside one folder. A
  // missing schema.sql stops the build in ReadFile.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".sql" && entry.path().filename() != "schema.sql") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  files.insert(files.begin(), folder / "schema.sql");
  for (const fs::path& file : files) {
    try {
      db.Execute(ReadFile(file));
    } catch (const sql::Error& error) {
      Fail(file.filename().string(), error.what());
    }
  }
}

void WriteHexes(sql::Database& db, const MapText& map) {
  // One statement serves every hex. Reset after each Step readies it for the next bindings.
  auto insert = db.Prepare(
      "INSERT INTO Hexes (Grid, OwnName, Owner, MainTerrain, SecondTerrain, Side) VALUES (?, ?, ?, ?, ?, ?)");
  for (int col = 1; col <= kColumns; ++col) {
    for (int row = 1; row <= kRows; ++row) {
      const MapHex& hex = map.Hex(col, row);
      // OwnName is derived from Owner. ReadRow allows only owners 1 and 2, so every hex gets Ge or
      // Ru.
      insert.Bind(1, MakeGrid(col, row))
          .Bind(2, std::string(hex.owner == 1 ? "Ge" : "Ru"))
          .Bind(3, std::int64_t{hex.owner})
          .Bind(4, std::int64_t{hex.mainTerrain})
          .Bind(5, std::int64_t{hex.secondTerrain})
          .Bind(6, map.Side(col, row));
      insert.Step();
      insert.Reset();
    }
  }
}

// What a game start needs of the tables: one Parameters row, and counters
// with distinct ids that stand on real hexes, one per hex, or wait in a box.
void CheckTables(sql::Database& db) {
  auto parameters = db.Prepare("SELECT count(*) FROM Parameters");
  parameters.Step();
  if (parameters.Int(0) != 1) Fail("Parameters", "the table needs exactly one row");

  // The columns are read back by position, so this list and the indexes below must change
  // together.
  auto counters = db.Prepare(
      "SELECT Value, Name, Type, OwnName, Owner, Grid, Combat, Movement, Step, MaxStep, Reinforcement FROM Counters");
  std::set<std::int64_t> ids;
  std::map<std::string, std::int64_t> standing;
  while (counters.Step()) {
    const std::int64_t id = counters.Int(0);
    const std::string name = counters.Text(1);
    const std::int64_t type = counters.Int(2);
    const std::string ownName = counters.Text(3);
    const std::int64_t owner = counters.Int(4);
    const std::string grid = counters.Text(5);
    const std::string perStep[] = {counters.Text(6), counters.Text(7)};  // Combat, Movement
    const std::int64_t step = counters.Int(8);
    const std::int64_t maxStep = counters.Int(9);
    const std::int64_t arrival = counters.Int(10);

    const std::string where = "counter " + std::to_string(id) + " (" + name + ")";
    if (id < 1 || id > kMaxCounter) Fail(where, "id outside 1 to 39");
    if (!ids.insert(id).second) Fail(where, "id used twice");
    if (!((owner == 1 && ownName == "Ge") || (owner == 2 && ownName == "Ru"))) {
      Fail(where, "owner and its short name disagree");
    }
    if (type != 1 && type != 2) Fail(where, "type is neither 1 (infantry) nor 2 (armour)");
    if (maxStep < 1 || step < 1 || step > maxStep) Fail(where, "step outside 1 to MaxStep");
    // Combat and Movement hold one value per step. The length test asks for 3*MaxStep-1
    // characters, e.g. 5 for MaxStep 2.
    for (const std::string& values : perStep) {
      if (values.size() < static_cast<size_t>(3 * maxStep - 1)) Fail(where, "a value is missing for a step");
    }
    if (arrival < 0 || arrival > kLastTurn) Fail(where, "arrival turn outside 0 to 14");
    // Counters in the Rnf or Rep box stand on no hex, so the hex checks and the one-per-hex rule
    // skip them.
    if (grid == "Rnf" || grid == "Rep") continue;
    // This lookup needs WriteHexes to have filled Hexes first, which the order of calls in Build
    // gives.
    auto hex = db.Prepare("SELECT 1 FROM Hexes WHERE Grid = ?");
    hex.Bind(1, grid);
    if (!hex.Step()) Fail(where, "stands on " + grid + ", which is no hex of the map");
    // emplace keeps the first counter on a hex and returns it, so the message can name both ids.
    const auto [other, fresh] = standing.emplace(grid, id);
    if (!fresh) Fail(where, "shares hex " + grid + " with counter " + std::to_string(other->second));
  }
}

// The map is read and checked before the temporary file exists, so a map error touches nothing on
// disk. Any leftover temporary file is removed before the database creates it anew.
void Build(const fs::path& folder, const fs::path& output) {
  MapText map("map.txt");
  map.Read(ReadFile(folder / "map.txt"));

  const fs::path temporary = output.string() + ".tmp";
  fs::remove(temporary);
  try {
    {
      sql::Database db(temporary.string(), sql::OpenMode::Create);
      sql::Transaction transaction(db);
      RunSqlFiles(db, folder);
      WriteHexes(db, map);
      CheckTables(db);
      transaction.Commit();
    }
    fs::rename(temporary, output);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

// Exit codes are 2 for wrong arguments, 1 for a failed build and 0 when the output file is in
// place.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: build_newgame <scenario folder> <output .mdb>\n";
    return 2;
  }
  try {
    Build(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "build_newgame: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
