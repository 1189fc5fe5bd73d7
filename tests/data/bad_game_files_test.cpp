// Game files that a careless owner, another program or a killed save leaves:
// each is refused with a plain reason, or read without leaving any trace.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "data/game_file.h"
#include "data/model.h"
#include "data/sqlite_db.h"
#include "support/fixture.h"
#include "support/game_file_fixture.h"
#include "support/other_program.h"
#include "support/small_game_folder.h"
#include "support/system_call_faults.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::FolderContents;
using testing::OtherProgram;
using testing::ReadWholeFile;
using testing::TempProgramFolder;
using testing::TestGame;

const char kInUse[] = "the file is in use by another program or was not closed properly";

// Every file of the folder with its size and time of last change, found
// without opening any: closing a file of this process would drop the locks
// that a connection of this process holds on it.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> FolderState(const std::string& folder) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> state;
  for (const auto& entry : fs::directory_iterator(folder)) {
    state[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return state;
}

class BadFilesLoad : public testing::SmallGameFolderTest {
 protected:
  // A copy of the small game with `damage` run on it.
  void WriteDamaged(const std::string& name, const std::string& damage) {
    testing::WriteSmallGameFile(Path(name));
    if (!damage.empty()) testing::RunSql(Path(name), damage);
  }

  // Opens, reads and closes as the game start does, less the counters.
  bool Load(const std::string& name) {
    t.ui.Clear();
    if (!DatabaseOpen(t.game, name)) return false;
    GameInit(t.game);
    DatabaseClose(t.game);
    return true;
  }

  // The game file refused with one critical box giving `reason`, the folder
  // as it was.
  void ExpectRefused(const std::string& name, const std::string& reason) {
    const auto before = FolderState(folder.save());
    t.ui.Clear();
    EXPECT_FALSE(DatabaseOpen(t.game, name));
    ASSERT_EQ(t.ui.shown.size(), 1u);
    EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
    EXPECT_EQ(t.ui.shown[0].text, "Cannot open game file save/" + name + ": " + reason);
    EXPECT_EQ(t.game.GameDb, nullptr);
    EXPECT_EQ(FolderState(folder.save()), before);
  }

  // The small game with `damage` run on it: refused with `reason`, or read
  // where the reason is empty.
  void ExpectRefusedOrRead(const std::string& name, const char* damage, const char* reason) {
    WriteDamaged(name, damage);
    if (*reason) {
      ExpectRefused(name, reason);
    } else {
      EXPECT_TRUE(Load(name)) << t.ui.LastText();
    }
  }
};

struct Refusal {
  const char* damage;
  const char* reason;
};

const Refusal kRefusals[] = {
    // Rows every game needs.
    {"DELETE FROM Counters", "table Counters has no row"},
    {"DELETE FROM Hexes", "table Hexes has no row for hex 01,01"},
    {"DELETE FROM Hexes WHERE Grid = '14,10'", "table Hexes has no row for hex 14,10"},
    {"UPDATE Hexes SET Grid = '01,01' WHERE Grid = '07,05'", "table Hexes has no row for hex 07,05"},
    {"DELETE FROM CombatResults WHERE Odd = 3 AND Die = 4", "table CombatResults has no row for Odd 3 and Die 4"},
    {"UPDATE CombatResults SET Odd = 1 WHERE Odd = 6 AND Die = 6", "table CombatResults has no row for Odd 6 and Die 6"},
    {"DELETE FROM TurnChart WHERE Turn = 0", "table TurnChart has no row for Turn 0"},
    {"DELETE FROM TurnChart WHERE Turn > 5", "table TurnChart has no row for Turn 6"},
    // Values beyond what the game can hold.
    {"UPDATE Parameters SET ValRep = '-10,00' WHERE Turn = 3",
     "table Parameters row 2: ValRep \"-10,00\" holds a rate outside -2..2"},
    {"UPDATE Parameters SET ValRep = '00,03' WHERE Turn = 0",
     "table Parameters row 1: ValRep \"00,03\" holds a rate outside -2..2"},
    {"UPDATE TerrainEffects SET Cbt = -3e9 WHERE rowid = 1",
     "table TerrainEffects row 1: Cbt -3e+09 is outside -100..100"},
    {"UPDATE TerrainEffects SET Mvt = 100.5 WHERE rowid = 2",
     "table TerrainEffects row 2: Mvt 100.5 is outside -100..100"},
    {"UPDATE TerrainEffects SET Mvt = 9e999 WHERE rowid = 1", "table TerrainEffects row 1: Mvt is not a number"},
    {"UPDATE TerrainEffects SET Cbt = '-1e999' WHERE rowid = 1", "table TerrainEffects row 1: Cbt is not a number"},
    {"UPDATE Counters SET Name = printf('%.256c', 'x') WHERE Value = 3",
     "table Counters row 1: Name is longer than 255 characters"},
    {"UPDATE Counters SET Name = printf('%.*c', 2000000, 'x') WHERE Value = 1",
     "table Counters row 2: Name is longer than 255 characters"},
    {"UPDATE Terrains SET Type = printf('%.300c', 'y') WHERE Value = 0",
     "table Terrains row 1: Type is longer than 255 characters"},
    {"UPDATE Parameters SET Weather = '../Snow' WHERE Turn = 3",
     "table Parameters row 2: Weather \"../Snow\" holds a path separator"},
    {"UPDATE TurnChart SET Weather = 'Snow\\x' WHERE Turn = 3",
     "table TurnChart row 4: Weather \"Snow\\x\" holds a path separator"},
    // Bytes of a damaged file are never shown as they are.
    {"UPDATE Counters SET Grid = CAST(x'0aff41' AS TEXT) WHERE Value = 3",
     "table Counters row 1: Grid \"??A\" is neither a hex of the map nor Rep nor Rnf"},
    {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE Terrains (' || CAST(x'01ff' AS TEXT)"
     " WHERE name = 'Terrains'",
     "the file is damaged"},
    {"PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = 9999 WHERE name = 'Hexes'",
     "the file is damaged"},
    // What could change a save behind its back.
    {"CREATE TRIGGER keep BEFORE UPDATE ON Counters BEGIN SELECT RAISE(IGNORE); END;",
     "the file holds the trigger \"keep\""},
    {"CREATE VIEW Everything AS SELECT * FROM Hexes", "the file holds the view \"Everything\""},
    {"ALTER TABLE Counters RENAME TO CountersTable; CREATE VIEW Counters AS SELECT * FROM CountersTable",
     "the file holds the view \"Counters\""},
};

TEST_F(BadFilesLoad, RefusedWithTheReasonAndNothingChanged) {
  ASSERT_TRUE(Load("small.mdb"));
  const int turn = t.game.Turn;
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.damage);
    WriteDamaged("bad.mdb", c.damage);
    ExpectRefused("bad.mdb", c.reason);
    EXPECT_EQ(t.game.Turn, turn);
  }
}

TEST_F(BadFilesLoad, TheBoundsThemselvesAreAccepted) {
  const char* const variations[] = {
      "UPDATE Counters SET Name = printf('%.255c', 'x') WHERE Value = 3",
      "UPDATE TerrainEffects SET Mvt = 100, Cbt = -100 WHERE rowid = 1",
      "UPDATE Parameters SET ValRep = '-02,02'",
      // A hex given twice: the later row wins, and no hex lacks one.
      "INSERT INTO Hexes SELECT * FROM Hexes WHERE Grid = '05,05'",
      "CREATE INDEX ByGrid ON Hexes (Grid)",
  };
  for (const char* damage : variations) {
    WriteDamaged("ok.mdb", damage);
    EXPECT_TRUE(Load("ok.mdb")) << damage << "\n" << t.ui.LastText();
  }
}

// A column of the file's own named "rowid" neither hides the rows' order nor
// takes its place.
TEST_F(BadFilesLoad, AColumnNamedRowidDoesNotChangeTheOrderOfRows) {
  WriteDamaged("rowid.mdb",
               "ALTER TABLE Counters ADD COLUMN rowid INTEGER; UPDATE Counters SET rowid = 100 - Value;"
               "ALTER TABLE Parameters ADD COLUMN RowId INTEGER; UPDATE Parameters SET RowId = -Turn;");
  ASSERT_TRUE(DatabaseOpen(t.game, "rowid.mdb")) << t.ui.LastText();
  std::vector<int> order;
  for (const CounterRow& row : t.game.GameDb->Counters) order.push_back(row.Value);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 5, 6}));
  GameInit(t.game);
  DatabaseClose(t.game);
  EXPECT_EQ(t.game.Turn, 3) << "the row stored last wins";
}

// Tables whose rows have no row ids, and so no order of their own: the file
// is refused, whatever their keys.
TEST_F(BadFilesLoad, TableWithoutRowIdsIsRefusedPlainly) {
  const Refusal cases[] = {
      {"CREATE TABLE Keyed (Value INTEGER PRIMARY KEY, Name TEXT, Type INTEGER, OwnName TEXT, Owner INTEGER,"
       "  Grid TEXT, Combat TEXT, Movement TEXT, Step INTEGER, MaxStep INTEGER, Reinforcement INTEGER)"
       "  WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT * FROM Counters ORDER BY rowid; DROP TABLE Counters;"
       "ALTER TABLE Keyed RENAME TO Counters;",
       "table Counters has no row ids (it is declared WITHOUT ROWID)"},
      {"CREATE TABLE Keyed (Grid TEXT, OwnName TEXT, Owner INTEGER, MainTerrain INTEGER, SecondTerrain INTEGER,"
       "  Side TEXT, rowid INTEGER, PRIMARY KEY (Grid)) WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT *, 0 FROM Hexes ORDER BY rowid; DROP TABLE Hexes;"
       "ALTER TABLE Keyed RENAME TO Hexes;",
       "table Hexes has no row ids (it is declared WITHOUT ROWID)"},
      {"CREATE TABLE Keyed (Turn INTEGER, Owner INTEGER, Weather TEXT, VeldorIsGerman BOOLEAN, ValRep TEXT,"
       "  DestroyedUnits TEXT, PRIMARY KEY (Weather DESC)) WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT * FROM Parameters ORDER BY rowid; DROP TABLE Parameters;"
       "ALTER TABLE Keyed RENAME TO Parameters;",
       "table Parameters has no row ids (it is declared WITHOUT ROWID)"},
  };
  ASSERT_TRUE(Load("small.mdb"));
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteDamaged("keyed.mdb", c.damage);
    ExpectRefused("keyed.mdb", c.reason);
    EXPECT_EQ(t.game.Turn, 3);
  }
}

// A counter still to come whose arrival turn brings its side no
// reinforcements would never arrive; it is refused. The small game starts in
// turn 4, and its Russian counter 5 arrives in turn 6.
TEST_F(BadFilesLoad, ACounterThatCanNeverArriveIsRefused) {
  const char* const never =
      "table Counters: counter 5 arrives in turn 6, in which table TurnChart brings side 2 no reinforcements";
  const Refusal cases[] = {
      {"UPDATE TurnChart SET Rnf = 'N N' WHERE Turn = 6", never},
      {"UPDATE TurnChart SET Rnf = 'Y N' WHERE Turn = 6", never},
      {"UPDATE TurnChart SET Rnf = 'Y' WHERE Turn = 6", never},
      {"UPDATE TurnChart SET Rnf = 'N y' WHERE Turn = 6", never},
      {"INSERT INTO TurnChart VALUES (6, 'Clear', '2 1', 'N N')", never},  // the later row is the one kept
      {"UPDATE Counters SET Owner = 1, OwnName = 'Ge' WHERE Value = 5",
       "table Counters: counter 5 arrives in turn 6, in which table TurnChart brings side 1 no reinforcements"},
      // Counters that arrive, or have arrived.
      {"UPDATE TurnChart SET Rnf = 'N N' WHERE Turn = 6; INSERT INTO TurnChart VALUES (6, 'Clear', '2 1', 'N Y')",
       ""},
      {"UPDATE Counters SET Reinforcement = 4 WHERE Value = 5", ""},  // due in the turn the game starts
      {"UPDATE Counters SET Reinforcement = 3 WHERE Value = 4", ""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.damage);
    ExpectRefusedOrRead("arrival.mdb", c.damage, c.reason);
  }
}

// Play only adds to DestroyedUnits, one for each counter that falls in
// combat, and a counter falls at most once in a player turn. A count that
// the player turns left could take past 32767, beyond what a game file
// holds, would make the saves after that fall unreadable: it is refused at
// once. The small game's state is turn 3 after the Russian player turn,
// with 22 player turns left and 3 counters a side: 32701 is the most.
TEST_F(BadFilesLoad, ACountThatPlayCouldTakePastWhatAFileHoldsIsRefused) {
  const auto refused = [](int row, const char* count) {
    return "table Parameters row " + std::to_string(row) + ": DestroyedUnits \"" + count +
           "\" could pass 32767, the largest count a game file holds, before the game ends";
  };
  // Turn 14 brings counter 5 onto the map, beside counter 3.
  const std::string lastTurn = "UPDATE Counters SET Grid = '11,05' WHERE Value = 5; UPDATE Parameters SET Turn = 14, ";
  const struct {
    std::string damage;
    std::string reason;  // empty: read
  } cases[] = {
      {"UPDATE Parameters SET DestroyedUnits = '32701,32701' WHERE Turn = 3", ""},
      {"UPDATE Parameters SET DestroyedUnits = '32702,00' WHERE Turn = 3", refused(2, "32702,00")},
      {"UPDATE Parameters SET DestroyedUnits = '00,32702' WHERE Turn = 3", refused(2, "00,32702")},
      {"UPDATE Parameters SET DestroyedUnits = '32767,32767' WHERE Turn = 3", refused(2, "32767,32767")},
      {"UPDATE Parameters SET DestroyedUnits = '-32768,-32768' WHERE Turn = 3", ""},
      // The row that the game does not take.
      {"UPDATE Parameters SET DestroyedUnits = '32767,32767' WHERE Turn = 0", ""},
      // The Russian player turn of the last turn left to play, then none.
      {lastTurn + "Owner = 1, DestroyedUnits = '32764,32764' WHERE Turn = 3", ""},
      {lastTurn + "Owner = 1, DestroyedUnits = '32765,00' WHERE Turn = 3", refused(2, "32765,00")},
      {lastTurn + "Owner = 2, DestroyedUnits = '32767,32767' WHERE Turn = 3", ""},
      // Every counter a side has counts, wherever it waits.
      {"UPDATE Counters SET Owner = 2, OwnName = 'Ru' WHERE Value = 2;"
       "UPDATE Parameters SET DestroyedUnits = '00,32680' WHERE Turn = 3",
       refused(2, "00,32680")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    ExpectRefusedOrRead("count.mdb", c.damage.c_str(), c.reason.c_str());
  }
}

// A primary key alone does not take the row ids away: only a table declared
// WITHOUT ROWID is refused, whichever table of the file it is and whatever
// its columns are named.
TEST_F(BadFilesLoad, OnlyATableDeclaredWithoutRowIdLosesItsRowIds) {
  const Refusal cases[] = {
      {"CREATE TABLE Keyed (Grid TEXT PRIMARY KEY, OwnName TEXT, Owner INTEGER, MainTerrain INTEGER,"
       "  SecondTerrain INTEGER, Side TEXT);"
       "INSERT INTO Keyed SELECT * FROM Hexes ORDER BY rowid; DROP TABLE Hexes; ALTER TABLE Keyed RENAME TO Hexes;",
       ""},
      {"CREATE TABLE Keyed (Turn INTEGER, Owner INTEGER, Weather TEXT, VeldorIsGerman BOOLEAN, ValRep TEXT,"
       "  DestroyedUnits TEXT, PRIMARY KEY (Owner, Turn));"
       "INSERT INTO Keyed SELECT * FROM Parameters ORDER BY rowid; DROP TABLE Parameters;"
       "ALTER TABLE Keyed RENAME TO Parameters;",
       ""},
      {"CREATE TABLE Keyed (Value INTEGER, Name TEXT, Type TEXT, rowid, oid, _rowid_, PRIMARY KEY (Value, Name))"
       "  WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT *, 1, 2, 3 FROM Terrains ORDER BY rowid; DROP TABLE Terrains;"
       "ALTER TABLE Keyed RENAME TO Terrains;",
       "table Terrains has no row ids (it is declared WITHOUT ROWID)"},
      {"CREATE TABLE Notes (Topic TEXT PRIMARY KEY, Text TEXT) WITHOUT ROWID",
       "table Notes has no row ids (it is declared WITHOUT ROWID)"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.damage);
    ExpectRefusedOrRead("keyed.mdb", c.damage, c.reason);
    if (!*c.reason) {
      EXPECT_EQ(t.game.Turn, 3);
    }
  }
}

// SQLite would keep "-wal" and "-shm" files beside a file in write-ahead-log
// mode that it reads; reading a game leaves the folder exactly as it was.
TEST_F(BadFilesLoad, LogModeFileIsReadAndLeavesTheFolderAsItWas) {
  const struct {
    const char* name;
    bool emptyLogFiles;  // as an earlier reader that kept them left them
  } cases[] = {{"wal.mdb", false}, {"left.mdb", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDamaged(c.name, "PRAGMA journal_mode = WAL");
    if (c.emptyLogFiles) {
      std::ofstream(Path(c.name) + "-wal");
      std::ofstream(Path(c.name) + "-shm");
    }
    const auto before = FolderContents(folder.save());
    EXPECT_NE(ReadWholeFile(Path(c.name)).substr(18, 2), std::string("\x01\x01")) << "not in log mode";
    EXPECT_TRUE(Load(c.name)) << t.ui.LastText();
    EXPECT_EQ(t.game.Turn, 3);
    EXPECT_EQ(t.game.Weather, "Snow");
    EXPECT_EQ(FolderContents(folder.save()), before);
  }
}

// Another program writing the file, or one that stopped in the middle of
// writing it, is told plainly; once it is done, the file opens.
TEST_F(BadFilesLoad, FileInUseOrNotClosedProperlyIsRefusedPlainly) {
  const struct {
    const char* name;
    const char* journalMode;
    const char* writing;
  } cases[] = {
      {"locked.mdb", "DELETE", "BEGIN EXCLUSIVE; UPDATE Parameters SET Weather = 'Fog' WHERE Turn = 3"},
      {"logging.mdb", "WAL", "UPDATE Parameters SET Weather = 'Fog' WHERE Turn = 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDamaged(c.name, std::string("PRAGMA journal_mode = ") + c.journalMode);
    OtherProgram writer(Path(c.name), c.writing);
    ExpectRefused(c.name, kInUse);
    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(Load(c.name)) << t.ui.LastText();
    EXPECT_FALSE(fs::exists(Path(c.name) + "-wal"));
  }

  // A hot journal: the file and its journal as a writer killed in the middle
  // of a change leaves them.
  WriteDamaged("hot.mdb", "");
  {
    OtherProgram writer(Path("hot.mdb"), "PRAGMA cache_size = 1; BEGIN; UPDATE Hexes SET Owner = 0, OwnName = ''");
    writer.Kill();
  }
  ASSERT_TRUE(fs::exists(Path("hot.mdb-journal")));
  ExpectRefused("hot.mdb", kInUse);
}

// A log beside the file that cannot be looked at (no permission, a disk
// error) is named with the system's reason, as a save names it.
TEST_F(BadFilesLoad, ALogThatCannotBeLookedAtIsNamed) {
  WriteDamaged("logged.mdb", "");
  for (const int error : {EACCES, EIO}) {
    SCOPED_TRACE(std::strerror(error));
    int injected = 0;
    {
      const testing::SystemCallFaults fails([&](const testing::SystemCall& call) {
        if (!call.byGame || fs::path(call.path).filename() != "logged.mdb-wal") return 0;
        ++injected;
        return error;
      });
      ExpectRefused("logged.mdb", std::string("cannot read save/logged.mdb-wal: ") + std::strerror(error));
    }
    EXPECT_GT(injected, 0);
  }
}

}  // namespace
}  // namespace veldor
