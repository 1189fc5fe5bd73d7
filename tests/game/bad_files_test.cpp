// Damaged game files and settings files: each is refused with a critical box
// or loaded into a sound game; nothing crashes and no other file changes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "data/grid_layout.h"
#include "data/sqlite_db.h"
#include "data/text_fields.h"
#include "rules/turn/click_dispatch.h"
#include "rules/turn/game_start.h"
#include "rules/turn/phase_machine.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/game_file_fixture.h"
#include "support/invariants.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::ReadWholeFile;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SeededDie : public RandomSource {
 public:
  explicit SeededDie(std::uint64_t seed) : engine_(seed) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

const char* const kTables[] = {"Parameters", "Hexes", "Counters", "Terrains", "TerrainEffects", "CombatResults",
                               "TurnChart"};

// A table of a game file and one of its columns, picked at random. The
// names come from the file's own catalogue, never from outside.
template <typename Pick>
std::pair<std::string, std::string> RandomColumn(sql::Database& db, Pick& pick) {
  const std::string table = kTables[pick(7)];
  std::vector<std::string> columns;
  sql::Statement info = db.Prepare("SELECT name FROM pragma_table_info(?)");
  info.Bind(1, table);
  while (info.Step()) columns.push_back(info.Text(0));
  return {table, columns[pick(static_cast<int>(columns.size()))]};
}

// How many rows `table` holds; at least 1, so that a pick among them is one.
int RowCount(sql::Database& db, const std::string& table) {
  sql::Statement count = db.Prepare("SELECT count(*) FROM \"" + table + "\"");
  count.Step();
  return std::max<int>(1, static_cast<int>(count.Int(0)));
}

// One random change to a copy of the new-game file.
void Mutate(const fs::path& file, std::mt19937_64& engine) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
  const int kind = pick(7);
  if (kind == 0) {
    std::string bytes = ReadWholeFile(file);
    bytes.resize(pick(static_cast<int>(bytes.size())));
    WriteBytes(file, bytes);
    return;
  }
  if (kind == 1) {
    std::string bytes = ReadWholeFile(file);
    for (int i = 0, n = 1 + pick(40); i < n; ++i) bytes[pick(static_cast<int>(bytes.size()))] = static_cast<char>(pick(256));
    WriteBytes(file, bytes);
    return;
  }
  sql::Database db(file.string(), sql::OpenMode::ReadWrite);
  const auto [table, column] = RandomColumn(db, pick);
  // A row picked by the test's own engine, so that every run makes the same
  // changes: SQLite's random() is seeded anew in each process.
  const std::string someRow = "rowid = (SELECT rowid FROM \"" + table + "\" ORDER BY rowid LIMIT 1 OFFSET " +
                              std::to_string(pick(RowCount(db, table))) + ")";
  if (kind == 6) {
    db.Execute("DELETE FROM \"" + table + "\" WHERE " + someRow);
    return;
  }
  if (kind == 2) {
    // Table and column names come from the file's own catalogue, never from
    // outside, and are quoted.
    db.Execute(pick(2) ? "DROP TABLE \"" + table + "\"" : "ALTER TABLE \"" + table + "\" DROP COLUMN \"" + column + "\"");
    return;
  }
  sql::Statement update = db.Prepare("UPDATE \"" + table + "\" SET \"" + column + "\" = ? WHERE " + someRow);
  switch (kind) {
    case 3: update.BindNull(1); break;
    case 4: {
      static const std::int64_t numbers[] = {-32769, -1, 0, 7, 15, 23, 40, 99, 32768, 1LL << 40};
      update.Bind(1, numbers[pick(10)]);
      break;
    }
    default: {
      static const char* texts[] = {"", "x", "Rep", "Rnf", "99,99", "00,00", "-1,-1", "ZZ", "15,01", "01,11",
                                    "99 99 99", "01,01:99:99 01,01:99:99 01,01:99:99 01,01:99:99 01,01:99:99 xx",
                                    "Y", "\xff\xfe", "DRL", "Snow"};
      update.Bind(1, std::string(texts[pick(16)]));
      break;
    }
  }
  update.Step();
}

// One random change to the new-game file that every save copies: a byte of
// its header, or a rule of its own on a table, among them rules that once
// let a game start whose saves then failed.
void MutateNewGame(const fs::path& file, std::mt19937_64& engine) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
  if (pick(4) == 0) {
    std::string bytes = ReadWholeFile(file);
    bytes[pick(2) ? 20 : 16 + pick(84)] = static_cast<char>(pick(256));
    WriteBytes(file, bytes);
    return;
  }
  static const char* const kRules[] = {
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || ', CHECK (Turn < 2))' "
      "WHERE name = 'Parameters'",
      "CREATE TABLE Rebuilt (Turn INTEGER, Owner INTEGER, Weather TEXT, VeldorIsGerman BOOLEAN, ValRep TEXT,"
      "  DestroyedUnits TEXT, Notes TEXT NOT NULL);"
      "INSERT INTO Rebuilt SELECT *, '' FROM Parameters ORDER BY rowid; DROP TABLE Parameters;"
      "ALTER TABLE Rebuilt RENAME TO Parameters",
      "ALTER TABLE Counters ADD COLUMN Reserve INTEGER AS (abs(Step - 9223372036854775807 - 2))",
      "UPDATE Counters SET Grid = '14,10' WHERE Value = 34; CREATE UNIQUE INDEX Extra ON Counters (Grid)",
      // On a table and a column taken at random.
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || ', CHECK (\"{C}\" IS NOT NULL))' "
      "WHERE name = '{T}'",
      "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || ' STRICT' WHERE name = '{T}'",
      "PRAGMA writable_schema = ON;"
      "UPDATE sqlite_master SET sql = replace(sql, '{C} TEXT', '{C} TEXT COLLATE Mine') WHERE name = '{T}'",
      "CREATE UNIQUE INDEX Extra ON \"{T}\" (\"{C}\")",
      "CREATE INDEX Extra ON \"{T}\" (\"{C}\")",
      "CREATE INDEX Extra ON \"{T}\" (abs(\"{C}\") + 1)",
      "CREATE INDEX Extra ON \"{T}\" (\"{C}\") WHERE \"{C}\" IS NOT NULL",
      "ALTER TABLE \"{T}\" ADD COLUMN Extra TEXT",
      "ALTER TABLE \"{T}\" ADD COLUMN Extra INTEGER NOT NULL DEFAULT 0",
      "ALTER TABLE \"{T}\" ADD COLUMN Extra AS (\"{C}\" || '')",
  };
  std::string rule = kRules[pick(static_cast<int>(std::size(kRules)))];
  sql::Database db(file.string(), sql::OpenMode::ReadWrite);
  const auto [table, column] = RandomColumn(db, pick);
  for (const auto& [mark, name] : {std::pair{"{T}", table}, std::pair{"{C}", column}}) {
    for (size_t at = rule.find(mark); at != std::string::npos; at = rule.find(mark)) rule.replace(at, 3, name);
  }
  db.Execute(rule);
}

// The side to move takes one of its counters on the map one hex towards the
// enemy, onto an empty hex, as a player does: a click on the counter, one on
// the hex, one more there to stop. The rules may refuse the move.
void MoveOneCounter(Game& game) {
  for (int id = 1; id <= kMaxCounter; ++id) {
    const CounterRecord& counter = game.Counters[id];
    const int col = GridColumn(counter.Grid);
    const int row = GridRow(counter.Grid);
    if (counter.Owner != game.Owner || !IsOnMap(col, row) || game.Hexes[col][row].Stack[1] != id) continue;
    const auto [toCol, toRow] = NeighbourOf(col, row, game.Owner == 1 ? 2 : 5);
    if (!IsOnMap(toCol, toRow) || game.Hexes[toCol][toRow].StackCount > 0) continue;
    MapMouseDown(game, 1, 0, testing::CentreX(col, row), testing::CentreY(col, row));
    MapMouseDown(game, 1, 0, testing::CentreX(toCol, toRow), testing::CentreY(toCol, toRow));
    MapMouseDown(game, 1, 0, testing::CentreX(toCol, toRow), testing::CentreY(toCol, toRow));
    return;
  }
}

// A game played on: the names it was saved under, and which of the messages
// shown answered the moves of the test's player.
struct PlayedOn {
  std::vector<std::string> names;
  std::set<size_t> toTheMoves;
};

// Plays a game just started, answering OK to every question and moving one
// counter in each Movement phase, and saves at each offer to save as
// "again-<n>.mdb", until `offers` offers have come or the game is over.
PlayedOn PlaySavingAtEachOffer(testing::TestGame& t, size_t offers) {
  PlayedOn played;
  std::vector<std::string>& names = played.names;
  for (int presses = 0; presses < 40 * static_cast<int>(offers) && names.size() < offers && t.game.Main.open;
       ++presses) {
    const std::string name = "again-" + std::to_string(names.size() + 1) + ".mdb";
    if (t.ui.fileActions.empty()) t.ui.SaveAs(name);
    const int dialogs = t.ui.fileDialogsShown;
    if (t.game.Phase == "Movement") {
      const size_t before = t.ui.shown.size();
      MoveOneCounter(t.game);
      for (size_t m = before; m < t.ui.shown.size(); ++m) played.toTheMoves.insert(m);
    }
    EndPhaseClick(t.game);
    if (t.ui.fileDialogsShown > dialogs) names.push_back(name);
  }
  return played;
}

// Where the first offer to save stands among the messages shown, or past
// their end.
size_t FirstSaveOffer(const testing::ScriptedUi& ui) {
  size_t i = 0;
  while (i < ui.shown.size() && ui.shown[i].text != "Do you want to save the game ?") ++i;
  return i;
}

// Starts a game as the toolbar does: New, or Open of `name`.
void Start(testing::TestGame& t, const std::string& folder, const std::string& mode, const std::string& name) {
  testing::UseFolders(t.game, folder);
  t.game.MapSpeed = 4;
  t.game.FileMode = mode;
  t.game.GameFileName = name;
  MainOpen(t.game);
}

// A damaged saved game, or a damaged new-game file that a game is started
// from or opened with. A refusal names the file in plain words: no SQL, no
// SQLite message and no byte of the file that is not a printable character.
// Every game that starts is one that every save of it is read again from:
// played on past its first offer to save into a later turn, it is saved at
// each offer, and each game saved opens.
TEST(BadFiles, DamagedGameFilesAreRefusedOrLoadedSoundly) {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  const fs::path save = fs::path(folder) / "save";
  const std::string pristine = ReadWholeFile(save / "Veldor.mdb");
  std::mt19937_64 engine(20261216);
  int refused = 0;
  int loaded = 0;
  int newGameRefused = 0;
  int newGameLoaded = 0;
  int saved = 0;
  int playedOn = 0;
  for (int i = 0; i < 1500; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // A third of the cases damage the new-game file, the others the game opened.
    const bool newGameDamaged = i % 3 == 0;
    const fs::path damaged = save / (newGameDamaged ? "Veldor.mdb" : "bad.mdb");
    WriteBytes(save / "Veldor.mdb", pristine);
    WriteBytes(save / "bad.mdb", pristine);
    try {
      if (newGameDamaged) {
        MutateNewGame(damaged, engine);
      } else {
        Mutate(damaged, engine);
      }
    } catch (const sql::Error&) {
      continue;  // the change itself could not be made (dropping the last column, a key already repeated)
    }
    const std::string mutated = ReadWholeFile(damaged);

    testing::TestGame t;
    SeededDie die(i);
    t.game.random = &die;  // a damaged turn chart may bring snow and its attrition roll
    const bool opened = !newGameDamaged || i % 2 == 0;
    const std::string name = opened ? "bad.mdb" : "Veldor.mdb";
    Start(t, folder, opened ? "Open" : "New", name);

    const bool wasRefused = !t.ui.shown.empty() && t.ui.shown.front().kind == MessageKind::Critical &&
                            t.ui.shown.front().text.rfind("Cannot open game file save/" + name, 0) == 0;
    ++(newGameDamaged ? (wasRefused ? newGameRefused : newGameLoaded) : (wasRefused ? refused : loaded));
    if (wasRefused) {
      EXPECT_FALSE(t.game.Main.open);
      const std::string& reason = t.ui.shown.front().text;
      EXPECT_EQ(testing::NotPlainIn(reason), "") << reason;
    } else {
      const auto violations = testing::InvariantViolations(t.game);
      EXPECT_TRUE(violations.empty()) << violations.front();
      const PlayedOn played = PlaySavingAtEachOffer(t, 3);
      const std::vector<std::string>& names = played.names;
      saved += !names.empty();
      playedOn += names.size() == 3;
      for (size_t m = FirstSaveOffer(t.ui); m < t.ui.shown.size(); ++m) {
        const testing::ShownMessage& message = t.ui.shown[m];
        // The rules may refuse a move in a damaged game (a neighbour that its
        // hex table does not list, a cost it cannot pay): that answers the
        // player, and the game plays on. So does a later turn's weather that
        // a damaged turn chart names without an icon.
        if (played.toTheMoves.count(m) || message.text.rfind("Cannot load weather icon ", 0) == 0) continue;
        EXPECT_NE(message.kind, MessageKind::Critical) << message.text;
      }
      for (const std::string& again : names) {
        EXPECT_TRUE(fs::exists(save / again)) << again;
        testing::TestGame reopened;
        SeededDie otherDie(i);
        reopened.game.random = &otherDie;
        Start(reopened, folder, "Open", again);
        for (const auto& message : reopened.ui.shown) {
          EXPECT_NE(message.kind, MessageKind::Critical) << "the game saved as " << again << ": " << message.text;
        }
        fs::remove(save / again);
      }
    }
    // Neither the start, nor the saves, changed the files they read.
    EXPECT_EQ(ReadWholeFile(save / "Veldor.mdb"), newGameDamaged ? mutated : pristine);
    EXPECT_EQ(ReadWholeFile(save / "bad.mdb"), newGameDamaged ? pristine : mutated);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(refused, 700);
  EXPECT_GT(loaded, 100);
  EXPECT_GT(newGameRefused, 200);
  EXPECT_GT(newGameLoaded, 180);
  EXPECT_GT(saved, (loaded + newGameLoaded) / 2);
  EXPECT_GT(playedOn, saved / 2);
  std::printf("refused %d, loaded %d; new-game file refused %d, loaded %d; saved %d, played on to a third save %d\n",
              refused, loaded, newGameRefused, newGameLoaded, saved, playedOn);
}

TEST(BadFiles, DamagedSettingsFilesNeverStopTheStart) {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  const fs::path cfg = fs::path(folder) / "Veldor.cfg";
  const std::string good = ReadWholeFile(cfg);
  std::mt19937_64 engine(7);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes = good;
    const int n = std::uniform_int_distribution<int>(1, 6)(engine);
    for (int k = 0; k < n; ++k) {
      const int where = std::uniform_int_distribution<int>(0, static_cast<int>(bytes.size()))(engine);
      switch (std::uniform_int_distribution<int>(0, 2)(engine)) {
        case 0: bytes.insert(bytes.begin() + where, static_cast<char>(engine() & 0xff)); break;
        case 1: if (where < static_cast<int>(bytes.size())) bytes.erase(bytes.begin() + where); break;
        default: bytes.resize(where); break;
      }
    }
    WriteBytes(cfg, bytes);
    testing::TestGame t;
    MDIMainLoad(t.game, folder);
    EXPECT_GT(t.game.MapSpeed, 0) << "settings case " << i;
    EXPECT_LE(t.ui.shown.size(), 1u);
    EXPECT_EQ(ReadWholeFile(cfg), bytes) << "start-up wrote the settings file";
    if (::testing::Test::HasFailure()) break;
  }
}


// A new-game file changed by hand: one that could change a save behind the
// game's back, or that holds a counter which never arrives, is refused at
// New game with the usual box; one kept in write-ahead-log mode starts the
// game and leaves the save folder as it was.
TEST(BadFilesNewGame, RefusedWithTheUsualBoxOrStartedWithoutATrace) {
  const struct {
    const char* change;
    const char* refusal;  // empty: the game starts
  } cases[] = {
      {"CREATE TRIGGER keep BEFORE UPDATE ON Counters BEGIN SELECT RAISE(IGNORE); END;",
       "Cannot open game file save/Veldor.mdb: the file holds the trigger \"keep\""},
      {"CREATE VIEW Front AS SELECT * FROM Counters WHERE Grid <> 'Rnf'",
       "Cannot open game file save/Veldor.mdb: the file holds the view \"Front\""},
      {"PRAGMA journal_mode = WAL", ""},
      // A Russian counter that would wait for turn 2, which brings the
      // Russians nothing, on the hex of counter 33.
      {"UPDATE Counters SET Reinforcement = 2, Grid = (SELECT Grid FROM Counters WHERE Value = 33) WHERE Value = 32",
       "Cannot open game file save/Veldor.mdb: table Counters: counter 32 arrives in turn 2, in which table "
       "TurnChart brings side 2 no reinforcements"},
  };
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  const fs::path save = fs::path(folder) / "save";
  const std::string pristine = ReadWholeFile(save / "Veldor.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    WriteBytes(save / "Veldor.mdb", pristine);
    {
      sql::Database db((save / "Veldor.mdb").string(), sql::OpenMode::ReadWrite);
      db.Execute(c.change);
    }
    const auto before = FolderContents(save);
    testing::TestGame t;
    testing::UseFolders(t.game, folder);
    t.game.MapSpeed = 4;
    t.game.FileMode = "New";
    t.game.GameFileName = "Veldor.mdb";
    MainOpen(t.game);
    if (*c.refusal) {
      EXPECT_EQ(t.ui.shown.size(), 1u);
      if (!t.ui.shown.empty()) {
        EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
        EXPECT_EQ(t.ui.shown[0].text, c.refusal);
      }
      EXPECT_FALSE(t.game.Main.open);
    } else {
      EXPECT_TRUE(t.game.Main.open);
      EXPECT_EQ(t.game.Turn, 1);
      for (const auto& message : t.ui.shown) EXPECT_NE(message.kind, MessageKind::Critical) << message.text;
    }
    EXPECT_EQ(FolderContents(save), before);
  }
}

// A game opened or started is one that every save can write and read again:
// the new-game file, which every save copies, must be readable and writable,
// and the game's counters must fit it. Anything else is refused at once
// with the usual box, saying why, instead of at every save an hour later;
// what the saves do not take from the new-game file may differ.
TEST(BadFilesOpen, AGameThatCouldNeverBeSavedIsRefusedWithTheUsualBox) {
  const auto laterSqlite = [](const fs::path& file) { testing::MarkWrittenByNewerSqlite(file.string()); };
  const auto remove = [](const fs::path& file) { fs::remove(file); };
  const std::string newGame = "the new-game file save/Veldor.mdb";
  const struct {
    const char* name;
    const char* mode;
    std::string gameChange;  // SQL run on the game opened, a copy of the new-game file
    std::function<void(const fs::path&)> newGameChange;
    std::string refusal;  // empty: the game starts
  } cases[] = {
      {"a counter gone", "Open", "DELETE FROM Counters WHERE Value = 20", nullptr,
       "table Counters has no counter 20, which " + newGame + " has"},
      {"more steps than the new-game file's counter", "Open",
       "UPDATE Counters SET MaxStep = 3, Combat = '02 04 05', Movement = '03 04 04' WHERE Value = 16", nullptr,
       "table Counters: counter 16 can have 3 steps, in " + newGame + " 2"},
      {"a counter waiting on a hex that the new-game file brings sooner", "Open",
       "UPDATE Counters SET Reinforcement = 13 WHERE Value = 16", nullptr,
       "table Counters: counter 16 waits on hex 06,03 to arrive in turn 13, in " + newGame + " in turn 0"},
      {"a new-game file whose chart never brings a counter of the game", "Open", "",
       [](const fs::path& file) {
         testing::RunSql(file.string(),
                         "UPDATE Parameters SET Turn = 3; UPDATE TurnChart SET Rnf = 'N N' WHERE Turn = 4");
       },
       "in " + newGame + ", table Counters: counter 31 arrives in turn 4, in which table TurnChart brings side 2 no "
       "reinforcements"},
      {"no new-game file", "Open", "", remove, newGame + " cannot be read: no such file"},
      {"a new-game file of a later SQLite, opening", "Open", "", laterSqlite,
       newGame + " was written by a newer version of SQLite, which the game can read but not write into"},
      {"a new-game file of a later SQLite, new game", "New", "", laterSqlite,
       newGame + " was written by a newer version of SQLite, which the game can read but not write into"},
      // What the saves do not take from the new-game file.
      {"terrain named otherwise", "Open", "UPDATE Terrains SET Name = 'Marsh' WHERE Value = 1", nullptr, ""},
      {"a counter with fewer steps", "Open", "UPDATE Counters SET MaxStep = 1, Step = 1 WHERE Value = 16", nullptr,
       ""},
      {"a counter waiting in the Reinforcement Box for a later turn", "Open",
       "UPDATE Counters SET Reinforcement = 4, Grid = 'Rnf' WHERE Value = 32", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder copy = testing::CopyProgramFolder();
    const fs::path save = fs::path(copy.path) / "save";
    const std::string name = std::string(c.mode) == "New" ? "Veldor.mdb" : "old.mdb";
    if (name != "Veldor.mdb") {
      fs::copy_file(save / "Veldor.mdb", save / name);
      if (!c.gameChange.empty()) testing::RunSql((save / name).string(), c.gameChange);
    }
    if (c.newGameChange) c.newGameChange(save / "Veldor.mdb");
    const auto before = FolderContents(save.string());
    testing::TestGame t;
    testing::UseFolders(t.game, copy.path);
    t.game.MapSpeed = 4;
    t.game.FileMode = c.mode;
    t.game.GameFileName = name;
    MainOpen(t.game);
    if (c.refusal.empty()) {
      EXPECT_TRUE(t.game.Main.open);
      for (const auto& message : t.ui.shown) EXPECT_NE(message.kind, MessageKind::Critical) << message.text;
    } else {
      EXPECT_EQ(t.ui.shown.size(), 1u) << t.ui.LastText();
      if (!t.ui.shown.empty()) {
        EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
        EXPECT_EQ(t.ui.shown[0].text,
                  "Cannot open game file save/" + name + ": it could never be saved: " + c.refusal);
      }
      EXPECT_FALSE(t.game.Main.open);
      EXPECT_EQ(t.game.GameDb, nullptr);
    }
    EXPECT_EQ(FolderContents(save.string()), before);
  }
}

// A change to the new-game file: SQL run on it.
std::function<void(const fs::path&)> Sql(const std::string& sqlText) {
  return [sqlText](const fs::path& file) { testing::RunSql(file.string(), sqlText); };
}

// The declaration of `table` rewritten, `from` replaced by `to`: the rows
// stay as SQLite keeps them, whatever the new declaration would refuse.
std::function<void(const fs::path&)> Redeclared(const std::string& table, const std::string& from,
                                                 const std::string& to) {
  return [=](const fs::path& file) {
    sql::Database db(file.string(), sql::OpenMode::ReadWrite);
    db.Execute("PRAGMA writable_schema = ON");
    sql::Statement update = db.Prepare("UPDATE sqlite_master SET sql = replace(sql, ?, ?) WHERE name = ?");
    update.Bind(1, from).Bind(2, to).Bind(3, table).Step();
    EXPECT_EQ(sqlite3_changes(db.handle()), 1) << table;
  };
}

// Every save copies the new-game file and writes the game into the copy:
// the one Parameters row deleted and written again, the hexes' owners and
// the counters' places and steps. A rule of the file's own that these
// writes could break, at any turn, refuses the game at New and at Open; what
// no save can break does not, and the game saves.
TEST(BadFilesNewGame, ARuleThatASaveCouldBreakIsRefusedAtNewAndAtOpen) {
  const std::string parameters =
      "Turn INTEGER, Owner INTEGER, Weather TEXT, VeldorIsGerman BOOLEAN, ValRep TEXT, DestroyedUnits TEXT";
  const std::string saved = "Turn, Owner, Weather, VeldorIsGerman, ValRep, DestroyedUnits";
  const struct {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string reason;  // after the file's name; empty: the game starts
  } cases[] = {
      {"8 bytes of each page kept in reserve",
       [](const fs::path& file) {
         std::string bytes = ReadWholeFile(file);
         bytes[20] = 8;
         WriteBytes(file, bytes);
       },
       "is damaged"},
      {"Parameters with a column that may not be empty",
       Sql("CREATE TABLE Rebuilt (" + parameters + ", Notes TEXT NOT NULL);"
           "INSERT INTO Rebuilt SELECT *, 'set up' FROM Parameters ORDER BY rowid; DROP TABLE Parameters;"
           "ALTER TABLE Rebuilt RENAME TO Parameters"),
       "requires a value in column \"Notes\" of table Parameters, which a save leaves empty"},
      {"CHECK (Turn < 2) on Parameters", Redeclared("Parameters", "DestroyedUnits TEXT",
                                                    "DestroyedUnits TEXT, CHECK (Turn < 2)"),
       "has a CHECK rule on table Parameters"},
      {"a computed column that overflows at step 1",
       Sql("ALTER TABLE Counters ADD COLUMN Reserve INTEGER AS (abs(Step - 9223372036854775807 - 2))"),
       "computes column \"Reserve\" of table Counters from the other columns"},
      {"a UNIQUE index on Counters.Grid",
       Sql("UPDATE Counters SET Grid = '14,10' WHERE Value = 34; CREATE UNIQUE INDEX OnePerPlace ON Counters (Grid)"),
       "has a unique key on column \"Grid\" of table Counters"},
      {"a CHECK on Hexes", Redeclared("Hexes", "Side TEXT", "Side TEXT, CHECK (Owner <> 1 OR Grid < '05')"),
       "has a CHECK rule on table Hexes"},
      {"a default of Parameters that cannot be computed",
       Redeclared("Parameters", "DestroyedUnits TEXT",
                  "DestroyedUnits TEXT, Notes DEFAULT (abs(-9223372036854775807 - 1))"),
       "computes the default of column \"Notes\" of table Parameters"},
      {"a strict table", Sql("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || ' STRICT' "
                             "WHERE name = 'Counters'"),
       "declares table Counters STRICT"},
      {"an index on a computed value", Sql("CREATE INDEX Strength ON Counters (Step * 2)"),
       "has the index \"Strength\" on a computed value of table Counters"},
      {"an index on part of the rows", Sql("CREATE INDEX Held ON Hexes (Grid) WHERE Owner = 1"),
       "has the index \"Held\" on part of the rows of table Hexes"},
      {"a primary key holding a written column",
       Redeclared("Counters", "Reinforcement INTEGER", "Reinforcement INTEGER, PRIMARY KEY (Value, Step)"),
       "has a unique key on column \"Step\" of table Counters"},
      {"a key column compared by a collation the game does not have",
       Redeclared("Hexes", "Grid TEXT", "Grid TEXT COLLATE Mine"),
       "compares column \"Grid\" of table Hexes by a collation that the game does not have"},
      {"an index sorted by a collation the game does not have",
       [](const fs::path& file) {
         sql::Database db(file.string(), sql::OpenMode::ReadWrite);
         sqlite3_create_collation(db.handle(), "Mine", SQLITE_UTF8, nullptr,
                                  [](void*, int a, const void* x, int b, const void* y) {
                                    const int common = std::memcmp(x, y, std::min(a, b));
                                    return common != 0 ? common : a - b;
                                  });
         db.Execute("CREATE INDEX ByName ON Terrains (Name COLLATE Mine)");
       },
       "sorts the index \"ByName\" of table Terrains by the collation \"Mine\", which the game does not have"},
      // SQLite's own check computes every column of every row.
      {"a computed column of another table that fails on a row",
       Sql("ALTER TABLE Terrains ADD COLUMN Shown INTEGER AS (abs(Value - 9223372036854775807 - 1))"),
       "cannot be read: the file is damaged"},
      // Nothing that a save could break.
      {"a plain index on a written column", Sql("CREATE INDEX ByOwner ON Hexes (Owner, OwnName)"), ""},
      {"columns that may be empty or have a value",
       Sql("CREATE TABLE Rebuilt (" + parameters +
           ", Notes TEXT, Edition INTEGER NOT NULL DEFAULT -1.5e+3, Since TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,"
           " Mark BLOB DEFAULT x'00', Kind NOT NULL DEFAULT 'a (b)');"
           "INSERT INTO Rebuilt (" + saved + ") SELECT * FROM Parameters ORDER BY rowid; DROP TABLE Parameters;"
           "ALTER TABLE Rebuilt RENAME TO Parameters"),
       ""},
      {"a column of Hexes that may not be empty",
       Sql("ALTER TABLE Hexes ADD COLUMN Notes TEXT NOT NULL DEFAULT 'none'"), ""},
      {"a CHECK on a table that a save does not write",
       Redeclared("TurnChart", "Rnf TEXT", "Rnf TEXT CHECK (length(Rnf) = 3)"), ""},
      {"keys kept unique", Sql("CREATE UNIQUE INDEX OneRow ON Counters (Value);"
                               "CREATE UNIQUE INDEX OneHex ON Hexes (Grid COLLATE NOCASE)"),
       ""},
      {"CHECK as a quoted name, in a string and in comments",
       Redeclared("Hexes", "Side TEXT",
                  "Side TEXT, \"Check\" TEXT DEFAULT 'CHECK (Owner = 1)' -- CHECK (Owner = 1)\n /* STRICT */"),
       ""},
  };
  for (const auto& c : cases) {
    for (const char* mode : {"New", "Open"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + mode);
      const testing::TempFolder copy = testing::CopyProgramFolder();
      const fs::path save = fs::path(copy.path) / "save";
      const std::string name = std::string(mode) == "New" ? "Veldor.mdb" : "old.mdb";
      fs::copy_file(save / "Veldor.mdb", save / "old.mdb");
      c.change(save / "Veldor.mdb");
      testing::TestGame t;
      Start(t, copy.path, mode, name);
      if (c.reason.empty()) {
        EXPECT_TRUE(t.game.Main.open) << t.ui.LastText();
        EXPECT_EQ(PlaySavingAtEachOffer(t, 1).names, std::vector<std::string>{"again-1.mdb"});
        for (const auto& message : t.ui.shown) EXPECT_NE(message.kind, MessageKind::Critical) << message.text;
        EXPECT_TRUE(fs::exists(save / "again-1.mdb"));
      } else {
        EXPECT_EQ(t.ui.Texts(), std::vector<std::string>{"Cannot open game file save/" + name +
                                                         ": it could never be saved: the new-game file "
                                                         "save/Veldor.mdb " + c.reason});
        EXPECT_FALSE(t.game.Main.open);
      }
    }
  }
}

// A save killed midway leaves its temporary file; the next start removes
// every such file of the program's own and nothing else.
TEST(BadFiles, StartUpRemovesOnlyTheLeftoversOfInterruptedSaves) {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  const fs::path save = fs::path(folder) / "save";
  for (const char* name : {"~save-17.tmp.mdb", "~save-x.tmp", "notes.tmp"}) WriteBytes(save / name, "kept");
  const auto kept = FolderContents(save);
  for (const char* name : {"~save-17.tmp", "~save-3141592653.tmp"}) WriteBytes(save / name, "left by a save");
  testing::TestGame t;
  MDIMainLoad(t.game, folder);
  const auto after = FolderContents(save);
  EXPECT_FALSE(after.count("~save-17.tmp"));
  EXPECT_FALSE(after.count("~save-3141592653.tmp"));
  EXPECT_TRUE(after == kept) << "a file other than the leftovers changed";
}

}  // namespace
}  // namespace veldor
