#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "data/game_file.h"
#include "data/game_save.h"
#include "data/model.h"
#include "data/text_fields.h"
#include "support/fixture.h"
#include "support/game_file_fixture.h"
#include "support/other_program.h"
#include "support/system_call_faults.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::ReadWholeFile;
using testing::OtherProgram;
using testing::ReleaseReaderOf;
using testing::SystemCall;
using testing::SystemCallFaults;
using testing::TempProgramFolder;

// A player who answers the questions from a script and types the first of
// `names` into the file dialog each time it opens (" " cancels it); with no
// name left, he cancels it.
class SavingUi : public testing::ScriptedUi {
 public:
  std::deque<std::string> names;
  std::string modeSeen;
  void ShowFileDialog(Game& game) override {
    ++fileDialogsShown;
    modeSeen = game.FileMode;
    game.GameFileName = " ";
    if (names.empty()) return;
    game.GameFileName = names.front();
    names.pop_front();
  }
};

const char kSaveOffer[] = "Do you want to save the game ?";

// What the player sees of a save refused with `box`, when he cancels the
// dialog of the offer that follows it: the offer, the box, the offer again.
void ExpectRefusedOnce(const SavingUi& ui, const std::string& box) {
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{kSaveOffer, box, kSaveOffer}));
  if (ui.shown.size() == 3) {
    EXPECT_EQ(ui.shown[1].kind, MessageKind::Critical);
  }
}

// Every row and column of `table` in both files, in the engine's order, but
// the columns in `rewritten`.
void ExpectSameTable(const std::string& fileA, const std::string& fileB, const std::string& table,
                     const std::set<std::string>& rewritten) {
  sql::Database a(fileA, sql::OpenMode::ReadOnly);
  sql::Database b(fileB, sql::OpenMode::ReadOnly);
  const std::string select = "SELECT rowid, * FROM " + table + " ORDER BY rowid";
  sql::Statement rowsA = a.Prepare(select);
  sql::Statement rowsB = b.Prepare(select);
  int row = 0;
  for (;;) {
    const bool hasA = rowsA.Step();
    ASSERT_EQ(hasA, rowsB.Step()) << table << " after row " << row;
    if (!hasA) break;
    ++row;
    ASSERT_EQ(rowsA.ColumnCount(), rowsB.ColumnCount());
    for (int c = 0; c < rowsA.ColumnCount(); ++c) {
      if (rewritten.count(rowsA.ColumnName(c))) continue;
      EXPECT_EQ(rowsA.TypeOf(c), rowsB.TypeOf(c)) << table << " row " << row << " " << rowsA.ColumnName(c);
      EXPECT_EQ(rowsA.Text(c), rowsB.Text(c)) << table << " row " << row << " " << rowsA.ColumnName(c);
    }
  }
  EXPECT_GT(row, 0) << table;
}

std::string Schema(const std::string& file) {
  sql::Database db(file, sql::OpenMode::ReadOnly);
  sql::Statement query = db.Prepare("SELECT name, sql FROM sqlite_master ORDER BY name");
  std::string schema;
  while (query.Step()) schema += query.Text(0) + ":" + query.Text(1) + "\n";
  return schema;
}

class GameSaving : public ::testing::Test {
 protected:
  TempProgramFolder folder;
  SavingUi ui;
  testing::ScriptedDice dice;
  Game game;
  std::string newGameBytes;

  void SetUp() override {
    game.ui = &ui;
    game.random = &dice;
    testing::UseFolders(game, folder.path);
    testing::WriteSmallGameFile(Path(kNewGameFile));
    newGameBytes = ReadWholeFile(Path(kNewGameFile));
    // Start the new game as the game start would, then play a little.
    ASSERT_TRUE(DatabaseOpen(game, kNewGameFile));
    GameInit(game);
    for (const CounterRow& row : game.GameDb->Counters) {
      CounterRecord& c = game.Counters[row.Value];
      c.Value = row.Value;
      c.Name = row.Name;
      c.Type = row.Type;
      c.OwnName = row.OwnName;
      c.Owner = row.Owner;
      c.Grid = row.Grid;
      c.Combat = row.Combat;
      c.Movement = row.Movement;
      c.Step = row.Step;
      c.MaxStep = row.MaxStep;
      c.Reinforcement = row.Reinforcement;
    }
    DatabaseClose(game);
    game.Turn = 5;
    game.Owner = 1;
    game.Weather = "Mud";
    game.VeldorIsGerman = false;
    game.ValRep = {0, -2, 1};
    game.DestroyedUnits = {0, 4, 0};
    game.Hexes[10][5].Owner = 1;  // its OwnName in memory is still "Ru"
    game.Hexes[3][4].Owner = 0;
    game.Hexes[8][1].Owner = 1;
    game.Counters[1].Grid = "05,05";
    game.Counters[1].Step = 2;
    game.Counters[3].Grid = "Rep";
    game.Counters[3].Step = 1;
    game.Counters[4].Grid = "06,06";
  }

  std::string Path(const std::string& name) const { return folder.save() + name; }

  // The file `name` of the save folder is a game file that holds the game
  // of SetUp: its weather and a counter moved stand for the rest.
  void ExpectHoldsTheGame(const std::string& name = "mine.mdb") const {
    std::string error;
    auto saved = GameFileRead(Path(name), error);
    ASSERT_NE(saved, nullptr) << error;
    EXPECT_EQ(saved->Parameters.back().Weather, "Mud");
    EXPECT_EQ(saved->Counters[1].Grid, "05,05");
  }

  // An earlier saved game of the name about to be used.
  std::string WriteEarlierFile(const std::string& name) {
    testing::WriteSmallGameFile(Path(name));
    testing::RunSql(Path(name), "UPDATE Parameters SET Weather = 'Earlier'");
    return ReadWholeFile(Path(name));
  }
};

TEST_F(GameSaving, SavedGameIsTheNewGameFileWithTheStateRewritten) {
  std::ofstream(Path("mine.mdb")) << "an earlier file that must not survive";
  std::string error;
  ASSERT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
  EXPECT_EQ(ReadWholeFile(Path(kNewGameFile)), newGameBytes);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));

  auto saved = GameFileRead(Path("mine.mdb"), error);
  ASSERT_NE(saved, nullptr) << error;
  ASSERT_EQ(saved->Parameters.size(), 1u);
  const ParametersRow& state = saved->Parameters[0];
  EXPECT_EQ(state.Turn, 5);
  EXPECT_EQ(state.Owner, 1);
  EXPECT_EQ(state.Weather, "Mud");
  EXPECT_FALSE(state.VeldorIsGerman);
  EXPECT_EQ(state.ValRep, "-02,01");
  EXPECT_EQ(state.DestroyedUnits, "04,00");

  ASSERT_EQ(saved->Hexes.size(), 140u);
  for (const HexRow& row : saved->Hexes) {
    const HexRecord& hex = game.Hexes[GridColumn(row.Grid)][GridRow(row.Grid)];
    EXPECT_EQ(row.Owner, hex.Owner) << row.Grid;
    EXPECT_EQ(row.OwnName, game.Sides[hex.Owner].ShortName) << row.Grid;
  }
  EXPECT_EQ(saved->Hexes[94].Grid, "10,05");
  EXPECT_EQ(saved->Hexes[94].OwnName, "Ge");
  EXPECT_EQ(saved->Hexes[23].Grid, "03,04");
  EXPECT_EQ(saved->Hexes[23].OwnName, "");

  ASSERT_EQ(saved->Counters.size(), 6u);
  for (const CounterRow& row : saved->Counters) {
    EXPECT_EQ(row.Grid, game.Counters[row.Value].Grid) << row.Value;
    EXPECT_EQ(row.Step, game.Counters[row.Value].Step) << row.Value;
  }
  EXPECT_EQ(saved->Counters[1].Grid, "05,05");
  EXPECT_EQ(saved->Counters[1].Step, 2);
  saved.reset();

  // Nothing else differs from the new-game file.
  const std::string original = Path(kNewGameFile);
  const std::string copy = Path("mine.mdb");
  EXPECT_EQ(Schema(copy), Schema(original));
  ExpectSameTable(original, copy, "Hexes", {"Owner", "OwnName"});
  ExpectSameTable(original, copy, "Counters", {"Grid", "Step"});
  for (const char* table : {"Terrains", "TerrainEffects", "CombatResults", "TurnChart"}) {
    ExpectSameTable(original, copy, table, {});
  }

  // And a game loaded from it carries on from the saved state.
  Game reloaded;
  reloaded.ui = &ui;
  testing::UseFolders(reloaded, folder.path);
  ASSERT_TRUE(DatabaseOpen(reloaded, "mine.mdb"));
  GameInit(reloaded);
  DatabaseClose(reloaded);
  EXPECT_EQ(reloaded.Turn, 5);
  EXPECT_EQ(reloaded.ValRep[1], -2);
  EXPECT_EQ(reloaded.ValRep[2], 1);
  EXPECT_EQ(reloaded.DestroyedUnits[1], 4);
  EXPECT_EQ(reloaded.Hexes[10][5].Owner, 1);
  EXPECT_EQ(reloaded.Hexes[10][5].OwnName, "Ge");
}

// A reason the player can read: it names files of the save folder as
// save/<name>, and never shows a temporary file, SQL or SQLite's own words.
void ExpectPlain(const std::string& reason, const std::string& folder) {
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(testing::NotPlainIn(reason), "") << reason;
  EXPECT_EQ(reason.find(folder), std::string::npos) << reason;
}

// The file that a call names, or that its descriptor is open on, by its
// name alone.
std::string FileNamedBy(const SystemCall& call) { return fs::path(call.path).filename().string(); }

// The reason of a save stopped by a disk error at `call` is the system's,
// and it names the new-game file only when the call was made on it: a
// failure on the save's temporary copy is a failure to write in save/.
void ExpectTrueReason(const SystemCall& call, const std::string& reason) {
  const std::string file = FileNamedBy(call);
  SCOPED_TRACE(std::string(call.name) + " " + file + ": " + reason);
  const std::string systems = std::string(": ") + std::strerror(EIO);
  EXPECT_EQ(reason.substr(reason.size() - std::min(reason.size(), systems.size())), systems);
  if (file.rfind("~save-", 0) == 0) {
    EXPECT_EQ(reason.find(kNewGameFile), std::string::npos);
  } else if (file.rfind(kNewGameFile, 0) == 0) {
    EXPECT_NE(reason.find(std::string("save/") + kNewGameFile), std::string::npos);
  }
}

// One system call of the save fails with a disk error, whichever it is. The
// save then stops, leaving the earlier file and the new-game file as they
// were and no trace, with the system's reason in plain words, naming the
// new-game file only when the call was on it; or it goes on past a call
// whose failure does not matter, and the file it leaves holds the game.
// Without an earlier file, a save that stops leaves none.
TEST_F(GameSaving, ADiskErrorAtAnyCallOfTheSaveLeavesTheEarlierFileOrTheGame) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  std::string error;
  size_t runs = 0;
  size_t stopped = 0;
  size_t onTheCopy = 0;
  size_t onTheNewGameFile = 0;
  for (const bool hasEarlier : {true, false}) {
    const auto setUp = [&] {
      fs::remove(Path("mine.mdb"));
      if (hasEarlier) std::ofstream(Path("mine.mdb"), std::ios::binary) << earlier;
    };
    // A save over an earlier file makes calls that one without it does not.
    setUp();
    const size_t calls = testing::SystemCallsOf([&] { GameWrite(game, "mine.mdb", error); }).size();
    EXPECT_GT(calls, 20u);
    for (size_t k = 1; k <= calls; ++k) {
      SCOPED_TRACE((hasEarlier ? "over an earlier file, call " : "no earlier file, call ") + std::to_string(k));
      setUp();
      size_t seen = 0;
      std::optional<SystemCall> failed;
      SaveOutcome outcome;
      {
        const SystemCallFaults fails([&](const SystemCall& call) {
          if (++seen != k) return 0;
          failed = call;
          return EIO;
        });
        outcome = GameWrite(game, "mine.mdb", error);
        EXPECT_EQ(fails.Injected(), 1u);
      }
      ++runs;
      EXPECT_EQ(ReadWholeFile(Path(kNewGameFile)), newGameBytes);
      if (outcome == SaveOutcome::Failed) {
        ++stopped;
        ExpectPlain(error, folder.path);
        EXPECT_TRUE(failed) << "stopped with no call failed";
        if (failed) {
          ExpectTrueReason(*failed, error);
          onTheCopy += FileNamedBy(*failed).rfind("~save-", 0) == 0;
          onTheNewGameFile += FileNamedBy(*failed) == kNewGameFile;
        }
        if (hasEarlier) {
          EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
          EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
        } else {
          EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile}));
        }
      } else {
        EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
        ExpectHoldsTheGame();
      }
      if (::testing::Test::HasFailure()) break;
    }
  }
  // Most calls of a save matter.
  EXPECT_GT(2 * stopped, runs);
  EXPECT_GT(onTheCopy, 0u);
  EXPECT_GT(onTheNewGameFile, 0u);
}

// A signal interrupts one system call of the game's own in the save,
// whichever: it is made again at once, and the save is the same as one never
// interrupted. A call that is not made again may change nothing the save
// shows (a lock not taken, a lock of another program not seen), so the
// call right after the interrupted one is looked at too.
TEST_F(GameSaving, AnInterruptedCallIsMadeAgain) {
  std::string error;
  ASSERT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
  const std::string clean = ReadWholeFile(Path("mine.mdb"));
  size_t calls = 0;
  for (const SystemCall& call : testing::SystemCallsOf([&] { GameWrite(game, "mine.mdb", error); })) {
    calls += call.byGame;
  }
  ASSERT_GT(calls, 10u);
  for (size_t k = 1; k <= calls; ++k) {
    SaveOutcome outcome;
    const testing::Interruption interruption =
        testing::InterruptGameCall(k, [&] { outcome = GameWrite(game, "mine.mdb", error); });
    SCOPED_TRACE(interruption.call);
    EXPECT_EQ(interruption.injected, 1u);
    EXPECT_EQ(interruption.next, interruption.call) << "not made again at once";
    EXPECT_EQ(outcome, SaveOutcome::Saved) << error;
    EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), clean);
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  }
}

// After the rename the save folder is synced to the disk. A file system that
// cannot sync a folder at all is no failure; a disk error there leaves the
// game saved, which the player is told in a box of its own, with what a
// power cut could do.
TEST_F(GameSaving, TheSyncOfTheSaveFolderAfterTheRename) {
  const struct {
    const char* call;
    int error;
    const char* box;  // empty: no box but the question
  } cases[] = {
      {"fsync", EINVAL, ""},
      {"fsync", EIO,
       "The game is saved in save/mine.mdb, but save/ cannot be synced to the disk (Input/output error): a power "
       "cut now could undo the save."},
      {"open", EACCES,
       "The game is saved in save/mine.mdb, but save/ cannot be synced to the disk (Permission denied): a power "
       "cut now could undo the save."},
  };
  const std::string saveFolder = testing::ResolvedPath(folder.save());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::strerror(c.error));
    WriteEarlierFile("mine.mdb");
    ui.Clear();
    ui.names = {"mine.mdb"};
    {
      const SystemCallFaults fails([&](const SystemCall& call) {
        return call.byGame && call.name == c.call && call.path == saveFolder ? c.error : 0;
      });
      GameSave(game);
      EXPECT_EQ(fails.Injected(), 1u);
    }
    if (*c.box) {
      EXPECT_EQ(ui.shown.size(), 2u);
      if (ui.shown.size() >= 2) {
        EXPECT_EQ(ui.shown[1].kind, MessageKind::Information);
        EXPECT_EQ(ui.shown[1].text, c.box);
      }
    } else {
      EXPECT_EQ(ui.shown.size(), 1u) << ui.LastText();
    }
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
    ExpectHoldsTheGame();
  }
}

TEST_F(GameSaving, FailedSaveIsReportedAndPlayGoesOn) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  fs::remove(Path(kNewGameFile));
  ui.names = {"mine.mdb"};
  GameSave(game);
  ExpectRefusedOnce(ui,
                    "Cannot save game file save/mine.mdb: cannot read save/Veldor.mdb: No such file or directory");
  EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{"mine.mdb"}));
  EXPECT_EQ(game.Turn, 5);
  EXPECT_EQ(game.Counters[1].Grid, "05,05");
}

TEST_F(GameSaving, RefusesAGameThatLacksACounterOfTheNewGameFile) {
  // A game opened from a hand-made file with fewer counters: its save would
  // hold empty rows that no game start accepts.
  const std::string earlier = WriteEarlierFile("mine.mdb");
  game.Counters[2] = CounterRecord{};
  std::string error;
  EXPECT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Failed);
  EXPECT_EQ(error, "the game has no counter 2 of the new-game file");
  EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
}

TEST_F(GameSaving, NeverWritesOverTheNewGameFile) {
  std::string error;
  EXPECT_EQ(GameWrite(game, kNewGameFile, error), SaveOutcome::Failed);
  EXPECT_EQ(error, "the new-game file cannot be overwritten");
  EXPECT_EQ(ReadWholeFile(Path(kNewGameFile)), newGameBytes);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile}));
}

TEST_F(GameSaving, ReadOnlySaveFolderIsReported) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  fs::permissions(folder.save(), fs::perms::owner_read | fs::perms::owner_exec);
  if (std::ofstream(Path("probe")).is_open()) GTEST_SKIP() << "this user writes into read-only folders";
  ui.names = {"mine.mdb"};
  GameSave(game);
  ExpectRefusedOnce(ui, "Cannot save game file save/mine.mdb: cannot create a file in save/: Permission denied");
  fs::permissions(folder.save(), fs::perms::owner_all);
  EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
}

TEST_F(GameSaving, AsksThenSavesUnderTheChosenName) {
  ui.names = {"mine.mdb"};
  GameSave(game);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].kind, MessageKind::Question);
  EXPECT_EQ(ui.shown[0].text, "Do you want to save the game ?");
  EXPECT_EQ(ui.modeSeen, "Save");
  EXPECT_EQ(game.FileMode, "Save");
  EXPECT_EQ(game.GameFileName, "mine.mdb");
  ExpectHoldsTheGame();
}

TEST_F(GameSaving, CancelAtTheQuestionOrInTheDialogWritesNothing) {
  const std::set<std::string> before = FilesIn(folder.save());
  game.FileMode = "Open";
  ui.names = {"mine.mdb"};
  ui.Answer({kAnswerCancel});
  GameSave(game);
  EXPECT_EQ(ui.fileDialogsShown, 0);
  EXPECT_EQ(game.FileMode, "Open");
  EXPECT_EQ(game.MsgAnswer, kAnswerCancel);
  EXPECT_EQ(FilesIn(folder.save()), before);

  ui.names = {" "};
  GameSave(game);
  EXPECT_EQ(ui.fileDialogsShown, 1);
  EXPECT_EQ(game.GameFileName, " ");
  EXPECT_EQ(FilesIn(folder.save()), before);
  for (const auto& message : ui.shown) EXPECT_EQ(message.kind, MessageKind::Question);
}

// A refused save is offered again, as often as it is refused, until the game
// is saved under another name or the player declines, at the question or in
// the dialog. The refusal here: a log of another program, holding changes,
// beside the file of the name first chosen. Nothing is written but the save
// that is made.
TEST_F(GameSaving, ARefusedSaveIsOfferedAgainUntilItIsMadeOrDeclined) {
  const std::string refused =
      "Cannot save game file save/held.mdb: the file is in use by another program or was not closed properly: "
      "save/held.mdb-wal stands beside it";
  const struct {
    const char* name;
    std::deque<std::string> names;  // typed into the dialogs in turn
    std::deque<int> answers;        // to the offers in turn; then OK
    std::vector<std::string> boxes;
    int dialogs;
    bool saved;  // in other.mdb
  } cases[] = {
      {"another name", {"held.mdb", "other.mdb"}, {}, {kSaveOffer, refused, kSaveOffer}, 2, true},
      {"Cancel at the question", {"held.mdb", "other.mdb"}, {kAnswerOk, kAnswerCancel},
       {kSaveOffer, refused, kSaveOffer}, 1, false},
      {"cancelled in the dialog", {"held.mdb", " ", "other.mdb"}, {}, {kSaveOffer, refused, kSaveOffer}, 2, false},
      {"refused twice, then another name", {"held.mdb", "held.mdb", "other.mdb"}, {},
       {kSaveOffer, refused, kSaveOffer, refused, kSaveOffer}, 3, true},
  };
  const std::string earlier = WriteEarlierFile("held.mdb");
  const std::string log(4096, 'w');
  std::ofstream(Path("held.mdb-wal"), std::ios::binary) << log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("other.mdb"));
    ui.Clear();
    ui.fileDialogsShown = 0;
    ui.names = c.names;
    ui.answers = c.answers;

    GameSave(game);

    EXPECT_EQ(ui.Texts(), c.boxes);
    for (size_t i = 0; i < ui.shown.size(); ++i) {
      EXPECT_EQ(ui.shown[i].kind, i % 2 == 0 ? MessageKind::Question : MessageKind::Critical) << i;
    }
    EXPECT_EQ(ui.fileDialogsShown, c.dialogs);
    EXPECT_EQ(ReadWholeFile(Path("held.mdb")), earlier);
    EXPECT_EQ(ReadWholeFile(Path("held.mdb-wal")), log);
    std::set<std::string> files = {kNewGameFile, "held.mdb", "held.mdb-wal"};
    if (c.saved) {
      files.insert("other.mdb");
      ExpectHoldsTheGame("other.mdb");
    }
    EXPECT_EQ(FilesIn(folder.save()), files);
  }
}


// The new-game file changed after the game started from it, so that loading
// never saw it: whatever makes the copy differ from the game is caught before
// any file changes.
class BadFilesSave : public GameSaving {};

TEST_F(BadFilesSave, CopyThatDoesNotHoldTheGameReplacesNothing) {
  const struct {
    const char* change;
    const char* reason;
  } cases[] = {
      {"CREATE TRIGGER keep BEFORE UPDATE ON Counters BEGIN SELECT RAISE(IGNORE); END;",
       "the file written does not hold the game: counter 3 has Grid \"10,05\" and Step 2 instead of \"Rep\" and 1"},
      {"CREATE TRIGGER back AFTER UPDATE ON Hexes BEGIN UPDATE Hexes SET Owner = 2, OwnName = 'Ru' "
       "WHERE Grid = '08,01'; END;",
       "the file written does not hold the game: hex 08,01 has Owner 2 instead of 1"},
      {"CREATE TRIGGER twice AFTER INSERT ON Parameters BEGIN "
       "INSERT INTO Parameters VALUES (0, 2, 'Clear', 0, '00,00', '00,00'); END;",
       "the file written does not hold the game: table Parameters"},
      {"CREATE TRIGGER note AFTER UPDATE ON Terrains BEGIN SELECT 1; END;",
       "the file written cannot be read back: the file holds the trigger \"note\""},
      {"CREATE VIEW Everything AS SELECT * FROM Hexes",
       "the file written cannot be read back: the file holds the view \"Everything\""},
      // Damage of the new-game file itself is told as such, naming it.
      {"UPDATE Counters SET Name = printf('%.300c', 'x') WHERE Value = 5",
       "the new-game file save/Veldor.mdb cannot be read: table Counters row 5: Name is longer than 255 "
       "characters"},
  };
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    testing::WriteSmallGameFile(Path(kNewGameFile));
    testing::RunSql(Path(kNewGameFile), c.change);
    const std::string newGame = ReadWholeFile(Path(kNewGameFile));
    std::string error;
    EXPECT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Failed);
    EXPECT_EQ(error, c.reason);
    EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
    EXPECT_EQ(ReadWholeFile(Path(kNewGameFile)), newGame);
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  }

  // The player sees the usual box, and play goes on.
  ui.names = {"mine.mdb"};
  GameSave(game);
  ExpectRefusedOnce(ui, std::string("Cannot save game file save/mine.mdb: ") + cases[5].reason);
  EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
}

// Rows are found by their keys, as the file stores them, whatever other
// columns the table has.
TEST_F(BadFilesSave, RowsAreFoundByTheirKeys) {
  const char* const changes[] = {
      // Columns of the file's own named like SQLite's row number.
      "ALTER TABLE Counters ADD COLUMN rowid INTEGER; UPDATE Counters SET rowid = 1;"
      "ALTER TABLE Hexes ADD COLUMN rowid INTEGER; UPDATE Hexes SET rowid = NULL;",
      // Ids stored as texts, in a column that keeps them so.
      "CREATE TABLE Ids (Value, Name TEXT, Type INTEGER, OwnName TEXT, Owner INTEGER, Grid TEXT, Combat TEXT,"
      "  Movement TEXT, Step INTEGER, MaxStep INTEGER, Reinforcement INTEGER);"
      "INSERT INTO Ids SELECT CAST(Value AS TEXT), Name, Type, OwnName, Owner, Grid, Combat, Movement, Step,"
      "  MaxStep, Reinforcement FROM Counters ORDER BY rowid;"
      "DROP TABLE Counters; ALTER TABLE Ids RENAME TO Counters;",
  };
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    testing::WriteSmallGameFile(Path(kNewGameFile));
    testing::RunSql(Path(kNewGameFile), change);
    std::string error;
    EXPECT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
    auto saved = GameFileRead(Path("mine.mdb"), error);
    EXPECT_NE(saved, nullptr) << error;
    if (!saved) continue;
    EXPECT_EQ(saved->Counters.size(), 6u);
    for (const CounterRow& row : saved->Counters) {
      EXPECT_EQ(row.Grid, game.Counters[row.Value].Grid) << row.Value;
      EXPECT_EQ(row.Step, game.Counters[row.Value].Step) << row.Value;
    }
    EXPECT_EQ(saved->Hexes.size(), 140u);
    for (const HexRow& row : saved->Hexes) {
      EXPECT_EQ(row.Owner, game.Hexes[GridColumn(row.Grid)][GridRow(row.Grid)].Owner) << row.Grid;
    }
  }
}

// A new-game file changed after the game started so that a table has no row
// ids: the save is refused before anything is written, even where the
// table's key would refuse the game's values (two counters of arrival turn 0
// now wait in the Replacement Box).
TEST_F(BadFilesSave, TableWithoutRowIdsIsRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* change;
    const char* table;
  } cases[] = {
      {"CREATE TABLE Keyed (Value INTEGER, Name TEXT, Type INTEGER, OwnName TEXT, Owner INTEGER, Grid TEXT,"
       "  Combat TEXT, Movement TEXT, Step INTEGER, MaxStep INTEGER, Reinforcement INTEGER,"
       "  PRIMARY KEY (Grid, Reinforcement)) WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT * FROM Counters ORDER BY rowid; DROP TABLE Counters;"
       "ALTER TABLE Keyed RENAME TO Counters;",
       "Counters"},
      {"CREATE TABLE Keyed (Grid TEXT PRIMARY KEY, OwnName TEXT, Owner INTEGER, MainTerrain INTEGER,"
       "  SecondTerrain INTEGER, Side TEXT) WITHOUT ROWID;"
       "INSERT INTO Keyed SELECT * FROM Hexes ORDER BY rowid; DROP TABLE Hexes;"
       "ALTER TABLE Keyed RENAME TO Hexes;",
       "Hexes"},
  };
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    testing::WriteSmallGameFile(Path(kNewGameFile));
    testing::RunSql(Path(kNewGameFile), c.change);
    const std::string newGame = ReadWholeFile(Path(kNewGameFile));
    ui.Clear();
    ui.names = {"mine.mdb"};
    GameSave(game);
    ExpectRefusedOnce(ui, std::string("Cannot save game file save/mine.mdb: the new-game file save/Veldor.mdb "
                                      "cannot be read: table ") +
                              c.table + " has no row ids (it is declared WITHOUT ROWID)");
    EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
    EXPECT_EQ(ReadWholeFile(Path(kNewGameFile)), newGame);
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  }
}

// A save stopped midway leaves its temporary file; the next save removes
// every such file of the program's own, and nothing else.
TEST_F(BadFilesSave, LeftoversOfAnInterruptedSaveGoAtTheNextSave) {
  const std::set<std::string> ours = {"~save-0.tmp", "~save-123.tmp", "~save-4294967295.tmp"};
  const std::set<std::string> others = {"~save-.tmp",    "~save-12a.tmp",         "~save-0123.tmp",
                                        "~save-4294967296.tmp", "~save-12345678901.tmp", "~SAVE-1.tmp",
                                        "~save-1.tmp.mdb", "save-1.tmp",          "~save-1.TMP",
                                        "~save-1.tmp-journal"};
  for (const std::string& name : ours) std::ofstream(Path(name)) << "left by a save";
  for (const std::string& name : others) std::ofstream(Path(name)) << "someone else's";
  fs::create_directory(Path("~save-7.tmp"));
  fs::create_symlink(Path("mine.mdb"), Path("~save-8.tmp"));
  std::string error;
  ASSERT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
  std::set<std::string> expected = others;
  expected.insert({kNewGameFile, "mine.mdb", "~save-7.tmp", "~save-8.tmp"});
  EXPECT_EQ(FilesIn(folder.save()), expected);
  for (const std::string& name : others) EXPECT_EQ(ReadWholeFile(Path(name)), "someone else's") << name;
  EXPECT_TRUE(fs::is_symlink(Path("~save-8.tmp")));
}

// The temporary files in a save folder.
std::set<std::string> TemporariesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const std::string& name : FilesIn(folder)) {
    if (name.rfind("~save-", 0) == 0) names.insert(name);
  }
  return names;
}

// Whether `call` is the save's look at its temporary file by name, which
// comes right after the file has been created and locked.
bool LooksAtItsTemporaryFile(const SystemCall& call) {
  return call.byGame && call.name == "lstat" && call.path.find("/~save-") != std::string::npos;
}

// Another copy of the program starts on the save folder while this one is
// in the middle of a save: it removes the leftover of a program that died
// (which holds no lock), but not the temporary file of the save in
// progress, and that save still succeeds. The save is looked in on right
// after it has created and locked its temporary file.
TEST_F(BadFilesSave, LeftoverRemovalLeavesTheFileOfASaveInProgress) {
  std::set<std::string> inProgress;
  std::set<std::string> afterRemoval;
  std::string error;
  {
    const SystemCallFaults otherCopyStarts([&](const SystemCall& call) {
      if (!LooksAtItsTemporaryFile(call) || !inProgress.empty()) return 0;
      inProgress = TemporariesIn(folder.save());
      std::ofstream(Path("~save-99.tmp")) << "left by a program that died";
      SaveLeftoversRemove(folder.save());
      afterRemoval = TemporariesIn(folder.save());
      return 0;
    });
    EXPECT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
  }
  EXPECT_EQ(inProgress.size(), 1u) << "the save made no temporary file before it was looked in on";
  EXPECT_EQ(afterRemoval, inProgress);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  ExpectHoldsTheGame();
}

// The check of the temporary file that the save has just created fails (an
// I/O error): that file goes at once, and the earlier file stays.
TEST_F(GameSaving, FailedCheckOfItsNewFileLeavesNoFile) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  std::string error;
  {
    const SystemCallFaults fails([](const SystemCall& call) { return LooksAtItsTemporaryFile(call) ? EIO : 0; });
    EXPECT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Failed);
    EXPECT_EQ(fails.Injected(), 1u);
  }
  EXPECT_EQ(error, "cannot create a file in save/: Input/output error");
  EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
}

// What stands in the new-game file's place while a game runs. `make` returns
// a descriptor that the test holds while the save runs, or -1.
struct NewGamePlaceCase {
  const char* name;
  std::function<int(const std::string& path, const std::string& bytes)> make;
};

const NewGamePlaceCase kNewGamePlaceCases[] = {
    {"FIFO", [](const std::string& path, const std::string&) { return mkfifo(path.c_str(), 0600) == 0 ? -1 : -2; }},
    {"FIFO whose writer has written the new-game file into it",
     [](const std::string& path, const std::string& bytes) {
       if (mkfifo(path.c_str(), 0600) != 0) return -2;
       // Held open for reading and writing, it never waits, and it keeps
       // what it holds until a reader takes it.
       const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
       const ssize_t size = static_cast<ssize_t>(std::min<size_t>(bytes.size(), 4096));
       if (fd < 0 || ::write(fd, bytes.data(), size) != size) return -2;
       return fd;
     }},
    {"folder", [](const std::string& path, const std::string&) { return fs::create_directory(path) ? -1 : -2; }},
    {"link to a FIFO",
     [](const std::string& path, const std::string&) {
       const std::string fifo = path + ".elsewhere";
       if (mkfifo(fifo.c_str(), 0600) != 0) return -2;
       fs::create_symlink(fifo, path);
       return -1;
     }},
};

// Anything but a regular file in the new-game file's place stops the save
// at once, before it makes any file, with a reason that names the file; the
// earlier file of the chosen name stays. The save runs beside the test, so
// that a save that waits fails the test instead of holding it for ever.
TEST_F(BadFilesSave, NewGameFileThatIsNotARegularFileStopsTheSaveWithoutWaiting) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const NewGamePlaceCase& c : kNewGamePlaceCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Path(kNewGameFile));
    const int held = c.make(Path(kNewGameFile), newGameBytes);
    if (held == -2) {
      ADD_FAILURE() << "the case could not be set up";
      continue;
    }
    const auto before = FilesIn(folder.save());
    ui.Clear();
    ui.names = {"mine.mdb"};
    std::future<void> saving = std::async(std::launch::async, [this] { GameSave(game); });
    if (saving.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the save waits";
      ReleaseReaderOf(Path(kNewGameFile));
    }
    saving.get();
    if (held >= 0) ::close(held);
    ExpectRefusedOnce(ui, "Cannot save game file save/mine.mdb: cannot read save/Veldor.mdb: not a regular file");
    EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
    EXPECT_EQ(FilesIn(folder.save()), before);
    fs::remove_all(Path(kNewGameFile) + ".elsewhere");
  }
}

// A new-game file kept in write-ahead-log mode: a save killed while SQLite
// has its copy open leaves no log files beside the copy, which no leftover
// removal would take. The other connection stands for the save's own at that
// moment. The game saved is a sound file all the same.
TEST_F(BadFilesSave, NewGameFileInLogModeGivesTheCopyNoLogFiles) {
  testing::RunSql(Path(kNewGameFile), "PRAGMA journal_mode = WAL");
  ASSERT_EQ(ReadWholeFile(Path(kNewGameFile)).substr(18, 2), std::string("\x02\x02")) << "not in log mode";
  std::set<std::string> whileOpen;
  std::string error;
  {
    // When SQLite first opens the copy, the copy is as SQLite will find it.
    const SystemCallFaults copyOpened([&](const SystemCall& call) {
      if (call.byGame || call.name != "open" || call.path.find("/~save-") == std::string::npos) return 0;
      if (!whileOpen.empty()) return 0;
      const std::set<std::string> temporaries = TemporariesIn(folder.save());
      EXPECT_EQ(temporaries.size(), 1u);
      if (temporaries.empty()) return 0;
      sql::Database copy(Path(*temporaries.begin()), sql::OpenMode::ReadWrite);
      sql::Statement rows = copy.Prepare("SELECT count(*) FROM Counters");
      EXPECT_TRUE(rows.Step());
      whileOpen = FilesIn(folder.save());
      return 0;
    });
    ASSERT_EQ(GameWrite(game, "mine.mdb", error), SaveOutcome::Saved) << error;
  }
  EXPECT_EQ(whileOpen.size(), 2u) << "beside the new-game file and the copy: " << ::testing::PrintToString(whileOpen);
  EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  ExpectHoldsTheGame();
}

// A journal or a log of another program stands beside the file that a save
// replaces. What SQLite would play back into the game saved there makes the
// save stop before it writes anything, with a plain reason; what it would
// not lets the save go on. Either way, a save reported done opens.
TEST_F(BadFilesSave, JournalOrLogLeftBesideTheReplacedFile) {
  // The journal of a change that another program had begun on the earlier
  // file: first byte not zero.
  const std::string earlier = WriteEarlierFile("mine.mdb");
  std::string hotJournal;
  {
    sql::Database other(Path("mine.mdb"), sql::OpenMode::ReadWrite);
    other.Execute("PRAGMA cache_size = 1; BEGIN; UPDATE Hexes SET Owner = 0, OwnName = ''");
    hotJournal = ReadWholeFile(Path("mine.mdb-journal"));
  }
  ASSERT_GT(hotJournal.size(), 28u);
  ASSERT_NE(hotJournal[0], 0);
  const struct {
    const char* name;
    const char* suffix;
    std::string bytes;
    bool saved;
  } cases[] = {
      {"hot journal", "-journal", hotJournal, false},
      {"log holding changes", "-wal", std::string(4096, 'w'), false},
      {"empty journal, as a truncating journal leaves it", "-journal", "", true},
      {"journal with its header cleared, as a persistent journal leaves it", "-journal",
       std::string(28, '\0') + hotJournal.substr(28), true},
      {"empty log", "-wal", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Path("mine.mdb"));
    std::ofstream(Path("mine.mdb"), std::ios::binary) << earlier;
    std::ofstream(Path("mine.mdb") + c.suffix, std::ios::binary) << c.bytes;
    if (!c.saved) {
      std::string error;
      EXPECT_EQ(GameFileRead(Path("mine.mdb"), error), nullptr) << "a game saved there would be refused";
    }
    const auto before = testing::FolderContents(folder.save());
    ui.Clear();
    ui.names = {"mine.mdb"};
    GameSave(game);
    if (c.saved) {
      EXPECT_EQ(ui.shown.size(), 1u) << ui.LastText();
      ExpectHoldsTheGame();
    } else {
      ExpectRefusedOnce(ui, std::string("Cannot save game file save/mine.mdb: the file is in use by another "
                                        "program or was not closed properly: save/mine.mdb") +
                                c.suffix + " stands beside it");
      EXPECT_TRUE(testing::FolderContents(folder.save()) == before) << "a file changed";
    }
    fs::remove(Path("mine.mdb") + c.suffix);
  }
}

// Names as long as the file system takes: the journal and the log that the
// save looks for beside them have names too long for any file to bear, so
// there are none, and the save goes through.
TEST_F(GameSaving, NamesAtTheFileSystemsLengthLimitAreSaved) {
  const long limit = pathconf(folder.save().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 16);
  const std::string earlier = WriteEarlierFile("earlier.mdb");
  fs::remove(Path("earlier.mdb"));
  for (long length = limit - 8; length <= limit; ++length) {
    const std::string name = std::string(static_cast<size_t>(length) - 4, 'n') + ".mdb";
    for (const bool hasEarlier : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (hasEarlier ? " bytes, over an earlier file" : " bytes"));
      if (hasEarlier) std::ofstream(Path(name), std::ios::binary) << earlier;
      ui.Clear();
      ui.names = {name};
      GameSave(game);
      EXPECT_EQ(ui.shown.size(), 1u) << ui.LastText();
      ExpectHoldsTheGame(name);
      EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, name}));
    }
    fs::remove(Path(name));
  }
}

// A file beside the one being replaced that cannot be looked at (a disk
// error, no permission): the save stops with the system's reason, naming
// that file, and leaves everything as it was.
TEST_F(BadFilesSave, AFileBesideItThatCannotBeLookedAtIsNamed) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const std::string suffix : {"-journal", "-wal"}) {
    SCOPED_TRACE(suffix);
    ui.Clear();
    ui.names = {"mine.mdb"};
    const std::string beside = testing::ResolvedPath(Path("mine.mdb") + suffix);
    {
      const SystemCallFaults fails([&](const SystemCall& call) {
        return call.byGame && call.path == beside ? EIO : 0;
      });
      GameSave(game);
      EXPECT_GT(fails.Injected(), 0u);
    }
    ExpectRefusedOnce(ui, "Cannot save game file save/mine.mdb: cannot read save/mine.mdb" + suffix +
                              ": Input/output error");
    EXPECT_EQ(ReadWholeFile(Path("mine.mdb")), earlier);
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  }
}

// Whether another program holds the earlier file cannot be told: the file
// cannot be opened to look (it is replaced all the same, like any file the
// player cannot read), or the file system keeps no locks. That is no reason
// to refuse the save.
TEST_F(BadFilesSave, ALockThatCannotBeToldStopsNoSave) {
  const struct {
    const char* call;
    int error;
  } cases[] = {{"open", EACCES}, {"fcntl", ENOLCK}};
  const std::string earlierFile = testing::ResolvedPath(Path("mine.mdb"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    WriteEarlierFile("mine.mdb");
    std::string error;
    SaveOutcome outcome;
    {
      const SystemCallFaults fails([&](const SystemCall& call) {
        return call.byGame && call.name == c.call && call.path == earlierFile ? c.error : 0;
      });
      outcome = GameWrite(game, "mine.mdb", error);
      EXPECT_GT(fails.Injected(), 0u);
    }
    EXPECT_EQ(outcome, SaveOutcome::Saved) << error;
    ExpectHoldsTheGame();
  }
}

// Another program has the earlier file open. While SQLite's locks show it (a
// connection in write-ahead-log mode, idle or writing; one with a rollback
// journal while it writes), the save stops before it writes anything, and
// that program's change then goes into the file as it meant it to. An idle
// connection with a rollback journal shows nothing: the save goes through,
// and that program's next change cannot reach the game saved (SQLite
// refuses it, its file having been replaced), nor leave anything beside it.
TEST_F(BadFilesSave, AFileThatAnotherProgramHoldsOpenIsNotReplaced) {
  const char* const change = "UPDATE Parameters SET Weather = 'Fog'";
  const struct {
    const char* name;
    const char* opening;
    bool inTransaction;
    bool seen;
  } cases[] = {
      {"log mode, idle", "PRAGMA journal_mode = WAL; SELECT count(*) FROM Hexes", false, true},
      {"log mode, idle with its log emptied",
       "PRAGMA journal_mode = WAL; UPDATE Hexes SET Owner = 0 WHERE Grid = '01,01';"
       "PRAGMA wal_checkpoint(TRUNCATE)",
       false, true},
      {"log mode, writing", "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; UPDATE Hexes SET Owner = 0", true, true},
      {"rollback journal, writing", "BEGIN IMMEDIATE; UPDATE Hexes SET Owner = 0", true, true},
      {"rollback journal, idle", "SELECT count(*) FROM Hexes", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteEarlierFile("mine.mdb");
    OtherProgram other(Path("mine.mdb"), c.opening);
    const auto before = FilesIn(folder.save());
    ui.Clear();
    ui.names = {"mine.mdb"};
    GameSave(game);
    const std::string finishing = std::string(c.inTransaction ? "" : "BEGIN; ") + change + "; COMMIT";
    std::string error;
    if (c.seen) {
      ExpectRefusedOnce(
          ui, "Cannot save game file save/mine.mdb: the file is in use by another program, which holds it open");
      EXPECT_EQ(FilesIn(folder.save()), before);
      EXPECT_TRUE(other.Finish(finishing));
      auto kept = GameFileRead(Path("mine.mdb"), error);
      EXPECT_NE(kept, nullptr) << error;
      if (kept) { EXPECT_EQ(kept->Parameters.back().Weather, "Fog") << "the other program's change was lost"; }
    } else {
      EXPECT_EQ(ui.shown.size(), 1u) << ui.LastText();
      EXPECT_FALSE(other.Finish(finishing)) << "the other program's change was taken";
      EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
      ExpectHoldsTheGame();
    }
  }
}

// The new-game file changes while a game runs: damaged, emptied, left in the
// middle of a change, rewritten by a later SQLite, or given a rule of its own
// that the game's state breaks. The save stops, leaving the folder as it
// was, and says what is wrong, naming the new-game file.
TEST_F(BadFilesSave, ANewGameFileBrokenDuringPlayIsNamed) {
  const std::string newGame = "the new-game file save/Veldor.mdb";
  const struct {
    const char* name;
    std::function<void(const std::string& path)> damage;
    std::string reason;
  } cases[] = {
      {"a table gone", [](const std::string& path) { testing::RunSql(path, "DROP TABLE Parameters"); },
       newGame + " cannot be read: table Parameters is missing"},
      {"a table's pages gone",
       [](const std::string& path) {
         testing::RunSql(path, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = 9999 "
                               "WHERE name = 'Hexes'");
       },
       newGame + " cannot be read: the file is damaged"},
      {"a catalogue that cannot be read",
       [](const std::string& path) {
         testing::RunSql(path, "PRAGMA writable_schema = ON; UPDATE sqlite_master "
                               "SET sql = 'CREATE TABLE Terrains (' || CAST(x'01ff' AS TEXT) WHERE name = 'Terrains'");
       },
       newGame + " cannot be read: the file is damaged"},
      {"a change left in its journal",
       [](const std::string& path) {
         OtherProgram writer(path, "PRAGMA cache_size = 1; BEGIN; UPDATE Hexes SET Owner = 0, OwnName = ''");
         writer.Kill();
       },
       newGame + " is in use by another program or was not closed properly: save/Veldor.mdb-journal stands "
                 "beside it"},
      {"a later SQLite's format", testing::MarkWrittenByNewerSqlite,
       newGame + " was written by a newer version of SQLite, which the game can read but not write into"},
      {"emptied, too short for a SQLite header", [](const std::string& path) { fs::resize_file(path, 0); },
       newGame + " cannot be read: not a SQLite database"},
      // A rule of the file's own, which the game's state breaks: the file
      // reads as sound, and it is its rule that refuses the save.
      {"a rule that the game's turn breaks",
       [](const std::string& path) {
         testing::RunSql(path,
                         "CREATE TABLE Kept (Turn INTEGER CHECK (Turn < 4), Owner INTEGER, Weather TEXT,"
                         "  VeldorIsGerman BOOLEAN, ValRep TEXT, DestroyedUnits TEXT);"
                         "INSERT INTO Kept SELECT * FROM Parameters; DROP TABLE Parameters;"
                         "ALTER TABLE Kept RENAME TO Parameters");
       },
       "the game cannot be written into a copy of " + newGame + ": the file is damaged"},
  };
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteSmallGameFile(Path(kNewGameFile));
    c.damage(Path(kNewGameFile));
    const auto before = testing::FolderContents(folder.save());
    ui.Clear();
    ui.names = {"mine.mdb"};
    GameSave(game);
    ExpectRefusedOnce(ui, "Cannot save game file save/mine.mdb: " + c.reason);
    EXPECT_TRUE(testing::FolderContents(folder.save()) == before) << "a file changed";
    fs::remove(Path(kNewGameFile) + "-journal");
  }
}

// Whether `call` is made on the save's temporary copy.
bool OnTheCopy(const SystemCall& call) { return FileNamedBy(call).rfind("~save-", 0) == 0; }

// The system refuses one call of the save's, on the new-game file or on the
// copy that it is written into: the save stops with the system's reason,
// naming the new-game file only when the call was on it, and leaves the
// earlier file as it was.
TEST_F(BadFilesSave, ACallThatTheSystemRefusesIsToldWithItsReason) {
  const struct {
    const char* name;
    bool byGame;
    const char* call;
    bool onTheCopy;  // else on the new-game file
    int error;
    const char* reason;
  } cases[] = {
      {"the new-game file's header", true, "pread", false, EIO, "cannot read save/Veldor.mdb: Input/output error"},
      {"the copy, which SQLite can open for reading only", false, "open", true, EACCES,
       "cannot write the game into save/: Permission denied"},
      {"the copy, read", false, "pread", true, EIO, "cannot write the game into save/: Input/output error"},
      {"the copy, written on a full disk", false, "pwrite", true, ENOSPC,
       "cannot write the game into save/: the disk is full"},
      {"the copy, synced", false, "fdatasync", true, EIO, "cannot write the game into save/: Input/output error"},
      {"the copy, its sync interrupted", false, "fdatasync", true, EINTR,
       "cannot write the game into save/: Interrupted system call"},
  };
  const std::string earlier = WriteEarlierFile("mine.mdb");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = FilesIn(folder.save());
    ui.Clear();
    ui.names = {"mine.mdb"};
    int injected = 0;
    {
      const SystemCallFaults fails([&](const SystemCall& call) {
        const bool onIt = c.onTheCopy ? OnTheCopy(call) : FileNamedBy(call) == kNewGameFile;
        if (injected > 0 || call.byGame != c.byGame || call.name != c.call || !onIt) return 0;
        ++injected;
        return c.error;
      });
      GameSave(game);
    }
    EXPECT_EQ(injected, 1);
    ExpectRefusedOnce(ui, std::string("Cannot save game file save/mine.mdb: ") + c.reason);
    EXPECT_TRUE(ReadWholeFile(Path("mine.mdb")) == earlier) << "the earlier file changed";
    EXPECT_EQ(FilesIn(folder.save()), before);
  }
}

// A signal interrupts one of SQLite's own calls on the copy, whichever,
// which SQLite may not make again: the save goes through, or it stops with
// the system's reason, never blaming the new-game file. SQLite takes no
// lock on the copy, which no other program opens, so no lock call can stop
// a save.
TEST_F(BadFilesSave, AnInterruptedCallOfSqliteOnTheCopyIsToldAsSuch) {
  const std::string earlier = WriteEarlierFile("mine.mdb");
  std::string error;
  size_t calls = 0;
  for (const SystemCall& call : testing::SystemCallsOf([&] { GameWrite(game, "mine.mdb", error); })) {
    if (call.byGame || !OnTheCopy(call)) continue;
    ++calls;
    EXPECT_NE(call.name, "fcntl") << "SQLite locks the copy";
  }
  ASSERT_GT(calls, 10u);
  std::ofstream(Path("mine.mdb"), std::ios::binary | std::ios::trunc) << earlier;
  std::set<std::string> stoppingCalls;
  for (size_t k = 1; k <= calls; ++k) {
    std::string interrupted;
    size_t seen = 0;
    SaveOutcome outcome;
    {
      const SystemCallFaults interrupts([&](const SystemCall& call) {
        if (call.byGame || !OnTheCopy(call) || ++seen != k) return 0;
        interrupted = call.name;
        return EINTR;
      });
      outcome = GameWrite(game, "mine.mdb", error);
    }
    SCOPED_TRACE("call " + std::to_string(k) + ", " + interrupted);
    EXPECT_FALSE(interrupted.empty()) << "no call was interrupted";
    if (outcome == SaveOutcome::Failed) {
      stoppingCalls.insert(interrupted);
      EXPECT_EQ(error, "cannot write the game into save/: Interrupted system call");
      EXPECT_TRUE(ReadWholeFile(Path("mine.mdb")) == earlier) << "the earlier file changed";
    } else {
      ExpectHoldsTheGame();
      std::ofstream(Path("mine.mdb"), std::ios::binary | std::ios::trunc) << earlier;
    }
    EXPECT_EQ(FilesIn(folder.save()), (std::set<std::string>{kNewGameFile, "mine.mdb"}));
  }
  EXPECT_EQ(stoppingCalls.count("fdatasync"), 1u) << "the copy's sync was never interrupted";
}

}  // namespace
}  // namespace veldor
