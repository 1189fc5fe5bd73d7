// Damaged game files and settings files: each is refused with a critical box
// or loaded into a sound game; nothing crashes and no other file changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/startup.h"
#include "data/sqlite_db.h"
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
  const std::string table = kTables[pick(7)];
  std::vector<std::string> columns;
  {
    sql::Statement info = db.Prepare("SELECT name FROM pragma_table_info(?)");
    info.Bind(1, table);
    while (info.Step()) columns.push_back(info.Text(0));
  }
  const std::string column = columns[pick(static_cast<int>(columns.size()))];
  if (kind == 6) {
    db.Execute("DELETE FROM \"" + table + "\" WHERE rowid = (SELECT rowid FROM \"" + table +
               "\" ORDER BY random() LIMIT 1)");
    return;
  }
  if (kind == 2) {
    // Table and column names come from the file's own catalogue, never from
    // outside, and are quoted.
    db.Execute(pick(2) ? "DROP TABLE \"" + table + "\"" : "ALTER TABLE \"" + table + "\" DROP COLUMN \"" + column + "\"");
    return;
  }
  sql::Statement update = db.Prepare("UPDATE \"" + table + "\" SET \"" + column +
                                     "\" = ? WHERE rowid = (SELECT rowid FROM \"" + table +
                                     "\" ORDER BY random() LIMIT 1)");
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

// Plays a game just started up to its first offer to save, answering OK to
// every question and saving as `name`. False when no offer came.
bool PlayToTheFirstSaveOffer(testing::TestGame& t, const std::string& name) {
  t.ui.SaveAs(name);
  for (int presses = 0; presses < 40 && t.ui.fileDialogsShown == 0 && t.game.Main.open; ++presses) {
    EndPhaseClick(t.game);
  }
  return t.ui.fileDialogsShown > 0;
}

// The messages shown from the offer to save on.
std::vector<testing::ShownMessage> FromTheSaveOffer(const testing::ScriptedUi& ui) {
  for (size_t i = 0; i < ui.shown.size(); ++i) {
    if (ui.shown[i].text == "Do you want to save the game ?") return {ui.shown.begin() + i, ui.shown.end()};
  }
  return {};
}

// A refusal names the file in plain words: no SQL, no SQLite message and no
// byte of the file that is not a printable character. Every file that loads
// is one that every save of it is read again from: played to its first
// offer to save, it is saved, and the game saved opens.
TEST(BadFiles, DamagedGameFilesAreRefusedOrLoadedSoundly) {
  const testing::TempFolder copy = testing::CopyProgramFolder();
  const std::string folder = copy.path;
  const fs::path save = fs::path(folder) / "save";
  const std::string pristine = ReadWholeFile(save / "Veldor.mdb");
  std::mt19937_64 engine(20261216);
  int refused = 0;
  int loaded = 0;
  int saved = 0;
  for (int i = 0; i < 1500; ++i) {
    const fs::path bad = save / "bad.mdb";
    WriteBytes(bad, pristine);
    try {
      Mutate(bad, engine);
    } catch (const sql::Error&) {
      continue;  // the mutation itself could not be made (e.g. dropping the last column)
    }
    const std::string mutated = ReadWholeFile(bad);

    testing::TestGame t;
    SeededDie die(i);
    t.game.random = &die;  // a damaged turn chart may bring snow and its attrition roll
    testing::UseFolders(t.game, folder);
    t.game.MapSpeed = 4;
    t.game.FileMode = "Open";
    t.game.GameFileName = "bad.mdb";
    MainOpen(t.game);

    const bool wasRefused = !t.ui.shown.empty() && t.ui.shown.front().kind == MessageKind::Critical &&
                            t.ui.shown.front().text.rfind("Cannot open game file save/bad.mdb", 0) == 0;
    if (wasRefused) {
      ++refused;
      EXPECT_FALSE(t.game.Main.open) << "case " << i;
      const std::string& reason = t.ui.shown.front().text;
      EXPECT_EQ(testing::NotPlainIn(reason), "") << "case " << i << ": " << reason;
    } else {
      ++loaded;
      const auto violations = testing::InvariantViolations(t.game);
      EXPECT_TRUE(violations.empty()) << "case " << i << ": " << violations.front();
    }
    EXPECT_EQ(ReadWholeFile(bad), mutated) << "loading changed the file, case " << i;
    if (!wasRefused && PlayToTheFirstSaveOffer(t, "again.mdb")) {
      ++saved;
      for (const auto& message : FromTheSaveOffer(t.ui)) {
        EXPECT_NE(message.kind, MessageKind::Critical) << "case " << i << ": " << message.text;
      }
      testing::TestGame again;
      SeededDie otherDie(i);
      again.game.random = &otherDie;
      testing::UseFolders(again.game, folder);
      again.game.MapSpeed = 4;
      again.game.FileMode = "Open";
      again.game.GameFileName = "again.mdb";
      MainOpen(again.game);
      for (const auto& message : again.ui.shown) {
        EXPECT_NE(message.kind, MessageKind::Critical) << "case " << i << ", the game saved: " << message.text;
      }
      fs::remove(save / "again.mdb");
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_EQ(ReadWholeFile(save / "Veldor.mdb"), pristine);
  EXPECT_GT(refused, 500);
  EXPECT_GT(loaded, 50);
  EXPECT_GT(saved, loaded / 2);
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
